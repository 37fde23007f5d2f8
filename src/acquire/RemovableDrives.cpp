#include "acquire/RemovableDrives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <unistd.h>

namespace tessaly {

namespace {

// The mount table writes space, tab, newline and backslash as three octal digits.
QString unescape(const QByteArray& field)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out += char(code);
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return QFile::decodeName(out);
}

QString readFirstLine(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readLine()).trimmed();
}

} // namespace

RemovableDrives::RemovableDrives(QString mountTable, QString sysBlock, QString runtimeFolder)
    : m_mountTable(std::move(mountTable))
    , m_sysBlock(std::move(sysBlock))
    , m_runtimeFolder(std::move(runtimeFolder))
{
}

RemovableDrives RemovableDrives::ofSystem()
{
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        runtime = QStringLiteral("/run/user/") + QString::number(getuid());
    return {QStringLiteral("/proc/self/mounts"), QStringLiteral("/sys/block"), runtime};
}

QStringList RemovableDrives::list() const
{
    QStringList drives;
    QFile table(m_mountTable);
    if (table.open(QIODevice::ReadOnly)) {
        QSet<QString> devices;
        // A device mounted at several places (bind mounts) is searched once.
        for (const QByteArray& line : table.readAll().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() < 2 || !fields[0].startsWith("/dev/"))
                continue;
            const QString device = unescape(fields[0]);
            const QString mountPoint = unescape(fields[1]);
            if (mountPoint == QLatin1String("/") || devices.contains(device) || !isRemovable(device))
                continue;
            devices.insert(device);
            drives << mountPoint;
        }
    }
    return drives + cameraFolders();
}

bool RemovableDrives::isRemovable(const QString& device) const
{
    // /dev/disk/by-label/CARD and the like are links to the device itself.
    const QString real = QFileInfo(device).canonicalFilePath();
    const QString disk = diskOf(QFileInfo(real.isEmpty() ? device : real).fileName());
    if (disk.isEmpty())
        return false;
    const QString folder = m_sysBlock + QLatin1Char('/') + disk;
    if (readFirstLine(folder + QStringLiteral("/removable")) == QLatin1String("1"))
        return true;
    // Many USB card readers and cameras report fixed media; their place on the USB bus tells.
    // SD slots built into the computer sit on an MMC host and report fixed media too.
    const QString place = QFileInfo(folder).canonicalFilePath();
    return place.contains(QLatin1String("/usb")) || place.contains(QLatin1String("/mmc_host/"));
}

QString RemovableDrives::diskOf(const QString& deviceName) const
{
    if (deviceName.isEmpty())
        return {};
    const QDir block(m_sysBlock);
    // A card formatted without a partition table is a whole disk; a partition is a subfolder of its disk.
    if (block.exists(deviceName))
        return deviceName;
    const QStringList disks = block.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    for (const QString& disk : disks)
        if (QFileInfo::exists(block.filePath(disk + QLatin1Char('/') + deviceName)))
            return disk;
    return {};
}

QStringList RemovableDrives::cameraFolders() const
{
    if (m_runtimeFolder.isEmpty())
        return {};
    const QDir gvfs(m_runtimeFolder + QStringLiteral("/gvfs"));
    QStringList folders;
    for (const QString& name : gvfs.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (name.startsWith(QLatin1String("mtp:")) || name.startsWith(QLatin1String("gphoto2:")))
            folders << gvfs.filePath(name);
    return folders;
}

} // namespace tessaly

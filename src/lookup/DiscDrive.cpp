#include "lookup/DiscDrive.h"

#include "base/RuntimeError.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"

#include <QFile>

#include <discid/discid.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <linux/cdrom.h>
#include <memory>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace tessaly::DiscDrive {

namespace {

// A drive takes a few seconds to spin a disc up after the tray closes.
constexpr auto SpinUpLimit = std::chrono::seconds(30);
constexpr auto SpinUpPoll = std::chrono::milliseconds(250);

// Closes the descriptor on every way out.
struct OpenDevice {
    int fd;
    ~OpenDevice()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

RuntimeError failure(int number, const QString& text, const QString& device)
{
    return {number, text.arg(device)};
}

// libdiscid says "cannot read table of contents" alike for an empty drive and for a device that is
// no drive, so the drive's own status tells them apart first. A path that is not a device is never
// opened: opening a named pipe would wait for a writer.
void checkDrive(const QString& device)
{
    if (device.isEmpty())
        throw RuntimeError{Err::PathNotFound, QStringLiteral("No drive is named")};
    const QByteArray path = QFile::encodeName(device);
    struct stat info {};
    if (::stat(path.constData(), &info) != 0)
        throw failure(Err::PathNotFound, QStringLiteral("No drive at %1"), device);
    if (!S_ISBLK(info.st_mode) && !S_ISCHR(info.st_mode))
        throw failure(Err::PathFileAccess, QStringLiteral("%1 is not a disc drive"), device);
    const OpenDevice drive{::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (drive.fd < 0) {
        const int error = errno;
        if (error == EACCES || error == EPERM)
            throw failure(Err::PathFileAccess, QStringLiteral("No permission to read the drive %1"), device);
        throw RuntimeError{Err::DeviceUnavailable, QStringLiteral("The drive %1 cannot be opened: %2")
                                                       .arg(device, QString::fromLocal8Bit(std::strerror(error)))};
    }
    const auto giveUp = std::chrono::steady_clock::now() + SpinUpLimit;
    int status = ::ioctl(drive.fd, CDROM_DRIVE_STATUS, CDSL_CURRENT);
    while (status == CDS_DRIVE_NOT_READY && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(SpinUpPoll);
        status = ::ioctl(drive.fd, CDROM_DRIVE_STATUS, CDSL_CURRENT);
    }
    if (status < 0)
        throw failure(Err::PathFileAccess, QStringLiteral("%1 is not a disc drive"), device);
    if (status == CDS_NO_DISC || status == CDS_TRAY_OPEN)
        throw failure(Err::DeviceUnavailable, QStringLiteral("No disc in the drive %1"), device);
    if (status == CDS_DRIVE_NOT_READY)
        throw failure(Err::DeviceUnavailable, QStringLiteral("The drive %1 is not ready"), device);
}

} // namespace

QString device(SettingsFile& settings)
{
    const QString chosen = settings.read(SettingsKeys::DiscDevice).trimmed();
    return chosen.isEmpty() ? QString::fromLocal8Bit(discid_get_default_device()) : chosen;
}

QString readId(const QString& device)
{
    checkDrive(device);
    const std::unique_ptr<DiscId, void (*)(DiscId*)> disc(discid_new(), discid_free);
    if (!disc)
        throw RuntimeError::of(Err::OutOfMemory);
    if (discid_read_sparse(disc.get(), QFile::encodeName(device).constData(), 0))
        return QString::fromLatin1(discid_get_id(disc.get()));
    const QString reason = QString::fromLocal8Bit(discid_get_error_msg(disc.get()));
    // "no actual audio tracks on disc" for a data disc, "this disc has no tracks" for a blank one.
    if (reason.contains(QLatin1String("audio tracks")) || reason.contains(QLatin1String("no tracks")))
        throw RuntimeError{Err::InvalidFileFormat,
                           QStringLiteral("The disc in %1 has no audio tracks (%2)").arg(device, reason)};
    throw RuntimeError{Err::DeviceIO, QStringLiteral("The disc in %1 could not be read: %2").arg(device, reason)};
}

} // namespace tessaly::DiscDrive

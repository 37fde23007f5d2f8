/*
 * Reads and rewrites the recent-cover list in the INI file. entries() collects the File1 to
 * FileMost values that parse as local file URLs, and add() puts a path before them and writes the
 * section back.
 */
#include "coverfile/RecentCovers.h"

#include <QFileInfo>
#include <QStringList>
#include <QUrl>

namespace tessaly {

namespace {

QString key(int number)
{
    return QStringLiteral("File%1").arg(number);
}

// The longest value the INI engine keeps whole.
constexpr qsizetype MostValue = 254;

} // namespace

RecentCovers::RecentCovers(const QString& settingsPath)
{
    m_ini.setFilename(settingsPath);
}

QList<RecentCovers::Entry> RecentCovers::entries()
{
    QList<Entry> list;
    // A value that is empty or not a strict local file URL is skipped, so the numbering of the
    // returned list can have no gaps even when the file does.
    for (int n = 1; n <= Most; ++n) {
        QString value;
        m_ini.ReadValue(Section, key(n), value);
        const QUrl url(value, QUrl::StrictMode);
        if (value.isEmpty() || !url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        list.append({path, QFileInfo(path).isFile()});
    }
    return list;
}

bool RecentCovers::add(const QString& path)
{
    // Comparing absolute paths keeps the same file from being listed twice under different
    // relative names.
    const QString first = QFileInfo(path).absoluteFilePath();
    QStringList values{QString::fromLatin1(QUrl::fromLocalFile(first).toEncoded())};
    // A URL over MostValue is dropped, so that file is not listed but the older entries are still
    // written.
    if (values.constFirst().size() > MostValue)
        values.clear();
    for (const Entry& entry : entries()) {
        if (entry.path != first && values.size() < Most)
            values.append(QString::fromLatin1(QUrl::fromLocalFile(entry.path).toEncoded()));
    }
    QStringList keys;
    // Keys are renumbered from File1, so the order of the values becomes the order of the list.
    for (int n = 1; n <= values.size(); ++n)
        keys.append(key(n));
    return m_ini.WriteSection(Section, keys, values);
}

} // namespace tessaly

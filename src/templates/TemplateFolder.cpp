/*
 * Finds the Templates folder under the program folder, creates it and seeds it with the shipped
 * sample templates, lists the template files in a stable order, and checks names given for new
 * templates.
 */
#include "templates/TemplateFolder.h"

#include "base/ProgramFolder.h"
#include "base/ShippedData.h"
#include "settings/Windows1252.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace tessaly {

namespace {

// Characters that no file name may hold on the systems template files travel between.
const QString Forbidden = QStringLiteral("\\/:*?\"<>|");
// Counted in UTF-16 code units, as QString::size() counts.
constexpr qsizetype LongestName = 200;

} // namespace

TemplateFolder::TemplateFolder(const ProgramFolder& folder)
    : m_path(folder.file(Name))
{
}

bool TemplateFolder::prepare() const
{
    // An existing folder is used as it is; samples are copied only into a folder created by this
    // call.
    if (QFileInfo(m_path).isDir())
        return true;
    if (!QDir().mkpath(m_path))
        return false;
    const QDir shipped(ShippedData::path(Name));
    // Copy failures are ignored; the folder is still reported as ready.
    for (const QString& sample : shipped.entryList({Pattern}, QDir::Files))
        QFile::copy(shipped.filePath(sample), file(sample));
    return true;
}

QStringList TemplateFolder::list() const
{
    QStringList names = QDir(m_path).entryList({Pattern}, QDir::Files, QDir::NoSort);
    std::sort(names.begin(), names.end(), before);
    return names;
}

bool TemplateFolder::before(const QString& a, const QString& b)
{
    const int folded = a.compare(b, Qt::CaseInsensitive);
    // Letter case breaks ties, so the order is total: "Box.tsy" and "box.tsy" fold equal, and 'B'
    // sorts before 'b', so "Box.tsy" comes first.
    return folded != 0 ? folded < 0 : a < b;
}

QString TemplateFolder::nameProblem(const QString& name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("Please enter a name for the template.");
    if (name.size() > LongestName)
        return QStringLiteral("A template name can be at most %1 characters long.").arg(LongestName);
    // The leading-point test alone would also catch "." and "..".
    if (name == QLatin1String(".") || name == QLatin1String("..") || name.startsWith(QLatin1Char('.')))
        return QStringLiteral("A template name cannot begin with a point.");
    for (const QChar c : name) {
        // Control characters below 0x20 and DEL are refused along with the listed signs.
        if (Forbidden.contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return QStringLiteral("A template name cannot contain any of these characters:\n\\ / : * ? \" < > |");
    }
    // A round trip through Windows-1252 changes any character that code page cannot hold, so such
    // a name is refused.
    if (Windows1252::toUnicode(Windows1252::fromUnicode(name)) != name)
        return QStringLiteral("A template name can only hold Western European letters, digits and signs.");
    return {};
}

} // namespace tessaly

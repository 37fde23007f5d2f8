/*
 * Parses the update description from raw bytes and decides whether its version beats the running
 * one. read fills every field from section APP, and check keeps only read's error. offer gives the
 * description only when isNewer finds the listed version higher.
 */
#include "online/UpdateDescription.h"

#include "base/Version.h"
#include "settings/CDS_CIni.h"

#include <algorithm>

namespace tessaly {

namespace {

const QString Section = QStringLiteral("APP");

// The digits without leading zeros; empty when the text is not a whole number.
std::optional<QString> wholeNumber(const QString& text)
{
    if (text.isEmpty() || !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    qsizetype zeros = 0;
    // Stops one short of the end, so "000" becomes "0" rather than empty.
    while (zeros + 1 < text.size() && text[zeros] == u'0')
        ++zeros;
    return text.sliced(zeros);
}

} // namespace

std::variant<UpdateDescription, RuntimeError> UpdateDescription::read(const QByteArray& bytes)
{
    if (CDS_CIni::SectionEntries(bytes, Section).isEmpty())
        return RuntimeError::of(Err::DamagedList);
    UpdateDescription d;
    d.version = CDS_CIni::ValueOf(bytes, Section, QStringLiteral("LatestAppVer"));
    d.description = CDS_CIni::ValueOf(bytes, Section, QStringLiteral("LatestAppDis"));
    d.location = CDS_CIni::ValueOf(bytes, Section, QStringLiteral("LatestAppLoc")).trimmed();
    d.signature = CDS_CIni::ValueOf(bytes, Section, QStringLiteral("LatestAppSig"));
    return d;
}

std::optional<RuntimeError> UpdateDescription::check(const QByteArray& bytes)
{
    auto result = read(bytes);
    if (const auto* error = std::get_if<RuntimeError>(&result))
        return *error;
    return std::nullopt;
}

QString UpdateDescription::runningVersion()
{
    // For example, major 2, minor 1 and revision 5 give "215".
    return QString::number(Version::Major) + QString::number(Version::Minor) + QString::number(Version::Revision);
}

bool UpdateDescription::isNewer(const QString& latest, const QString& running)
{
    const std::optional<QString> a = wholeNumber(latest);
    const std::optional<QString> b = wholeNumber(running);
    if (!a || !b)
        return false;
    // With leading zeros gone, the longer digit string is the larger number. Equal lengths compare
    // character by character, so "0120" against "119" becomes "120" against "119" and is newer.
    if (a->size() != b->size())
        return a->size() > b->size();
    return *a > *b;
}

std::optional<QString> UpdateDescription::offer(const QString& running) const
{
    if (!isNewer(version, running))
        return std::nullopt;
    return description;
}

} // namespace tessaly

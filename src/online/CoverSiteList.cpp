/*
 * Parses the "Coversites" section into key/value entries in file order and answers lookups by
 * position: a site's name is the entry just before its address, and its description and rating are
 * the two after. read() rejects the whole list at the first line without "=", and check() reduces
 * that outcome to an optional error.
 */
#include "online/CoverSiteList.h"

#include "settings/CDS_CIni.h"

#include <algorithm>

namespace tessaly {

std::variant<CoverSiteList, RuntimeError> CoverSiteList::read(const QByteArray& bytes)
{
    const QStringList lines = CDS_CIni::SectionEntries(bytes, QStringLiteral("Coversites"));
    if (lines.isEmpty())
        return RuntimeError::of(Err::DamagedList);
    CoverSiteList list;
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            return RuntimeError::of(Err::DamagedList);
        // Only the first "=" splits, so "SiteURL=a=b" gives the key "SiteURL" and the value "a=b".
        list.m_entries.append({line.left(equals), line.sliced(equals + 1)});
    }
    return list;
}

std::optional<RuntimeError> CoverSiteList::check(const QByteArray& bytes)
{
    auto result = read(bytes);
    if (const auto* error = std::get_if<RuntimeError>(&result))
        return *error;
    return std::nullopt;
}

QStringList CoverSiteList::sortedAddresses() const
{
    QStringList addresses;
    for (const Entry& entry : m_entries) {
        if (entry.key == QLatin1String("SiteURL"))
            addresses.append(entry.value);
    }
    // The stable sort keeps file order among addresses that differ only in letter case.
    std::stable_sort(addresses.begin(), addresses.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return addresses;
}

std::variant<CoverSiteList::SiteInfo, CoverSiteList::CutRecord> CoverSiteList::info(const QString& address) const
{
    qsizetype at = -1;
    // The loop does not stop at a match, so the last equal value wins.
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].value == address)
            at = i;
    }
    CutRecord cut;
    // A match at index 0 has no entry before it to name the site, so it is treated like no match:
    // an empty CutRecord.
    if (at <= 0)
        return cut;
    cut.name = m_entries[at - 1].value;
    if (at + 1 >= m_entries.size())
        return cut;
    cut.description = m_entries[at + 1].value;
    if (at + 2 >= m_entries.size())
        return cut;
    return SiteInfo{*cut.name, *cut.description, ratingWidth(m_entries[at + 2].value)};
}

std::optional<int> CoverSiteList::ratingWidth(const QString& rating)
{
    // One star is about 20 pixels; the widths are those the picture was cut to before.
    static constexpr int Widths[] = {0, 20, 40, 61, 81, FullRatingWidth};
    // Only one character from '0' to '5' is a rating: "3" indexes Widths[3], giving 61.
    if (rating.size() != 1 || rating[0] < u'0' || rating[0] > u'5')
        return std::nullopt;
    return Widths[rating[0].unicode() - u'0'];
}

} // namespace tessaly

/*
 * Accepts at most three ASCII digits: "042" gives 42, "" and "000" give Unset, and anything else
 * gives none.
 */
#include "print/CopyCount.h"

#include <algorithm>

namespace tessaly {

std::optional<int> CopyCount::fromText(const QString& text)
{
    const bool digits = std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!digits || text.size() > 3)
        return std::nullopt;
    return text.isEmpty() ? Unset : text.toInt();
}

} // namespace tessaly

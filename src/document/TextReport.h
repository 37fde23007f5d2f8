#pragma once

#include "settings/TextReader.h"
#include "text/TextItem.h"

#include <QStringList>

namespace tessaly {

class CoverDocument;

// What the layout finds of one item in its box, told to the user: the size it is set in, and
// whatever keeps it from printing as typed.
struct TextReport {
    bool empty = false;  // prints nothing
    bool noBox = false;  // the slot's size is no number, so the text has no place
    double points = 0;
    bool tooTall = false;
    bool wordTooLong = false;
    int leftover = 0;        // tracks with no room left, not printed
    QString missingFamily;   // asked for but not installed
    QString usedFamily;      // what is used instead

    static TextReport of(const CoverDocument& document, int slot, const TextItem& item);

    bool fits() const { return !empty && !noBox && !tooTall && !wordTooLong && leftover == 0; }
    // In the reader's language, one sentence a finding: what keeps the text from printing as
    // typed (nothing when it does, a missing font aside);
    QStringList problems(const TextReader& texts) const;
    // the font asked for that is not installed and what stands in for it ("" when installed);
    QString missingFont(const TextReader& texts) const;
    // and all there is to say: the problems, or the size the text is set in; the missing font.
    QStringList sentences(const TextReader& texts) const;

    bool operator==(const TextReport&) const = default;
};

} // namespace tessaly

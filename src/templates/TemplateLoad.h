#pragma once

#include "catalogue/CoverLayout.h"
#include "templates/TemplateFile.h"

#include <QRect>
#include <QString>

#include <optional>

namespace tessaly {

class CoverDocument;

// What choosing a template does to the cover layout and to the main window's slot pictures,
// decided from the file's values before anything on screen changes.
struct TemplateLoad {
    enum class Outcome {
        Corrupt,      // a slot 1 value is empty or off the sheet, or a face of slot 1 is bad: nothing changes
        OneCover,     // slot 1 laid out, slot 2 switched off
        TwoCovers,    // both slots laid out
        CorruptSlot2, // slot 1 laid out, a slot 2 value or face is bad: slot 2 keeps what it had
    };

    static inline const QString CorruptMessage = QStringLiteral("This Template Appears to be Corrupt");

    Outcome outcome = Outcome::Corrupt;
    CoverLayout layout; // the layout after loading; the old one when Corrupt
    QString caption1;   // TEMPNAME; cover2's caption becomes empty

    // New on-screen sizes and left edges, where the file gives one.
    std::optional<int> image1Width, image1Height, image1Left;
    int dividerX = 264;
    std::optional<int> image2Width, image2Height, image2Left;

    static TemplateLoad plan(const TemplateFile& file, const CoverLayout& current);
    // Lays the template over the document's cover: layout, number of covers, slot 1's caption
    // (slot 2's becomes empty). Nothing changes when the file is corrupt.
    void applyTo(CoverDocument& document, const QString& fileName) const;

    bool corruptMessage() const { return outcome == Outcome::Corrupt || outcome == Outcome::CorruptSlot2; }
    bool slot2Off() const { return outcome == Outcome::OneCover; }
    // Slot pictures after loading, from their rectangles before it (top never moves).
    QRect image1(const QRect& current) const;
    QRect image2(const QRect& current) const;

    // On-screen size from a centimetre value by the preview step tables; nullopt below the first
    // step or for a text that is not a number.
    static std::optional<int> image1WidthFor(const LengthText& cm);
    static std::optional<int> image2WidthFor(const LengthText& cm);
    static std::optional<int> heightFor(const LengthText& cm);
};

} // namespace tessaly

#pragma once

#include "text/TextItem.h"

#include <QPointF>
#include <QSizeF>
#include <QStringList>

#include <memory>
#include <vector>

class QTextLayout;

namespace tessaly {

// A text item fitted into its box: the font size used, the lines and where they go. Sizes are
// physical (points, 1/72 inch): the layout is made once at a fixed reference resolution and only
// scaled onto a device, so the screen, a preview and a PDF break the lines alike.
class TextLayout {
public:
    // The unit of piece positions: this many per point (a reference resolution of 720 dpi).
    static constexpr double UnitsPerPoint = 10;
    static constexpr double UnitsPerCm = UnitsPerPoint / Length::points(1).toCm();
    // Track lists flow into at most this many columns before lines are left over.
    static constexpr int MaxColumns = 3;

    // A run of text drawn as one: a paragraph, a track's number, title or duration.
    struct Piece {
        std::shared_ptr<QTextLayout> layout;
        QPointF at; // units from the frame's top-left corner
    };

    // The box as it lies on the cover, in centimetres; text turned a quarter runs along its height.
    TextLayout(const TextItem& item, QSizeF boxCm);

    // The size the text is set in: the fixed size, or the largest that fits (the smallest when
    // nothing does).
    double points() const { return m_points; }
    // Everything lies inside the box, margin kept.
    bool fits() const { return !m_tooLong && !m_tooTall && m_leftover == 0; }
    // A word is wider than the box even at the size used.
    bool wordTooLong() const { return m_tooLong; }
    // Lines run below the box (plain text; a track list leaves lines over instead).
    bool tooTall() const { return m_tooTall; }
    // Tracks that found no room and are not drawn; the caller tells the user.
    int leftover() const { return m_leftover; }
    // Columns a track list uses; 1 for plain text.
    int columns() const { return m_columns; }
    // The family the text is set in, and whether it is not the one asked for (not installed).
    QString family() const { return m_family; }
    bool fontFellBack() const { return m_fellBack; }
    // The text of each line as broken, in reading order; a track as "number. title duration".
    QStringList lines() const { return m_lines; }

    // The area the text runs in, upright, in units: the box less its margin, turned with the text.
    QSizeF frame() const { return m_frame; }
    const std::vector<Piece>& pieces() const { return m_pieces; }

    // The family used for a wanted one: itself when installed, else DejaVu Sans, else the
    // system's sans family.
    static QString resolveFamily(const QString& wanted, bool* fellBack = nullptr);
    // A rotation in degrees as clockwise quarter turns, 0 to 3: the nearest quarter, any sign.
    static int quarterTurns(int rotation);

private:
    struct Attempt;
    Attempt plain(double points) const;
    Attempt tracks(double points, int columns) const;
    // The largest size within the item's range at which an attempt fits; the smallest when none.
    template <typename Try>
    Attempt largestFitting(const Try& attempt) const;
    void take(Attempt attempt);

    TextItem m_item;
    QSizeF m_frame;
    double m_points = 0;
    bool m_tooLong = false;
    bool m_tooTall = false;
    int m_leftover = 0;
    int m_columns = 1;
    QString m_family;
    bool m_fellBack = false;
    QStringList m_lines;
    std::vector<Piece> m_pieces;
};

} // namespace tessaly

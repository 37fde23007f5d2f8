#pragma once

#include <QImage>
#include <QString>

#include <array>

namespace tessaly {

enum class AdjustEffect { Brightness, Contrast, Colour };

// Positions of the dialog's bars, each −100..100.
struct AdjustBars {
    int level = 0; // brightness or contrast bar
    int red = 0;
    int green = 0;
    int blue = 0;
};

// One adjustment of every pixel of a picture, exactly as the colour functions change a pixel.
// The preview and Apply use the same pass, so the preview shows what Apply will do.
class AdjustPass {
public:
    AdjustPass(AdjustEffect effect, const AdjustBars& bars);

    // "Brightness", "Contrast", "Colour": the English caption, also the language file's key.
    static QString effectText(AdjustEffect effect);
    // Contrast moves by a fifth of the bar, against it: −v / 5 rounded to the nearest whole number.
    static qint16 contrastAmount(int bar);

    // A new picture of the source's size (RGB32); the source is not touched. Throws
    // RuntimeError when the result does not fit in memory.
    QImage apply(const QImage& source) const;

private:
    // Each component depends on itself only, so one table per channel holds the whole effect,
    // already shifted into its place in an RGB32 pixel.
    std::array<quint32, 256> m_red;
    std::array<quint32, 256> m_green;
    std::array<quint32, 256> m_blue;
};

} // namespace tessaly

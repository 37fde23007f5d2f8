#pragma once

#include <QImage>
#include <QRandomGenerator>

namespace tessaly::test {

// Every pixel a different colour from a seeded generator, so a pixel moved or changed wrongly shows.
inline QImage randomPicture(int width, int height, quint32 seed)
{
    QRandomGenerator random(seed);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = 0xff000000u | (random.generate() & 0xffffffu);
    }
    return image;
}

} // namespace tessaly::test

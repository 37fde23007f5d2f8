#pragma once

#include <QColor>
#include <QImage>

namespace tessaly::test {

// A slot picture of one colour.
inline QImage solidPicture(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace tessaly::test

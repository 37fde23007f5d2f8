#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>

namespace tessaly::test {

// Red, green / blue and a fourth colour in the four quarters: where each edge lands shows how a
// picture was placed or scaled.
inline QImage quadrants(int width, int height, QColor fourth)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    const int w = width / 2, h = height / 2;
    painter.fillRect(0, 0, w, h, Qt::red);
    painter.fillRect(w, 0, width - w, h, Qt::green);
    painter.fillRect(0, h, w, height - h, Qt::blue);
    painter.fillRect(w, h, width - w, height - h, fourth);
    return image;
}

} // namespace tessaly::test

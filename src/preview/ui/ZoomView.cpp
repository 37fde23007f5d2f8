/*
 * Draws the frame first, then only the part of the picture that falls inside the view, starting
 * from the offset; the offset is reset to the corner for each new picture.
 */
#include "preview/ui/ZoomView.h"

#include <QPainter>

namespace tessaly {

ZoomView::ZoomView(QWidget* parent)
    : PictureFrame(parent)
{
}

void ZoomView::pictureReplaced()
{
    // Reset without a repaint of its own.
    m_offset = {};
}

void ZoomView::setOffset(QPoint offset)
{
    // An unchanged offset causes no repaint.
    if (offset == m_offset)
        return;
    m_offset = offset;
    update();
}

void ZoomView::paintEvent(QPaintEvent* event)
{
    PictureFrame::paintEvent(event);
    const QRect inner = contentsRect();
    // Clipped to the picture's bounds. With offset (100, 0), a 300 px wide view and a 350 px wide
    // picture, the source is 250 px wide.
    const QRect source = QRect(m_offset, inner.size()).intersected(picture().rect());
    if (source.isEmpty())
        return;
    QPainter painter(this);
    painter.setClipRect(inner);
    painter.drawImage(inner.topLeft(), picture(), source);
}

} // namespace tessaly

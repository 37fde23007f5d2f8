#include "preview/ui/ZoomView.h"

#include <QPainter>

namespace tessaly {

ZoomView::ZoomView(QWidget* parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setAutoFillBackground(true);
}

void ZoomView::setPicture(const QImage& picture)
{
    m_picture = picture;
    m_offset = {};
    update();
}

void ZoomView::setOffset(QPoint offset)
{
    if (offset == m_offset)
        return;
    m_offset = offset;
    update();
}

void ZoomView::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    const QRect inner = contentsRect();
    const QRect source = QRect(m_offset, inner.size()).intersected(m_picture.rect());
    if (source.isEmpty())
        return;
    QPainter painter(this);
    painter.setClipRect(inner);
    painter.drawImage(inner.topLeft(), m_picture, source);
}

} // namespace tessaly

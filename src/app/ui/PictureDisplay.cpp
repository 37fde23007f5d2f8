/*
 * A framed picture area that stretches its picture over the contents rectangle and keeps the
 * scaled pixmap until the picture or the size changes. It reports mouse presses with their global
 * point and accepts image or URL drags, leaving the verdict on each drop to dropHandler.
 */
#include "app/ui/PictureDisplay.h"

#include <QDropEvent>
#include <QMimeData>
#include <QPainter>

namespace tessaly {

PictureDisplay::PictureDisplay(QWidget* parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setCursor(Qt::PointingHandCursor);
    setAcceptDrops(true);
    setAutoFillBackground(true);
}

void PictureDisplay::setPicture(const QImage& picture)
{
    m_picture = picture;
    // Clearing the cached pixmap makes the next paint scale the new picture.
    m_scaled = QPixmap();
    update();
}

void PictureDisplay::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (m_picture.isNull())
        return;
    const QRect target = contentsRect();
    // The aspect ratio is ignored: a 300×300 picture in a 200×100 area is squeezed to 200×100.
    if (m_scaled.size() != target.size())
        m_scaled = QPixmap::fromImage(
            m_picture.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    QPainter(this).drawPixmap(target.topLeft(), m_scaled);
}

void PictureDisplay::resizeEvent(QResizeEvent* event)
{
    m_scaled = QPixmap();
    QFrame::resizeEvent(event);
}

void PictureDisplay::mousePressEvent(QMouseEvent* event)
{
    emit pressed(event->button(), event->globalPosition().toPoint());
}

void PictureDisplay::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasImage() || event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void PictureDisplay::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasImage() || event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void PictureDisplay::dropEvent(QDropEvent* event)
{
    // With no handler, or one that returns false, the drop is refused; a true result accepts it as
    // a copy.
    if (dropHandler && dropHandler(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
    }
}

} // namespace tessaly

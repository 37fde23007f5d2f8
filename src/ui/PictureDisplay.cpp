#include "ui/PictureDisplay.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>

namespace tessaly {

PictureDisplay::PictureDisplay(QWidget* parent)
    : PictureFrame(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
}

void PictureDisplay::keyPressEvent(QKeyEvent* event)
{
    // Enter opens a picture as a click does; the menu key opens the slot's popup.
    const QPoint below = mapToGlobal(QPoint(0, height()));
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
        emit pressed(Qt::LeftButton, below);
    else if (event->key() == Qt::Key_Menu)
        emit pressed(Qt::RightButton, below);
    else
        PictureFrame::keyPressEvent(event);
}

void PictureDisplay::setDropHighlight(bool on)
{
    if (m_dropHighlight == on)
        return;
    m_dropHighlight = on;
    setLineWidth(on ? 3 : 1);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, on ? p.color(QPalette::Highlight) : QColor(Qt::black));
    setPalette(p);
    update();
}

void PictureDisplay::pictureReplaced()
{
    m_scaled = QPixmap();
}

void PictureDisplay::paintEvent(QPaintEvent* event)
{
    PictureFrame::paintEvent(event);
    if (picture().isNull()) {
        paintHint();
        return;
    }
    const QRect target = contentsRect();
    if (m_scaled.size() != target.size())
        m_scaled = QPixmap::fromImage(
            picture().scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    QPainter painter(this);
    painter.drawPixmap(target.topLeft(), m_scaled);
    if (m_framed) {
        painter.setPen(QPen(Qt::black, 0));
        painter.drawRect(target.adjusted(0, 0, -1, -1));
    }
}

// Drawn only where it fits whole: a slot shrunk away by a one-cover template shows nothing.
void PictureDisplay::paintHint()
{
    const QRect room = contentsRect().adjusted(6, 6, -6, -6);
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    if (m_hint.isEmpty() || !room.contains(fontMetrics().boundingRect(room, flags, m_hint)))
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
    painter.drawText(room, flags, m_hint);
}

void PictureDisplay::setText(const QString& hint)
{
    m_hint = hint;
    update();
}

void PictureDisplay::setFramed(bool framed)
{
    if (framed == m_framed)
        return;
    m_framed = framed;
    update();
}

void PictureDisplay::resizeEvent(QResizeEvent* event)
{
    m_scaled = QPixmap();
    PictureFrame::resizeEvent(event);
}

void PictureDisplay::mousePressEvent(QMouseEvent* event)
{
    emit pressed(event->button(), event->globalPosition().toPoint());
}

// Anything that may be a picture is let in, so a refused file can say why when dropped; only what
// will load lights the frame up.
void PictureDisplay::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasImage() || event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
        setDropHighlight(!dropCheck || dropCheck(event->mimeData()));
    }
}

void PictureDisplay::dragLeaveEvent(QDragLeaveEvent* event)
{
    setDropHighlight(false);
    PictureFrame::dragLeaveEvent(event);
}

void PictureDisplay::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasImage() || event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void PictureDisplay::dropEvent(QDropEvent* event)
{
    setDropHighlight(false);
    if (dropHandler && dropHandler(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
    }
}

} // namespace tessaly

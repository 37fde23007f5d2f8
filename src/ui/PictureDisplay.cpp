/*
 * Draws a slot's picture stretched over the whole contents area, then its text items and dashed
 * face guides, or a hint when there is no picture. A left press that grabCheck accepts starts a
 * grab, which reports grabMoved once it passes the drag distance and grabReleased at the end.
 * Every other press, and any grab that never moved, emits pressed. Drops are judged by dropCheck
 * for the highlight and by dropHandler when dropped.
 */
#include "ui/PictureDisplay.h"

#include "text/TextPainter.h"

#include <QApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QLineF>
#include <QPainter>

#include <utility>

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
    // Enter, Return and Space emit a left press at the bottom-left corner, so a popup opened from
    // it appears below the frame.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
        emit pressed(Qt::LeftButton, below);
    else if (event->key() == Qt::Key_Menu)
        emit pressed(Qt::RightButton, below);
    else
        PictureFrame::keyPressEvent(event);
}

void PictureDisplay::setDropHighlight(bool on)
{
    // Returns early when unchanged, so repeated calls during a drag do not repaint. When lit, the
    // frame is 3 pixels thick in the highlight colour; otherwise it is 1 pixel and black.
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
    // Drops the scaled copy. paintEvent rebuilds it only when the size differs, so without this
    // call a new picture of the same size would still show the old copy.
    m_scaled = QPixmap();
}

void PictureDisplay::paintEvent(QPaintEvent* event)
{
    PictureFrame::paintEvent(event);
    if (picture().isNull()) {
        paintHint();
        paintTexts();
        paintFaceGuides();
        return;
    }
    const QRect target = contentsRect();
    // Stretched to the exact contents size, ignoring aspect ratio, and kept until the size changes
    // or the picture is replaced.
    if (m_scaled.size() != target.size())
        m_scaled = QPixmap::fromImage(
            picture().scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    QPainter painter(this);
    painter.drawPixmap(target.topLeft(), m_scaled);
    if (m_framed) {
        painter.setPen(QPen(Qt::black, 0));
        // Shrunk by one pixel at the right and bottom so the one-pixel outline falls inside the
        // contents area.
        painter.drawRect(target.adjusted(0, 0, -1, -1));
    }
    // Ended before paintTexts and paintFaceGuides open their own painters on the same widget.
    painter.end();
    paintTexts();
    paintFaceGuides();
}

void PictureDisplay::setTexts(const QList<ShownText>& texts)
{
    if (texts == m_texts)
        return;
    m_texts = texts;
    update();
}

void PictureDisplay::paintTexts()
{
    if (m_texts.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF area = contentsRect();
    for (const ShownText& shown : std::as_const(m_texts)) {
        const QRectF& f = shown.fraction;
        // Fractions of the contents area become pixels: with an area at x 1 that is 100 wide, a
        // fraction left of 0.2 maps to x 21.
        const QRectF place(area.left() + f.left() * area.width(), area.top() + f.top() * area.height(),
                           f.width() * area.width(), f.height() * area.height());
        TextPainter::paint(painter, shown.item, shown.boxCm, place);
    }
}

void PictureDisplay::setFaceGuides(const QList<QRectF>& faces, const QList<QRectF>& circles)
{
    if (faces == m_faces && circles == m_circles)
        return;
    m_faces = faces;
    m_circles = circles;
    update();
}

// A thin dashed line, grey and half transparent, so it shows on light and dark pictures alike
// without hiding them.
void PictureDisplay::paintFaceGuides()
{
    if (m_faces.isEmpty() && m_circles.isEmpty())
        return;
    const QRectF area = contentsRect();
    const auto at = [&area](double fx, double fy) {
        return QPointF(area.left() + fx * area.width(), area.top() + fy * area.height());
    };
    // A fraction within 0.001 of 0 or 1 lies on the box's own frame, and its edge is not drawn.
    const auto border = [](double f) { return f <= 0.001 || f >= 0.999; };
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(QColor(96, 96, 96, 150), 0, Qt::DashLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Each inner edge once (two faces side by side share one), the box's own frame not at all.
    QList<QLineF> lines;
    const auto add = [&](QPointF a, QPointF b) {
        const QLineF line(a, b);
        for (const QLineF& drawn : std::as_const(lines)) {
            // Two lines count as one when both start points and both end points lie within half a
            // pixel. For example, faces [0, 0.5] and [0.5, 1] side by side give the same
            // top-to-bottom line at 0.5, which is drawn once.
            if (QLineF(drawn.p1(), line.p1()).length() < 0.5 && QLineF(drawn.p2(), line.p2()).length() < 0.5)
                return;
        }
        lines << line;
    };
    for (const QRectF& f : m_faces) {
        if (!border(f.left()))
            add(at(f.left(), f.top()), at(f.left(), f.bottom()));
        if (!border(f.right()))
            add(at(f.right(), f.top()), at(f.right(), f.bottom()));
        if (!border(f.top()))
            add(at(f.left(), f.top()), at(f.right(), f.top()));
        if (!border(f.bottom()))
            add(at(f.left(), f.bottom()), at(f.right(), f.bottom()));
    }
    painter.drawLines(lines);
    // Straight guides are drawn without antialiasing and circles with it, each circle fitted into
    // its rectangle of fractions.
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const QRectF& c : m_circles)
        painter.drawEllipse(QRectF(at(c.left(), c.top()), at(c.right(), c.bottom())));
}

// Drawn only where it fits whole: a slot shrunk away by a one-cover template shows nothing.
void PictureDisplay::paintHint()
{
    // The hint keeps a 6-pixel margin on every side; if the word-wrapped text's bounding rectangle
    // spills out of that room, nothing is drawn.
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
    // A new size makes the scaled copy stale.
    m_scaled = QPixmap();
    PictureFrame::resizeEvent(event);
}

QPointF PictureDisplay::fractionAt(const QPoint& point) const
{
    const QRectF area = contentsRect();
    if (area.isEmpty())
        return {};
    // Measured from the pixel's centre: in an area at x 1 that is 100 wide, point 50 gives (50.5 −
    // 1) / 100 = 0.495. An empty area gives (0, 0).
    return {(point.x() + 0.5 - area.left()) / area.width(), (point.y() + 0.5 - area.top()) / area.height()};
}

void PictureDisplay::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // Only the left button asks grabCheck, and only when one is set; a started grab holds back
    // pressed until the release decides.
    if (event->button() == Qt::LeftButton && grabCheck && grabCheck(fractionAt(at))) {
        m_grab = Grab{at, event->globalPosition().toPoint()};
        return;
    }
    emit pressed(event->button(), event->globalPosition().toPoint());
}

void PictureDisplay::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_grab)
        return PictureFrame::mouseMoveEvent(event);
    const QPoint at = event->position().toPoint();
    // Nothing is reported until the pointer has moved the drag distance, by Manhattan length, from
    // the press. After that, each move reports the press point and the current point, not the step
    // since the last move.
    if (!m_grab->moved && (at - m_grab->at).manhattanLength() < QApplication::startDragDistance())
        return;
    if (!m_grab->moved)
        setCursor(Qt::ClosedHandCursor);
    m_grab->moved = true;
    emit grabMoved(fractionAt(m_grab->at), fractionAt(at));
}

void PictureDisplay::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_grab || event->button() != Qt::LeftButton)
        return PictureFrame::mouseReleaseEvent(event);
    // The grab is cleared before any signal, so a slot reacting to it finds no grab in progress; a
    // grab that never moved counts as a plain click at the press's global position.
    const Grab grab = *std::exchange(m_grab, std::nullopt);
    if (grab.moved) {
        setCursor(Qt::PointingHandCursor);
        emit grabReleased();
    } else {
        emit pressed(Qt::LeftButton, grab.global);
    }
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
    // Leaving without a drop clears the highlight that dragEnterEvent may have lit.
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
        // A handled drop reports a copy, so the drag source keeps its data; a drop that is
        // refused, or arrives with no dropHandler set, is ignored.
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
    }
}

} // namespace tessaly

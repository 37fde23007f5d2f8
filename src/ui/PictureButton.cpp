/*
 * Shows an SVG icon in a QLabel and reports presses as pressed, with the button and global
 * position, plus clicked for the left button. Space and Enter act as a left click reported at the
 * bottom-left corner, so a popup opened from it lands below. The icon is rendered again, greyed or
 * normal, whenever the enabled state changes.
 */
#include "ui/PictureButton.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace tessaly {

PictureButton::PictureButton(const QString& svgResource, const QString& name, const QRect& geometry,
                             QWidget* parent)
    : QLabel(parent)
    , m_icon(svgResource)
{
    setObjectName(name);
    setGeometry(geometry);
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    showIcon();
}

void PictureButton::keyPressEvent(QKeyEvent* event)
{
    // Space and Enter press the button as the left mouse button does; popups open below it.
    const int key = event->key();
    if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter) {
        QLabel::keyPressEvent(event);
        return;
    }
    // Emitted in the same order as a mouse press: pressed first, then clicked.
    emit pressed(Qt::LeftButton, mapToGlobal(QPoint(0, height())));
    emit clicked();
}

void PictureButton::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    // The style's focus rectangle is drawn over the icon only while the button has focus.
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

void PictureButton::showIcon()
{
    // Rendered at the widget's size at this moment, in the disabled look while the button is
    // disabled.
    setPixmap(m_icon.pixmap(size(), isEnabled() ? QIcon::Normal : QIcon::Disabled));
}

void PictureButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        showIcon();
    QLabel::changeEvent(event);
}

void PictureButton::mousePressEvent(QMouseEvent* event)
{
    emit pressed(event->button(), event->globalPosition().toPoint());
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

} // namespace tessaly

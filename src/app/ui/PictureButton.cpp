/*
 * A label that acts as a button by showing an icon drawn at its own size. It draws the icon again
 * in normal or disabled mode whenever its enabled state changes, and it reports presses through
 * the pressed and clicked signals.
 */
#include "app/ui/PictureButton.h"

#include <QMouseEvent>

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
    showIcon();
}

void PictureButton::showIcon()
{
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
    // Every mouse button reports pressed with the global point, where popups open; only the left
    // button also counts as a click.
    emit pressed(event->button(), event->globalPosition().toPoint());
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

} // namespace tessaly

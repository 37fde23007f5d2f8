#include "app/ui/PictureButton.h"

#include <QIcon>
#include <QMouseEvent>

namespace tessaly {

PictureButton::PictureButton(const QString& svgResource, const QString& name, const QRect& geometry,
                             QWidget* parent)
    : QLabel(parent)
{
    setObjectName(name);
    setGeometry(geometry);
    setPixmap(QIcon(svgResource).pixmap(geometry.size()));
    setCursor(Qt::PointingHandCursor);
}

void PictureButton::mousePressEvent(QMouseEvent* event)
{
    emit pressed(event->button(), event->globalPosition().toPoint());
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

} // namespace tessaly

/*
 * Paints the text itself, cut at the contents width with a trailing ellipsis, in the palette's
 * foreground colour and the label's alignment.
 */
#include "app/ui/ElidedLabel.h"

#include <QPainter>

namespace tessaly {

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(area, int(alignment()), shown);
}

} // namespace tessaly

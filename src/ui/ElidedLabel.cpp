/*
 * A label that draws its text cut with an ellipsis on the right to fit its width, and offers the
 * whole text as a tooltip when cut.
 */
#include "ui/ElidedLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace tessaly {

QString ElidedLabel::shown() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

QString ElidedLabel::cutText() const
{
    // Empty when the whole text fits, so no tooltip shows.
    return shown() == text() ? QString() : text();
}

bool ElidedLabel::event(QEvent* event)
{
    // A tooltip of the label's own wins; otherwise a cut text is its own tooltip.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        const QString whole = cutText();
        if (whole.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), whole, this);
        return true;
    }
    return QLabel::event(event);
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    // Drawn here instead of by QLabel so the cut text is shown, in the label's colour and
    // alignment.
    painter.drawText(contentsRect(), int(alignment()), shown());
}

} // namespace tessaly

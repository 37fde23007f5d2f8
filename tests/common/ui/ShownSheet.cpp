/*
 * Renders the page a QPrintPreviewWidget displays into an image, drawn from the widget's graphics
 * scene rather than captured from the screen.
 */
#include "ShownSheet.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>

namespace tessaly::test {

QImage shownSheet(const QPrintPreviewWidget& preview, const QPrinter& printer, int dpi)
{
    const auto* view = preview.findChild<QGraphicsView*>();
    QList<QGraphicsItem*> sheets;
    // Items without a parent are the sheets; anything with a parent belongs to one of them.
    for (QGraphicsItem* item : view->scene()->items())
        if (!item->parentItem())
            sheets << item;
    if (sheets.size() != 1)
        return {};
    const QSizeF paper = printer.pageLayout().fullRectPixels(printer.resolution()).size();
    // Scaled from the printer's resolution to dpi: a sheet 2480 pixels wide at 300 dpi, rendered
    // at 100, becomes 827 pixels wide.
    QImage image((paper * dpi / printer.resolution()).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    view->scene()->render(&painter, QRectF(image.rect()), QRectF(sheets.first()->scenePos(), paper),
                          Qt::IgnoreAspectRatio);
    return image;
}

} // namespace tessaly::test

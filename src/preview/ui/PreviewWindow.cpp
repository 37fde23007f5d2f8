/*
 * Builds the preview window and sizes it to a slot on each fill: the picture at twice the slot's
 * display size, the window's outer size from the geometry rules, and the caption and buttons
 * placed to match. A left click on the picture emits zoomRequested with the picture, the caption
 * and the outer size, so the zoom view opens at the same size.
 */
#include "preview/ui/PreviewWindow.h"

#include "ui/PictureButton.h"
#include "ui/PictureDisplay.h"
#include "ui/WindowChrome.h"
#include "ui/WindowLook.h"
#include "preview/PreviewGeometry.h"

#include <QCursor>
#include <QIcon>
#include <QLabel>

namespace tessaly {

namespace PG = PreviewGeometry;

InspectX::InspectX(std::optional<bool> topmost, const TextReader& texts)
    : QWidget(nullptr)
{
    WindowLook::setUp(this, "InspectX", 300, 200);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Tessaly"));

    Typetxt = new QLabel(QStringLiteral("Type:"), this);
    Typetxt->setObjectName(QStringLiteral("Typetxt"));
    Typetxt->setGeometry(PG::Margin, 5, 200, 14);
    Image1 = new PictureDisplay(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(PG::Margin, PG::Top, 200, 150);
    Image1->setAcceptDrops(false);
    // The zoom cursor's hot spot is at (12, 12) of its 32 px image.
    Image1->setCursor(QCursor(QIcon(QStringLiteral(":/icons/zoompointer.svg")).pixmap(32, 32), 12, 12));
    // Other mouse buttons are ignored.
    connect(Image1, &PictureDisplay::pressed, this, [this](Qt::MouseButton button, const QPoint&) {
        if (button == Qt::LeftButton)
            emit zoomRequested(Image1->picture(), Typetxt->text(), m_outer);
    });

    // Both buttons start at x 0; fill moves them to their real places.
    const WindowChrome::Buttons buttons = WindowChrome::addButtons(this, "Picture2", "Picture3", {0, PG::ButtonTop},
                                                                    {0, PG::ButtonTop});
    Picture2 = buttons.close;
    Picture3 = buttons.minimise;

    WindowChrome::frame(this, topmost);
    WindowChrome::closeOnEscape(this);
    WindowChrome::setToolTips(buttons, texts);
}

void InspectX::fill(const QImage& picture, QSize slotDisplay, const QString& caption, bool framed)
{
    Image1->setPicture(picture);
    Image1->setFramed(framed);
    Image1->resize(PG::previewPicture(slotDisplay));
    // A 100×75 slot gives a 200×150 picture and an outer size of 211×180.
    m_outer = PG::previewOuter(Image1->size());
    WindowChrome::setOuterSize(this, m_outer, true);
    // The caption's width leaves room for both buttons plus 8 px and never goes below 0.
    Typetxt->setGeometry(Image1->x(), Typetxt->y(), std::max(0, Image1->width() - 2 * Picture2->width() - 8),
                         Typetxt->height());
    Typetxt->setText(caption);
    // For a picture at x 8 that is 200 wide, with 20 px buttons, close goes to x 188 and minimise
    // to x 165.
    Picture2->move(PG::previewCloseLeft(Image1->x(), Image1->width(), Picture2->width()), Picture2->y());
    Picture3->move(PG::previewMinimiseLeft(Picture2->x(), Picture2->width()), Picture3->y());
}

} // namespace tessaly

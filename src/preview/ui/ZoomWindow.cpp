/*
 * Shows a picture at one-to-one scale in a ZoomView, with the scroll bars setting its offset. The
 * hidden inlaybuffer widget is used only for its size, which records the picture's size for the
 * scroll ranges. layOut runs at construction, on each fill and on each resize. It places every
 * control from zoomLayout, sets the bar ranges and resets the view to the picture's top-left
 * corner.
 */
#include "preview/ui/ZoomWindow.h"

#include "ui/PictureButton.h"
#include "ui/WindowChrome.h"
#include "ui/WindowLook.h"
#include "preview/PreviewGeometry.h"
#include "preview/ui/ZoomView.h"

#include <QIcon>
#include <QLabel>
#include <QScrollBar>

namespace tessaly {

namespace PG = PreviewGeometry;

InspectXClose::InspectXClose(std::optional<bool> topmost)
    : QWidget(nullptr)
{
    setObjectName(QStringLiteral("InspectXClose"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Tessaly"));
    setFont(WindowLook::arial(8.25));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);
    resize(400, 300);

    Typetxt = new QLabel(QStringLiteral("Type:"), this);
    Typetxt->setObjectName(QStringLiteral("Typetxt"));
    Typetxt->setGeometry(PG::Margin, 5, 300, 14);
    zoominlay = new ZoomView(this);
    zoominlay->setObjectName(QStringLiteral("zoominlay"));
    // Kept hidden until fill gives it a picture.
    zoominlay->hide();
    inlaybuffer = new QWidget(this);
    inlaybuffer->setObjectName(QStringLiteral("inlaybuffer"));
    // Sized to each picture; layOut reads it to work out how far the bars can scroll.
    inlaybuffer->hide();
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->resize(PG::CornerSize, PG::CornerSize);
    Image1->setPixmap(QIcon(QStringLiteral(":/icons/corner.svg")).pixmap(Image1->size()));

    const WindowChrome::Buttons buttons = WindowChrome::addButtons(this, "Picture2", "Picture3", {0, PG::ButtonTop},
                                                                    {0, PG::ButtonTop});
    Picture2 = buttons.close;
    Picture3 = buttons.minimise;

    // Any bar movement, whether by the user or by layOut, moves the view.
    connect(HScroll1, &QScrollBar::valueChanged, this, &InspectXClose::redraw);
    connect(VScroll1, &QScrollBar::valueChanged, this, &InspectXClose::redraw);

    WindowChrome::frame(this, topmost);
    WindowChrome::closeOnEscape(this);
    // With no picture yet, the buffer's size gives both ranges 0, so both bars start hidden.
    layOut();
}

void InspectXClose::fill(const QImage& picture, const QString& caption, QSize outerSize)
{
    zoominlay->setPicture(picture);
    inlaybuffer->resize(picture.size());
    zoominlay->show();
    Typetxt->setText(caption);
    WindowChrome::setOuterSize(this, outerSize, false);
    // Laid out now rather than on the resize event, which a window manager may deliver later.
    layOut();
}

void InspectXClose::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

// Every resize shows the picture from its top left corner again, with the whole overhang in reach.
void InspectXClose::layOut()
{
    const PG::ZoomLayout l = PG::zoomLayout(size(), Picture2->width());
    zoominlay->setGeometry(l.view);
    HScroll1->setGeometry(l.horizontalBar);
    VScroll1->setGeometry(l.verticalBar);
    Picture2->move(l.closeLeft, Picture2->y());
    Picture3->move(l.minimiseLeft, Picture3->y());
    Image1->move(l.corner);

    // contentsRect leaves out the view's border, so the ranges count only visible picture pixels.
    const QSize inner = zoominlay->contentsRect().size();
    // A 500 px wide picture in a 365 px wide inner view gives 135 px to scroll across.
    const int across = PG::scrollRange(inlaybuffer->width(), inner.width());
    const int down = PG::scrollRange(inlaybuffer->height(), inner.height());
    HScroll1->setRange(0, across);
    VScroll1->setRange(0, down);
    // The page step stays at least 1 even when the view has shrunk to nothing.
    HScroll1->setPageStep(std::max(1, inner.width()));
    VScroll1->setPageStep(std::max(1, inner.height()));
    HScroll1->setValue(0);
    VScroll1->setValue(0);
    // A bar is offered exactly when there is something to scroll to in its direction.
    HScroll1->setVisible(across > 0);
    VScroll1->setVisible(down > 0);
    // Called directly because setValue(0) signals nothing when a bar is already at 0.
    redraw();
}

void InspectXClose::redraw()
{
    // The bar values map straight to the picture point shown at the view's top-left.
    zoominlay->setOffset({HScroll1->value(), VScroll1->value()});
}

} // namespace tessaly

/*
 * Builds the plain one-pixel bordered box and swaps in a picture, letting the subclass drop what
 * it kept for the old one before the repaint.
 */
#include "ui/PictureFrame.h"

namespace tessaly {

PictureFrame::PictureFrame(QWidget* parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setAutoFillBackground(true);
}

void PictureFrame::setPicture(const QImage& picture)
{
    m_picture = picture;
    pictureReplaced();
    update();
}

} // namespace tessaly

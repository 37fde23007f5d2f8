#pragma once

#include "ui/PictureFrame.h"

namespace tessaly {

// A bordered view onto a picture at one picture pixel per screen pixel, from an offset. Only the
// part inside the view is drawn, so a very large picture scrolls as fast as a small one.
class ZoomView : public PictureFrame {
    Q_OBJECT
public:
    explicit ZoomView(QWidget* parent = nullptr);

    // The picture point shown at the view's top-left; a new picture starts at its own corner.
    void setOffset(QPoint offset);
    QPoint offset() const { return m_offset; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void pictureReplaced() override;

private:
    QPoint m_offset;
};

} // namespace tessaly

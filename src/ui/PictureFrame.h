#pragma once

#include <QFrame>
#include <QImage>

namespace tessaly {

// A box with a one-pixel black border that shows a picture; how much of it, and at what scale, is
// the subclass's.
class PictureFrame : public QFrame {
    Q_OBJECT
public:
    void setPicture(const QImage& picture);
    const QImage& picture() const { return m_picture; }

protected:
    explicit PictureFrame(QWidget* parent);

    // A new picture replaces the old, before the repaint: what was kept for the old one goes.
    virtual void pictureReplaced() = 0;

private:
    QImage m_picture;
};

} // namespace tessaly

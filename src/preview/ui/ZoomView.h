#pragma once

#include <QFrame>
#include <QImage>

namespace tessaly {

// A bordered view onto a picture at one picture pixel per screen pixel, from an offset. Only the
// part inside the view is drawn, so a very large picture scrolls as fast as a small one.
class ZoomView : public QFrame {
    Q_OBJECT
public:
    explicit ZoomView(QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return m_picture; }
    void setOffset(QPoint offset);
    QPoint offset() const { return m_offset; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
    QPoint m_offset;
};

} // namespace tessaly

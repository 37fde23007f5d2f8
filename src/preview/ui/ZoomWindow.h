#pragma once

#include <QImage>
#include <QWidget>

#include <optional>

class QLabel;
class QScrollBar;

namespace tessaly {

class PictureButton;
class ZoomView;

// The cover picture one to one, scrolled with two bars, in a window the user can resize.
class InspectXClose : public QWidget {
    Q_OBJECT
public:
    explicit InspectXClose(std::optional<bool> topmost);

    // Shows a picture with its caption in a window of the given outer size (frame included).
    void fill(const QImage& picture, const QString& caption, QSize outerSize);

    QLabel* Typetxt;
    ZoomView* zoominlay;
    QWidget* inlaybuffer; // hidden; takes the picture's own size, which the scroll ranges are measured on
    QScrollBar* HScroll1;
    QScrollBar* VScroll1;
    PictureButton* Picture2;
    PictureButton* Picture3;
    QLabel* Image1; // resize corner

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();
    void redraw();
};

} // namespace tessaly

#pragma once

#include "settings/TextReader.h"

#include <QImage>
#include <QWidget>

#include <optional>

class QLabel;

namespace tessaly {

class PictureButton;
class PictureDisplay;

// Preview of a cover slot at twice its on-screen size, with the cover's proportions. A click on
// the picture asks for the one-to-one view.
class InspectX : public QWidget {
    Q_OBJECT
public:
    // texts gives the tool tips (none without a language).
    InspectX(std::optional<bool> topmost, const TextReader& texts);

    // Shows a slot: its picture, its size in the main window and the caption of its title label.
    // An open preview is filled anew.
    void fill(const QImage& picture, QSize slotDisplay, const QString& caption, bool framed = false);

    // The window size the layout asks for, frame and title bar included.
    QSize outerSize() const { return m_outer; }

    QLabel* Typetxt;
    PictureDisplay* Image1;
    PictureButton* Picture2;
    PictureButton* Picture3;

signals:
    void zoomRequested(const QImage& picture, const QString& caption, QSize outerSize);

private:
    QSize m_outer;
};

} // namespace tessaly

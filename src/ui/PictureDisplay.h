#pragma once

#include "ui/PictureFrame.h"
#include "text/TextItem.h"

#include <QList>
#include <QPixmap>
#include <QRectF>

#include <functional>
#include <optional>

class QMimeData;

namespace tessaly {

// A bordered picture box that shows its picture stretched to its own rectangle. The scaled
// pixmap is kept between paints, so a full-size scan is scaled once, not on every repaint.
class PictureDisplay : public PictureFrame {
    Q_OBJECT
    // The hint drawn inside while the box is empty; the language files set it as they set captions.
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    explicit PictureDisplay(QWidget* parent = nullptr);

    // A one-pixel black line round the shown picture, drawn at the screen's resolution.
    void setFramed(bool framed);
    bool framed() const { return m_framed; }
    // Faint dashed guides over the picture and over the empty box: the borders between the faces
    // of the slot (boxes as fractions of the box's rectangle, 0 to 1 on each side; edges on the
    // rectangle's own border are not drawn again) and circles such as a disc and its hub hole
    // (their bounding boxes, as fractions too). Empty lists draw nothing.
    void setFaceGuides(const QList<QRectF>& faces, const QList<QRectF>& circles = {});
    const QList<QRectF>& faceGuides() const { return m_faces; }
    const QList<QRectF>& circleGuides() const { return m_circles; }
    // A text item over the picture: laid out at its box's printed size and stretched over its place,
    // given as fractions of the box, as the picture is stretched over the slot.
    struct ShownText {
        TextItem item;
        QSizeF boxCm;
        QRectF fraction;
        bool operator==(const ShownText&) const = default;
    };
    void setTexts(const QList<ShownText>& texts);
    const QList<ShownText>& texts() const { return m_texts; }
    void setText(const QString& hint);
    const QString& text() const { return m_hint; }

    // Decides a drop; true reports the copy effect to the source, false none.
    std::function<bool(const QMimeData*)> dropHandler;
    // Whether a drop would be taken; while such data is dragged over, the frame is highlighted.
    std::function<bool(const QMimeData*)> dropCheck;
    bool dropHighlighted() const { return m_dropHighlight; }

    // Whether a left press at a point (fractions of the box, 0 to 1) takes hold of something shown
    // there to drag, such as a text's box. Such a press is a click only when released unmoved; a
    // press anywhere else is a click at once.
    std::function<bool(QPointF)> grabCheck;

signals:
    void pressed(Qt::MouseButton button, const QPoint& globalPos);
    // The held thing dragged from where it was taken to a point, both as fractions of the box.
    void grabMoved(QPointF from, QPointF to);
    // The drag is over: the button was released after a move.
    void grabReleased();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void pictureReplaced() override;

private:
    QPixmap m_scaled;
    bool m_dropHighlight = false;
    bool m_framed = false;
    QString m_hint;
    QList<QRectF> m_faces;
    QList<QRectF> m_circles;
    QList<ShownText> m_texts;
    // A press that took hold of something: where, and whether it has moved far enough to drag.
    struct Grab {
        QPoint at;
        QPoint global;
        bool moved = false;
    };
    std::optional<Grab> m_grab;

    QPointF fractionAt(const QPoint& point) const;

    void setDropHighlight(bool on);
    void paintHint();
    void paintFaceGuides();
    void paintTexts();
};

} // namespace tessaly

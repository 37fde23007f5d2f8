#pragma once

#include <QIcon>
#include <QLabel>

namespace tessaly {

// A picture that acts as a button: hand cursor, reports which mouse button went down.
// Disabled, it shows its picture greyed and reports nothing.
class PictureButton : public QLabel {
    Q_OBJECT
public:
    PictureButton(const QString& svgResource, const QString& name, const QRect& geometry, QWidget* parent);

signals:
    void pressed(Qt::MouseButton button, const QPoint& globalPos);
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showIcon();

    QIcon m_icon;
};

} // namespace tessaly

/*
 * Paints gradient backgrounds onto widgets by drawing a clsGradient into a pixmap the size of the
 * widget and installing that pixmap as the palette's window brush.
 */
#include "imaging/ui/GradientBars.h"

#include "imaging/clsGradient.h"

#include <QMessageBox>
#include <QPixmap>
#include <QWidget>

namespace tessaly::GradientBars {

namespace {
constexpr int LightGrey = 0xE0E0E0;
constexpr int White = 0xFFFFFF;
} // namespace

void paintBox(QWidget* box, int colour1, int colour2, float angle)
{
    if (!box)
        return;
    clsGradient gradient;
    gradient.setColor1(colour1);
    gradient.setColor2(colour2);
    gradient.setAngle(angle);
    // Drawing errors appear as a warning over the box's window, titled "Tessaly" when the gradient
    // gives no title.
    gradient.onError = [box](const QString& title, const QString& description) {
        QMessageBox::warning(box->window(), title.isEmpty() ? QStringLiteral("Tessaly") : title, description);
    };
    // Updates are held off while the style sheet, palette and fill change, and one update() then
    // repaints; when Draw fails the box keeps its old look.
    box->setUpdatesEnabled(false);
    QPixmap surface(box->size());
    surface.fill(Qt::white);
    if (gradient.Draw(surface)) {
        // A style sheet would paint over the palette's brush.
        box->setStyleSheet(QString());
        QPalette palette = box->palette();
        palette.setBrush(QPalette::Window, QBrush(surface));
        box->setPalette(palette);
        box->setAutoFillBackground(true);
    }
    box->setUpdatesEnabled(true);
    box->update();
}

void paint(QWidget* stat, QWidget* bars)
{
    paintBox(stat, LightGrey, White, 180.0f);
    paintBox(bars, LightGrey, White, 90.0f);
}

} // namespace tessaly::GradientBars

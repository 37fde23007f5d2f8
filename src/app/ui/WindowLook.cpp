/*
 * Look helpers shared by the program's windows: an Arial font, a fixed-size white window,
 * placement in the middle of the primary screen, and a banner label.
 */
#include "app/ui/WindowLook.h"

#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QLabel>
#include <QWidget>

namespace tessaly::WindowLook {

QFont arial(double pointSize)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(pointSize);
    return font;
}

void setUp(QWidget* window, const char* name, int width, int height)
{
    window->setObjectName(QLatin1String(name));
    window->setFixedSize(width, height);
    window->setFont(arial(8.25));
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Base, Qt::white);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

void centreOnScreen(QWidget* window)
{
    // Without a primary screen the window stays where it is. Otherwise the two centres meet: an
    // available area of 1920×1040 at 0,0 has centre 959,519, and a 548×213 window's rect centre is
    // 273,106, so the window moves to 686,413.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

QLabel* banner(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setPixmap(QIcon(QStringLiteral(":/icons/banner.svg")).pixmap(geometry.size()));
    label->setScaledContents(true);
    return label;
}

} // namespace tessaly::WindowLook

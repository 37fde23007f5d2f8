/*
 * Builds a frameless 548 by 213 splash window, centred on the screen, showing the banner and the
 * revision. A timer counts a hidden label down once a second. When the count reaches zero, the
 * window stops the timer, calls the given function to show the main window, and closes.
 */
#include "app/ui/TSY.h"

#include "base/Version.h"
#include "ui/WindowLook.h"

#include <QLabel>
#include <QPainter>

namespace tessaly {

TSY::TSY(std::function<void()> showMainWindow, const TextReader& texts, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , m_showMainWindow(std::move(showMainWindow))
{
    WindowLook::setUp(this, "TSY", 548, 213);
    // Closing deletes the window, so no pointer to it may be used after the countdown ends.
    setAttribute(Qt::WA_DeleteOnClose);
    Image1 = WindowLook::banner(this, "Image1", {8, 8, 528, 117}, texts);
    rev = new QLabel(QStringLiteral("Revision:"), this);
    rev->setObjectName(QStringLiteral("rev"));
    rev->setGeometry(340, 192, 197, 14);
    rev->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // The hidden label holds the seconds left: starting from "1", the first tick, one second after
    // start, brings it to 0 and ends the splash.
    Label5 = new QLabel(QStringLiteral("1"), this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->hide();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TSY::tick);

    WindowLook::centreOnScreen(this);
    rev->setText(WindowTexts::orDefault(texts, QStringLiteral("Revision"), QStringLiteral("Revision")) +
                 QStringLiteral(": v") + Version::text());
    Timer1->start();
}

void TSY::tick()
{
    const int left = Label5->text().toInt() - 1;
    Label5->setText(QString::number(left));
    if (left != 0)
        return;
    Timer1->stop();
    m_showMainWindow();
    close();
}

void TSY::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace tessaly

#include "ui/WindowLook.h"

#include <QApplication>
#include <QGuiApplication>
#include <QEvent>
#include <QIcon>
#include <QTimer>

#include <algorithm>
#include <functional>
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
    // A frameless window (the splash) stays so: title hints added after it would bring a frame back.
    if (window->isWindow() && !window->windowFlags().testFlag(Qt::FramelessWindowHint)) {
        // A window of fixed size has nothing to maximise to; the window manager offers no button.
        window->setWindowFlags(window->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
        window->setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    }
    window->setFont(arial(8.25));
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Base, Qt::white);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

void centreOnScreen(QWidget* window)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

QPoint frameTopLeft(const QPoint& centre, const QSize& frame)
{
    return centre - QPoint((frame.width() - 1) / 2, (frame.height() - 1) / 2);
}

namespace {

// The window manager adds the frame (title bar, borders) only after the window is shown; the
// window is centred again once the frame is known, so the frame, not the client, sits centred.
class FrameCentring : public QObject {
public:
    FrameCentring(QWidget* window, std::function<QPoint()> centre)
        : QObject(window)
        , m_window(window)
        , m_centre(std::move(centre))
    {
        window->installEventFilter(this);
        place();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && (event->type() == QEvent::Show || event->type() == QEvent::Move) &&
            m_window->frameGeometry().size() != m_placedFrame)
            QTimer::singleShot(0, this, [this] { place(); });
        return false;
    }

private:
    void place()
    {
        m_placedFrame = m_window->frameGeometry().size();
        m_window->move(frameTopLeft(m_centre(), m_placedFrame));
        if (m_window->isVisible() && m_placedFrame != m_window->size())
            deleteLater(); // framed and placed: user moves stay the user's
    }

    QWidget* m_window;
    std::function<QPoint()> m_centre;
    QSize m_placedFrame;
};

} // namespace

void centreFrameOnScreen(QWidget* window)
{
    new FrameCentring(window, [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->availableGeometry().center() : QPoint();
    });
}

void centreFrameOn(QWidget* window, const QWidget* owner)
{
    new FrameCentring(window, [owner] { return owner->frameGeometry().center(); });
}

void placeBeside(QWidget* window, const QWidget* owner)
{
    const QScreen* screen = owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    constexpr int Gap = 8;
    const QRect room = screen->availableGeometry();
    const QRect frame = owner->frameGeometry();
    const QSize size = window->frameGeometry().size();
    const int right = frame.right() + Gap;
    const int left = frame.left() - Gap - size.width();
    const int x = right + size.width() <= room.right() ? right : left >= room.left() ? left
                                                                                     : room.right() - size.width();
    window->move(x, std::max(room.top(), std::min(frame.top(), room.bottom() - size.height())));
}

void whiteMenus()
{
    // Through the palette, not a style sheet: the style keeps drawing the highlight of the
    // hovered entry and the popup's border.
    for (const char* kind : {"QMenu", "QMenuBar"}) {
        QPalette palette = QApplication::palette(kind);
        palette.setColor(QPalette::Window, Qt::white);
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::Button, Qt::white);
        QApplication::setPalette(palette, kind);
    }
}

QLabel* banner(QWidget* parent, const char* name, const QRect& geometry, const TextReader& texts)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setPixmap(QIcon(QStringLiteral(":/icons/banner.svg")).pixmap(geometry.size()));
    label->setScaledContents(true);

    // Where the picture, drawn for 553 x 89, leaves room beside the name and before the disc.
    const double across = geometry.width() / 553.0;
    const double down = geometry.height() / 89.0;
    const int pixels = qRound(11 * std::min(across, down));
    auto* tagline = new QLabel(WindowTexts::orDefault(texts, QStringLiteral("Tagline"),
                                                      QStringLiteral("covers, inlays and labels at their exact size")),
                               label);
    tagline->setObjectName(QStringLiteral("Tagline"));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixels);
    tagline->setFont(font);
    tagline->setStyleSheet(QStringLiteral("color: #5a6b85; background: transparent;"));
    const int left = qRound(100 * across);
    tagline->setGeometry(left, qRound(26 * down) - pixels, qRound(462 * across) - left, qRound(pixels * 1.4));
    return label;
}

} // namespace tessaly::WindowLook

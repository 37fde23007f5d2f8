/*
 * Shapes a secondary window's surroundings: it strips the system menu, sets the topmost band, adds
 * close and minimise pictures, closes on Escape and sizes the window by its outer frame. For the
 * sizing, a hidden OuterSizeKeeper child remembers the asked outer size and sizes the client again
 * once the window manager's frame becomes known.
 */
#include "ui/WindowChrome.h"

#include "ui/CFormBorder.h"
#include "ui/PictureButton.h"
#include "ui/onTop.h"

#include <QAction>
#include <QEvent>
#include <QWidget>

namespace tessaly::WindowChrome {

namespace {

// A child of the window, so it is deleted with it; setOuterSize finds and reuses it by its object
// name, so there is one per window.
class OuterSizeKeeper : public QObject {
public:
    explicit OuterSizeKeeper(QWidget* window)
        : QObject(window)
        , m_window(window)
    {
        setObjectName(QStringLiteral("outerSizeKeeper"));
        window->installEventFilter(this);
    }

    void apply(QSize outer, bool fixed)
    {
        m_outer = outer;
        m_fixed = fixed;
        // The frame as known now; before the window manager has framed the window this difference
        // can be zero. Example: outer 400 x 300 with a frame of 2 x 24 gives a client of 398 x
        // 276.
        m_frame = m_window->frameGeometry().size() - m_window->size();
        // expandedTo keeps the client at least 1 x 1 when the frame is as large as the asked size.
        m_client = (outer - m_frame).expandedTo({1, 1});
        if (fixed)
            m_window->setFixedSize(m_client);
        else
            m_window->resize(m_client);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        // Sizes again only when a size was asked for, the client still has the size given (nobody
        // resized it since) and the frame differs from the one used last.
        if (watched == m_window && (type == QEvent::Show || type == QEvent::Move) && m_outer.isValid() &&
            m_window->size() == m_client && m_window->frameGeometry().size() - m_window->size() != m_frame)
            apply(m_outer, m_fixed);
        // Only watches: show and move events still reach the window.
        return false;
    }

private:
    QWidget* m_window;
    QSize m_outer;
    QSize m_frame;
    QSize m_client;
    bool m_fixed = false;
};

} // namespace

void setOuterSize(QWidget* window, QSize outer, bool fixed)
{
    // Direct children only, so a keeper belonging to a child window is not taken for this one's.
    auto* keeper = window->findChild<OuterSizeKeeper*>(QStringLiteral("outerSizeKeeper"), Qt::FindDirectChildrenOnly);
    if (!keeper)
        keeper = new OuterSizeKeeper(window);
    keeper->apply(outer, fixed);
}

void frame(QWidget* window, std::optional<bool> topmost)
{
    CFormBorder::RemoveSystemMenu(window);
    if (topmost)
        onTop::SetTopmost(window, *topmost);
}

Buttons addButtons(QWidget* window, const char* closeName, const char* minimiseName, QPoint closeAt,
                   QPoint minimiseAt, QWidget* parent)
{
    // The pictures may sit in another parent, but the connections below still close and minimise
    // window itself.
    QWidget* owner = parent ? parent : window;
    Buttons b;
    b.close = new PictureButton(QStringLiteral(":/icons/close.svg"), QLatin1String(closeName),
                                {closeAt, QSize(ButtonSize, ButtonSize)}, owner);
    b.minimise = new PictureButton(QStringLiteral(":/icons/minimise.svg"), QLatin1String(minimiseName),
                                   {minimiseAt, QSize(ButtonSize, ButtonSize)}, owner);
    QObject::connect(b.close, &PictureButton::clicked, window, &QWidget::close);
    QObject::connect(b.minimise, &PictureButton::clicked, window, &QWidget::showMinimized);
    return b;
}

void setToolTips(const Buttons& buttons, const TextReader& texts)
{
    // A reader that tests false, meaning no language, leaves the tool tips unset.
    if (!texts)
        return;
    buttons.close->setToolTip(texts(QStringLiteral("Close")));
    buttons.minimise->setToolTip(texts(QStringLiteral("Minimize")));
}

void closeOnEscape(QWidget* window)
{
    auto* escape = new QAction(window);
    escape->setObjectName(QStringLiteral("CloseOnEscape"));
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    // Window context: Escape works from any widget inside this window, not from other windows.
    escape->setShortcutContext(Qt::WindowShortcut);
    window->addAction(escape);
    QObject::connect(escape, &QAction::triggered, window, &QWidget::close);
}

} // namespace tessaly::WindowChrome

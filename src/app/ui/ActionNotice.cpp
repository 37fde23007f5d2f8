#include "app/ui/ActionNotice.h"

#include "document/StatusLine.h"
#include "settings/LanguageText.h"
#include "settings/RuntimeTexts.h"

#include <QEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QRegularExpression>

namespace tessaly {

ActionNotice::ActionNotice(const ModeContext& context, QObject* parent)
    : QObject(parent)
    , m_context(context)
{
    connect(&context.status, &StatusLine::noticed, this, &ActionNotice::take);
    context.window.installEventFilter(this);
}

void ActionNotice::take(const QString& text)
{
    if (m_taken.contains(text))
        return;
    m_taken.insert(text);
    // A notice raised while the window is being set up waits until it is on the screen, so the box
    // opens over it instead of behind it.
    if (m_context.window.isVisible())
        open(text);
    else
        m_waiting.append(text);
}

bool ActionNotice::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_context.window && event->type() == QEvent::Show && !m_waiting.isEmpty()) {
        // After the show has been handled, so the window manager has the window to stack the box on.
        QMetaObject::invokeMethod(
            this,
            [this] {
                for (const QString& text : std::exchange(m_waiting, {}))
                    open(text);
            },
            Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void ActionNotice::open(const QString& text)
{
    // A box of its own needs no "Status:" in front.
    static const QRegularExpression status(QStringLiteral("^Status: ?"));
    const QString message = QString(text).remove(status);
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Tessaly"),
                                RuntimeTexts::translate(message, LanguageText(m_context.folder)), QMessageBox::Ok,
                                &m_context.window);
    box->setObjectName(QStringLiteral("ActionNotice"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Modal to the window only, so it stands over it (topmost or not) until read, while the
    // operation that raised it has long finished.
    box->setWindowModality(Qt::WindowModal);
    box->show();
}

} // namespace tessaly

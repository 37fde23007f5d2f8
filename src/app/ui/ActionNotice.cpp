#include "app/ui/ActionNotice.h"

#include "app/StatusLine.h"
#include "settings/LanguageText.h"
#include "settings/RuntimeTexts.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QRegularExpression>

namespace tessaly {

ActionNotice::ActionNotice(const ModeContext& context, QObject* parent)
    : QObject(parent)
    , m_context(context)
{
    connect(&context.status, &StatusLine::noticed, this, &ActionNotice::show);
}

void ActionNotice::show(const QString& text)
{
    if (m_shown.contains(text))
        return;
    m_shown.insert(text);
    // A box of its own needs no "Status:" in front.
    static const QRegularExpression status(QStringLiteral("^Status: ?"));
    const QString message = QString(text).remove(status);
    // Not modal to the run: the operation that raised it has finished, and the window stays usable.
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Tessaly"),
                                RuntimeTexts::translate(message, LanguageText(m_context.folder)), QMessageBox::Ok,
                                &m_context.window);
    box->setObjectName(QStringLiteral("ActionNotice"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

} // namespace tessaly

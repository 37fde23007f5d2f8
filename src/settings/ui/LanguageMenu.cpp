#include "settings/ui/LanguageMenu.h"

#include "ui/ModeForm.h"
#include "document/StatusLine.h"
#include "base/StatusText.h"
#include "settings/LanguageText.h"
#include "settings/MainWindowTexts.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"
#include "settings/ui/ControlTextApplier.h"
#include "ui/RuntimeLabels.h"

#include <QAction>
#include <QMainWindow>

#include <utility>

namespace tessaly {

namespace {
const QString NotKept = QStringLiteral("The language applies until Tessaly closes; it cannot be saved: ");
}

LanguageMenu::LanguageMenu(ModeContext context, QObject* parent)
    : QObject(parent)
    , m_context(context)
{
    // Each entry is named after the language it chooses, as Settings.ini names it.
    for (QAction* entry : m_context.form.languageEntries) {
        const QString language = entry->objectName();
        entry->setEnabled(true);
        entry->setCheckable(true);
        entry->setChecked(language == MainWindowTexts::languages().constFirst()); // as designed
        connect(entry, &QAction::triggered, this, [this, entry] { choose(entry); });
        m_entries.append(entry);
    }
}

void LanguageMenu::ApplyLanguage()
{
    apply(MainWindowTexts::languageInUse(m_context.settings));
}

void LanguageMenu::apply(const QString& language)
{
    check(language);
    const LanguageText texts(m_context.folder, language);
    const QList<ControlText> composed = MainWindowTexts::compose(texts);
    if (composed.isEmpty())
        return;
    ControlTextApplier::apply(m_context.window, composed);
    RuntimeLabels::showAgain(m_context.window, texts);
}

void LanguageMenu::choose(QAction* entry)
{
    // The chosen language applies for the run even when Settings.ini cannot be written (the value
    // is held for every reader); the user hears once that it will not be kept.
    const bool kept = m_context.settings.write(SettingsKeys::Lang, entry->objectName());
    apply(entry->objectName());
    if (!kept && !std::exchange(m_toldNotKept, true))
        m_context.status.setNotice(StatusText::status(NotKept + m_context.settings.path()));
}

void LanguageMenu::check(const QString& language)
{
    // A value that names none of the entries (edited by hand) leaves the marks as they are.
    if (!MainWindowTexts::languages().contains(language))
        return;
    for (QAction* entry : m_entries)
        entry->setChecked(entry->objectName() == language);
}

} // namespace tessaly

#include "settings/ui/LanguageMenu.h"

#include "settings/LanguageText.h"
#include "settings/MainWindowTexts.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"
#include "settings/ui/ControlTextApplier.h"
#include "settings/ui/RuntimeLabels.h"

#include <QAction>
#include <QMainWindow>

namespace tessaly {

LanguageMenu::LanguageMenu(ModeContext context, QObject* parent)
    : QObject(parent)
    , m_context(context)
{
    for (const QString& language : MainWindowTexts::languages()) {
        QAction* entry = m_context.window.findChild<QAction*>(language);
        if (!entry)
            continue;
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
    // The chosen language applies even when Settings.ini cannot be written: reading it back would
    // fall to English, which the user did not choose.
    m_context.settings.write(SettingsKeys::Lang, entry->objectName());
    apply(entry->objectName());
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

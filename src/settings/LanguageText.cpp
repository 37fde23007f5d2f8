/*
 * Looks up interface texts of one language: the language name is taken from Lang in Settings.ini
 * or given by the caller, and each text() read goes to Language.dll.
 */
#include "settings/LanguageText.h"

#include "base/ProgramFolder.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"

namespace tessaly {

LanguageText::LanguageText(const ProgramFolder& folder)
    : LanguageText(folder, SettingsFile(folder.settingsFile()).read(SettingsKeys::Lang))
{
}

LanguageText::LanguageText(const ProgramFolder& folder, QString language)
    : m_file(folder.file(QStringLiteral("Language.dll")))
    , m_language(std::move(language))
{
}

QString LanguageText::text(const QString& key) const
{
    // With no language, nothing is read from the file.
    if (m_language.isEmpty())
        return {};
    m_ini.setFilename(m_file);
    QString value;
    m_ini.ReadValue(m_language, key, value);
    return value;
}

} // namespace tessaly

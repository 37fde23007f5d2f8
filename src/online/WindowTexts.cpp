/*
 * Supplies window texts from the language file for the language chosen at lookup time, with the
 * design caption as the fallback.
 */
#include "online/WindowTexts.h"

#include "app/ProgramFolder.h"
#include "settings/CDS_CIni.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"

namespace tessaly::WindowTexts {

TextReader fromLanguageFile(SettingsFile& settings, const ProgramFolder& folder)
{
    const QString file = folder.file(QStringLiteral("Language.dll"));
    // settings is held by reference and must outlive the reader. Lang is read again on each call,
    // so a language change takes effect at the next lookup.
    return [&settings, file](const QString& key) {
        const QString language = settings.read(SettingsKeys::Lang);
        if (language.isEmpty())
            return QString();
        CDS_CIni ini;
        ini.setFilename(file);
        QString text;
        ini.ReadValue(language, key, text);
        return text;
    };
}

QString orDefault(const TextReader& texts, const QString& key, const QString& design)
{
    const QString text = texts ? texts(key) : QString();
    return text.isEmpty() ? design : text;
}

} // namespace tessaly::WindowTexts

/*
 * Supplies the adjust dialog's captions by key, either the built-in English ones or those read
 * from the program folder's language file under the section the Lang setting names.
 */
#include "imaging/AdjustTexts.h"

#include "app/ProgramFolder.h"
#include "settings/CDS_CIni.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"

#include <QFileInfo>

namespace tessaly::AdjustTexts {

QString designText(const QString& key)
{
    if (key == QLatin1String("MakingAdjustments"))
        return QStringLiteral("Making Adjustments");
    if (key == QLatin1String("PleaseWait"))
        return QStringLiteral("Please Wait");
    static const QStringList asIs = {QStringLiteral("Brightness"), QStringLiteral("Contrast"), QStringLiteral("Colour"),
                                     QStringLiteral("Red"),        QStringLiteral("Green"),    QStringLiteral("Blue")};
    return asIs.contains(key) ? key : QString();
}

Reader fromFiles(SettingsFile& settings, const ProgramFolder& folder)
{
    // Captures settings and folder by reference, so both must outlive the reader; Lang is read
    // again on every call, and an empty Lang gives an empty text, not a design caption.
    return [&settings, &folder](const QString& key) {
        const QString lang = settings.read(SettingsKeys::Lang);
        if (lang.isEmpty())
            return QString();
        const QString file = folder.file(QStringLiteral("Language.dll"));
        if (!QFileInfo::exists(file))
            return designText(key);
        CDS_CIni ini;
        ini.setFilename(file);
        QString value;
        ini.ReadValue(lang, key, value);
        return value;
    };
}

} // namespace tessaly::AdjustTexts

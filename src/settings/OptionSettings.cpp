/*
 * Turns the SETTINGS section into the option menus' start-up state and answers their later
 * questions about the quality caption, topmost windows, spine text direction and the print
 * counter. The two tables give the objectNames, captions and stored values that the menus and
 * load() share. load() reads every key it needs and writes a default for each one that is missing.
 * The other functions read the file again on each call through SettingsFile, so they see what a
 * menu wrote just before.
 */
#include "settings/OptionSettings.h"

#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"

namespace tessaly::OptionSettings {

const QList<QualityEntry>& qualityEntries()
{
    // Built once on the first call and shared by every caller afterwards. The PrintQuality values
    // in it are all different, so a stored value matches at most one entry.
    static const QList<QualityEntry> entries = {
        {"LowQual", "Lower Quality (Faster)", "-2", "Lower"},
        {"NormalQual", "Normal Quality", "-3", "Normal"},
        {"BestQual", "Best Quality (Slower)", "-4", "Best Quality"},
        {"menu150dpi", "150", "150", "150 DPI"},
        {"menu300dpi", "300", "300", "300 DPI"},
        {"menu600dpi", "600", "600", "600 DPI"},
        {"menu900dpi", "900", "900", "900 DPI"},
        {"menu1200dpi", "1200", "1200", "1200 DPI"},
    };
    return entries;
}

const QList<ToggleEntry>& toggleEntries()
{
    static const QList<ToggleEntry> entries = {
        {"ShowFileInfo", "Show File Info", SettingsKeys::ShowFileInfo},
        {"SpineGuide", "Show DVD Spine Guide", SettingsKeys::SpineGuide},
        {"princount", "Show Printed Count", SettingsKeys::ShowPrintCount},
        {"AlwaysOnTop", "Always On Top", SettingsKeys::AlwaysOnTop},
        {"BoxAroundCover", "Box Around Cover", SettingsKeys::BoxAroundCover},
        {"BlackAndWhitePrint", "Print In Black And White", SettingsKeys::PrintInBW},
    };
    return entries;
}

namespace {

// A flag's check mark; an empty value gets its default written. Unknown values stay unchecked.
bool loadFlag(SettingsFile& settings, const QString& key, const QString& value, bool defaultOn)
{
    if (value.isEmpty()) {
        settings.write(key, defaultOn ? QStringLiteral("1") : QStringLiteral("0"));
        return defaultOn;
    }
    return value == QLatin1String("1");
}

} // namespace

LoadedOptions load(SettingsFile& settings)
{
    LoadedOptions options;
    // An empty PrintQuality becomes "-3" and is written back, which checks NormalQual. A value
    // that matches no entry, such as "-5", leaves qualityEntry empty, so no quality entry is
    // checked.
    QString quality = settings.read(SettingsKeys::PrintQuality);
    if (quality.isEmpty()) {
        quality = QStringLiteral("-3");
        settings.write(SettingsKeys::PrintQuality, quality);
    }
    for (const QualityEntry& e : qualityEntries())
        if (quality == QLatin1String(e.value))
            options.qualityEntry = QLatin1String(e.objectName);

    // All five are read before any default is written, in the order the file is laid out.
    const QString top = settings.read(SettingsKeys::AlwaysOnTop);
    const QString box = settings.read(SettingsKeys::BoxAroundCover);
    const QString bw = settings.read(SettingsKeys::PrintInBW);
    const QString info = settings.read(SettingsKeys::ShowFileInfo);
    const QString spine = settings.read(SettingsKeys::SpineGuide);

    // Defaults are on for every flag except PrintInBW. A value such as "yes" unchecks its entry
    // and is not rewritten, because loadFlag writes only when the value is empty.
    options.alwaysOnTop = loadFlag(settings, SettingsKeys::AlwaysOnTop, top, true);
    options.spineGuide = loadFlag(settings, SettingsKeys::SpineGuide, spine, true);
    // This works from the raw value read before loadFlag ran. Empty or "1" shows the guide and "0"
    // hides it. Any other value leaves spineVisible as nullopt, so the guide stays as it is while
    // the menu entry is unchecked.
    if (spine.isEmpty() || spine == QLatin1String("1"))
        options.spineVisible = true;
    else if (spine == QLatin1String("0"))
        options.spineVisible = false;
    options.showFileInfo = loadFlag(settings, SettingsKeys::ShowFileInfo, info, true);
    options.boxAroundCover = loadFlag(settings, SettingsKeys::BoxAroundCover, box, true);
    options.printInBW = loadFlag(settings, SettingsKeys::PrintInBW, bw, false);
    return options;
}

std::optional<QString> qualityCaption(const QString& printQuality)
{
    // An unknown value such as "-7" gives nullopt, so the label keeps its text. A known one uses
    // its table entry: "-2" gives "Lower" and "600" gives "600 DPI".
    if (printQuality.isEmpty())
        return QStringLiteral("Best Quality");
    for (const QualityEntry& e : qualityEntries())
        if (printQuality == QLatin1String(e.value))
            return QString::fromLatin1(e.qualityCap);
    return std::nullopt;
}

std::optional<bool> topmost(SettingsFile& settings)
{
    // The file is read on every call, so a value a toggle has just written is the one that
    // applies.
    const QString alwaysOnTop = settings.read(SettingsKeys::AlwaysOnTop);
    if (alwaysOnTop == QLatin1String("1"))
        return true;
    if (alwaysOnTop == QLatin1String("0"))
        return false;
    return std::nullopt;
}

bool spineReadsUp(SettingsFile& settings)
{
    // "up" and "UP" both count. An empty or missing value gives false.
    return settings.read(SettingsKeys::SpineText).compare(QLatin1String("Up"), Qt::CaseInsensitive) == 0;
}

CounterState counter(const QString& showPrintCount, const QString& printedToDate)
{
    CounterState state;
    // Empty or "1" checks the entry and shows the label, and "0" does neither. Any other value
    // leaves both as nullopt.
    if (showPrintCount.isEmpty() || showPrintCount == QLatin1String("1")) {
        state.princountChecked = true;
        state.visible = true;
    } else if (showPrintCount == QLatin1String("0")) {
        state.princountChecked = false;
        state.visible = false;
    }
    // Without a count the label stays hidden even while its entry is checked. The caption is built
    // in every case: "42" gives "Covers Printed : 42".
    if (printedToDate.isEmpty())
        state.visible = false;
    state.caption = QStringLiteral("Covers Printed : ") + printedToDate;
    return state;
}

} // namespace tessaly::OptionSettings

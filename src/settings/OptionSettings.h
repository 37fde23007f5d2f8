#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace tessaly {

class SettingsFile;

// One of the eight exclusive print quality entries of the Settings menu.
struct QualityEntry {
    const char* objectName;
    const char* caption;
    const char* value;      // PrintQuality
    const char* qualityCap; // text of the QualityCap label
};

// One of the six "Other Settings" toggles and the key it writes.
struct ToggleEntry {
    const char* objectName;
    const char* caption;
    QString key;
};

// Menu checks and spine guide state after the start-up read of the settings file.
struct LoadedOptions {
    QString qualityEntry; // objectName of the checked quality entry, empty for none
    bool alwaysOnTop = false;
    bool spineGuide = false;
    bool showFileInfo = false;
    bool boxAroundCover = false;
    bool printInBW = false;
    std::optional<bool> spineVisible; // nullopt leaves the guide as it is
};

// Visibility and caption of the print counter label after start-up.
struct CounterState {
    std::optional<bool> princountChecked;
    std::optional<bool> visible;
    QString caption;
};

// The rules of Settings.ini and the option menus, apart from the widgets that show them.
namespace OptionSettings {

const QList<QualityEntry>& qualityEntries();
const QList<ToggleEntry>& toggleEntries();

// Reads the quality, topmost and display flags, writing the default of every missing one.
LoadedOptions load(SettingsFile& settings);

// QualityCap for a PrintQuality value: "Best Quality" when empty, nullopt (unchanged) when unknown.
std::optional<QString> qualityCaption(const QString& printQuality);

// The AlwaysOnTop setting for the windows opened now: "1" topmost, "0" not, and nullopt for any
// other value, which leaves a window as it is.
std::optional<bool> topmost(SettingsFile& settings);

// The SpineText setting: text along an upright spine reads bottom to top for "Up" (any case),
// top to bottom otherwise.
bool spineReadsUp(SettingsFile& settings);

CounterState counter(const QString& showPrintCount, const QString& printedToDate);

// Value a toggle writes when clicked in its current check state.
inline QString toggledValue(bool checked) { return checked ? QStringLiteral("0") : QStringLiteral("1"); }

} // namespace OptionSettings
} // namespace tessaly

#pragma once

#include <QString>

namespace tessaly {

// The keys of section "SETTINGS" in Settings.ini. No other file spells a key.
namespace SettingsKeys {
inline const QString PrintQuality = QStringLiteral("PrintQuality");
inline const QString AlwaysOnTop = QStringLiteral("AlwaysOnTop");
inline const QString SpineGuide = QStringLiteral("SpineGuide");
// "Up": text on an upright spine reads bottom to top; anything else top to bottom.
inline const QString SpineText = QStringLiteral("SpineText");
inline const QString ShowFileInfo = QStringLiteral("ShowFileInfo");
inline const QString BoxAroundCover = QStringLiteral("BoxAroundCover");
inline const QString PrintInBW = QStringLiteral("PrintInB/W");
inline const QString Lang = QStringLiteral("Lang");
inline const QString LastTemplateUsed = QStringLiteral("LastTemplateUsed");
inline const QString ShowPrintCount = QStringLiteral("ShowPrintCount");
inline const QString PrintedToDate = QStringLiteral("PrintedToDate");
// Keys of our own, read but never written by the program.
inline const QString CoverSitesServer = QStringLiteral("CoverSitesServer");
inline const QString UpdateServer = QStringLiteral("UpdateServer");
inline const QString MusicBrainzServer = QStringLiteral("MusicBrainzServer");
inline const QString CoverArtServer = QStringLiteral("CoverArtServer");
inline const QString LookupTimeout = QStringLiteral("LookupTimeout");
// Key of our own: the SANE device chosen in the scanner's source dialog.
inline const QString ScannerSource = QStringLiteral("ScannerSource");
// Key of our own, read but never written: the drive whose audio disc is looked up (e.g. /dev/sr1).
inline const QString DiscDevice = QStringLiteral("DiscDevice");
} // namespace SettingsKeys

} // namespace tessaly

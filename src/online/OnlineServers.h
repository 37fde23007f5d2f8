#pragma once

#include <QUrl>

namespace tessaly {

class SettingsFile;

// Where the two lists are fetched: the server from Settings.ini when the key is set (read, never
// written), else the built-in one, followed by the fixed path.
namespace OnlineServers {

inline constexpr const char* DefaultCoverSitesServer = "https://covers.tessaly.example";
inline constexpr const char* DefaultUpdateServer = "https://update.tessaly.example";

QUrl coverSitesList(SettingsFile& settings);
QUrl updateDescription(SettingsFile& settings);

} // namespace OnlineServers

} // namespace tessaly

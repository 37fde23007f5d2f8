#pragma once

#include <QUrl>

#include <memory>

namespace tessaly {

class MusicBrainzService;
class ProgramFolder;
class SettingsFile;

// Where the two lists are fetched: the server from Settings.ini when the key is set (read, never
// written), else the built-in one, followed by the fixed path.
namespace OnlineServers {

inline constexpr const char* DefaultCoverSitesServer = "https://covers.tessaly.example";
inline constexpr const char* DefaultUpdateServer = "https://update.tessaly.example";
inline constexpr const char* DefaultMusicBrainzServer = "https://musicbrainz.org";
inline constexpr const char* DefaultCoverArtServer = "https://coverartarchive.org";

QUrl coverSitesList(SettingsFile& settings);
QUrl updateDescription(SettingsFile& settings);
// The music database and its cover-art archive, without a path.
QUrl musicBrainz(SettingsFile& settings);
QUrl coverArt(SettingsFile& settings);
// Where their answers are kept for a day: a folder of the program folder.
QString musicCache(const ProgramFolder& folder);
// The two, asked as the settings say: servers, and the seconds a silent transfer is given
// (LookupTimeout, 30 unless a positive whole number is set).
std::unique_ptr<MusicBrainzService> musicService(SettingsFile& settings, const ProgramFolder& folder);

} // namespace OnlineServers

} // namespace tessaly

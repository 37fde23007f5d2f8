/*
 * Builds the addresses of the cover-sites list, the update description, the music database and the
 * cover-art archive from Settings.ini keys, using built-in defaults where a key is unset. It also
 * creates a MusicBrainzService from those addresses, with its cache in the program folder and an
 * idle timeout taken from the settings.
 */
#include "online/OnlineServers.h"

#include "base/ProgramFolder.h"
#include "online/MusicBrainzService.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"

namespace tessaly::OnlineServers {

namespace {

QUrl address(SettingsFile& settings, const QString& key, const char* fallback, const char* path)
{
    QString server = settings.read(key).trimmed();
    if (server.isEmpty())
        server = QString::fromLatin1(fallback);
    while (server.endsWith(u'/'))
        server.chop(1);
    return QUrl(server + QLatin1String(path));
}

} // namespace

QUrl coverSitesList(SettingsFile& settings)
{
    return address(settings, SettingsKeys::CoverSitesServer, DefaultCoverSitesServer, "/TSY/CvrS.bin");
}

QUrl updateDescription(SettingsFile& settings)
{
    return address(settings, SettingsKeys::UpdateServer, DefaultUpdateServer, "/TSY/Live/Update.bin");
}

QUrl musicBrainz(SettingsFile& settings)
{
    // With no path added, the service resolves its own /ws/2/ paths against the bare server.
    return address(settings, SettingsKeys::MusicBrainzServer, DefaultMusicBrainzServer, "");
}

QUrl coverArt(SettingsFile& settings)
{
    return address(settings, SettingsKeys::CoverArtServer, DefaultCoverArtServer, "");
}

QString musicCache(const ProgramFolder& folder)
{
    return folder.file(QStringLiteral("MusicCache"));
}

std::unique_ptr<MusicBrainzService> musicService(SettingsFile& settings, const ProgramFolder& folder)
{
    auto service = std::make_unique<MusicBrainzService>(musicBrainz(settings), coverArt(settings), musicCache(folder));
    bool number = false;
    // Only a whole number from 1 to 3600 is accepted: "45" gives 45,000 ms. Values such as "0",
    // "abc" or "7200" leave the Download's own timeout in place.
    const int seconds = settings.read(SettingsKeys::LookupTimeout).trimmed().toInt(&number);
    if (number && seconds > 0 && seconds <= 3600)
        service->setIdleTimeout(seconds * 1000);
    return service;
}

} // namespace tessaly::OnlineServers

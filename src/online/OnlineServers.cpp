#include "online/OnlineServers.h"

#include "base/ProgramFolder.h"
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

} // namespace tessaly::OnlineServers

#include "online/OnlineServers.h"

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

} // namespace tessaly::OnlineServers

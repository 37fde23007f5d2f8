/*
 * Opens web addresses in the desktop's browser, passing on only valid http and https ones, and
 * builds the message shown when the product's site, read from Version, cannot be opened.
 */
#include "app/MHyperJump.h"

#include "app/Version.h"

#include <QDesktopServices>
#include <QUrl>

namespace tessaly::MHyperJump {

bool Jump(const QString& address)
{
    // Strict parsing makes a malformed address invalid rather than corrected.
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return false;
    return QDesktopServices::openUrl(url);
}

QString websiteFailureText()
{
    const QUrl url(QString::fromLatin1(Version::WebAddress));
    return QStringLiteral("Problem Connecting to Internet \nPlease Visit ") + url.host() + url.path() +
           QStringLiteral(" to Purchase");
}

bool visitWebsite()
{
    return Jump(QString::fromLatin1(Version::WebAddress));
}

} // namespace tessaly::MHyperJump

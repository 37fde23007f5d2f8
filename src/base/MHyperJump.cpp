/*
 * Builds the text shown when the product's site cannot be reached, and opens checked web addresses
 * by starting an external opener program. open refuses anything but valid http or https, starts a
 * QProcess with the address, and ties its finished and errorOccurred signals to context so failed
 * is reported on context's thread. visitWebsite hands the built-in address to open.
 */
#include "base/MHyperJump.h"

#include "base/Version.h"

#include <QProcess>
#include <QUrl>

namespace tessaly::MHyperJump {

QString websiteFailureText()
{
    const QUrl url(QString::fromLatin1(Version::WebAddress));
    // Host plus path leaves out the scheme, so the message shows a short address.
    return QStringLiteral("Problem Connecting to Internet \nPlease Visit ") + url.host() + url.path() +
           QStringLiteral(" to Purchase");
}

bool open(QObject* context, const QString& address, const std::function<void()>& failed, const QString& opener)
{
    // StrictMode makes a malformed address invalid instead of repairing it, so it returns false
    // before any process starts.
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return false;
    // Not parented: the browser the opener starts must outlive a window closed meanwhile.
    auto* process = new QProcess;
    QObject::connect(process, &QProcess::finished, context, [process, failed](int code, QProcess::ExitStatus how) {
        if (how != QProcess::NormalExit || code != 0)
            failed();
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, context, [process, failed](QProcess::ProcessError error) {
        // Crashes and other errors also end in finished, which reports them already; FailedToStart
        // brings no finished, so only it is handled here.
        if (error != QProcess::FailedToStart)
            return;
        failed();
        process->deleteLater();
    });
    process->start(opener, {url.toString(QUrl::FullyEncoded)});
    // True only means the opener was started; a browser that fails to open is reported later
    // through failed.
    return true;
}

void visitWebsite(QObject* context, const std::function<void()>& failed, const QString& opener)
{
    open(context, QString::fromLatin1(Version::WebAddress), failed, opener);
}

} // namespace tessaly::MHyperJump

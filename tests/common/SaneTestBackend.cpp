/*
 * Writes SANE configuration files into a test's temporary folder and points SANE_CONFIG_DIR at it.
 * It either loads the test backend with the given options or loads no backend of its own.
 */
#include "SaneTestBackend.h"

#include <QFile>
#include <QTemporaryDir>

namespace tessaly::test {

namespace {

void writeFile(const QString& path, const QStringList& lines)
{
    QFile file(path);
    // A configuration that cannot be written stops the whole run at once.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    // Every line ends in a newline; an empty list writes one newline alone, an empty dll.conf.
    file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

void point(const QTemporaryDir& folder)
{
    qputenv("SANE_CONFIG_DIR", (folder.path() + QLatin1Char(':')).toLocal8Bit());
}

} // namespace

void useSaneTestBackend(const QTemporaryDir& folder, const QStringList& testOptions)
{
    writeFile(folder.filePath(QStringLiteral("dll.conf")), {QStringLiteral("test")});
    writeFile(folder.filePath(QStringLiteral("test.conf")), testOptions);
    point(folder);
}

void useSaneWithoutDevices(const QTemporaryDir& folder)
{
    // No backend of our own; the system folders' network backends search and find nothing here.
    writeFile(folder.filePath(QStringLiteral("dll.conf")), {});
    point(folder);
}

} // namespace tessaly::test

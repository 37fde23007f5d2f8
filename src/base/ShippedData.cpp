/*
 * Locates the read-only files shipped with the program and copies them into the program folder
 * when they are absent. folder is worked out again on every call, path joins a name onto it, and
 * copyIfMissing uses both.
 */
#include "base/ShippedData.h"

#include "base/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tessaly::ShippedData {

QString folder()
{
    const QString env = qEnvironmentVariable("TESSALY_DATA_DIR");
    if (!env.isEmpty())
        return QDir(env).absolutePath();
    // applicationDirPath needs an application object; without one the installed location is
    // skipped.
    if (QCoreApplication::instance()) {
        const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/tessaly");
        // The installed folder is used only if it exists; otherwise the compiled-in source data
        // folder is returned.
        if (QFileInfo(installed).isDir())
            return QDir::cleanPath(installed);
    }
    return QStringLiteral(TESSALY_SOURCE_DATA_DIR);
}

QString path(const QString& name)
{
    return folder() + QLatin1Char('/') + name;
}

bool copyIfMissing(const ProgramFolder& programFolder, const QString& name)
{
    const QString target = programFolder.file(name);
    const QString source = path(name);
    // An existing target is never overwritten, and a missing source counts as success.
    if (QFileInfo::exists(target) || !QFileInfo::exists(source))
        return true;
    // The program folder must already exist, for example through ensureExists, or the copy fails.
    return QFile::copy(source, target);
}

} // namespace tessaly::ShippedData

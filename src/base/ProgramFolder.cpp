/*
 * Picks the writable program folder, normalizes its path, and builds and creates paths inside it
 * by joining names with '/'.
 */
#include "base/ProgramFolder.h"

#include <QDir>
#include <QStandardPaths>

namespace tessaly {

// cleanPath drops redundant separators and a trailing slash, so file() does not produce a doubled
// slash.
ProgramFolder::ProgramFolder(QString path)
    : m_path(QDir::cleanPath(std::move(path)))
{
}

QString ProgramFolder::choose(const QString& homeOption)
{
    // Each explicit choice is made absolute against the current working directory.
    if (!homeOption.isEmpty())
        return QDir(homeOption).absolutePath();
    const QString env = qEnvironmentVariable("TESSALY_HOME");
    if (!env.isEmpty())
        return QDir(env).absolutePath();
    QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    // An unset or empty XDG_DATA_HOME falls back to the usual default under home.
    if (xdg.isEmpty())
        xdg = QDir::homePath() + QStringLiteral("/.local/share");
    return xdg + QStringLiteral("/Tessaly");
}

QString ProgramFolder::file(const QString& name) const
{
    return m_path + QLatin1Char('/') + name;
}

bool ProgramFolder::ensureExists() const
{
    // mkpath also creates missing parents and returns true when the folder already exists.
    return QDir().mkpath(m_path);
}

bool ProgramFolder::makeSubfolder(const QString& name) const
{
    return QDir().mkpath(file(name));
}

} // namespace tessaly

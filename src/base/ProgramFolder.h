#pragma once

#include <QString>

namespace tessaly {

// The one writable folder that holds Settings.ini, Language.dll, Templates and downloads.
class ProgramFolder {
public:
    explicit ProgramFolder(QString path);

    // --home DIR beats $TESSALY_HOME beats $XDG_DATA_HOME/Tessaly (~/.local/share/Tessaly).
    static QString choose(const QString& homeOption);

    const QString& path() const { return m_path; }
    // Path of a file in the folder; the material joins folder and name with "\".
    QString file(const QString& name) const;
    QString settingsFile() const { return file(QStringLiteral("Settings.ini")); }

    // Creates the folder itself; false when it cannot be created.
    bool ensureExists() const;
    // Creates a subfolder; an existing one is no error.
    bool makeSubfolder(const QString& name) const;

private:
    QString m_path;
};

} // namespace tessaly

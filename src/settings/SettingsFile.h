#pragma once

#include "settings/CDS_CIni.h"

#include <QString>

namespace tessaly {

// Section "SETTINGS" of Settings.ini. Nothing is cached: every read goes to the file, so a
// value written by a menu applies to the very next reader. Virtual, so a test can watch the
// order of reads and writes.
class SettingsFile {
public:
    explicit SettingsFile(QString path);
    virtual ~SettingsFile() = default;

    // The key's value, empty when the file, the key or its value is missing.
    virtual QString read(const QString& key);
    // False when the file cannot be written; callers go on with the new state for the session.
    virtual bool write(const QString& key, const QString& value);

    const QString& path() const { return m_path; }

private:
    QString m_path;
    CDS_CIni m_ini;
};

} // namespace tessaly

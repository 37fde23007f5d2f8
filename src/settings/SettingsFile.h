#pragma once

#include "settings/CDS_CIni.h"

#include <QString>

namespace tessaly {

// Section "SETTINGS" of Settings.ini. Nothing is cached: every read goes to the file, so a
// value written by a menu applies to the very next reader. A value the file could not take is
// held for the rest of the run instead, for every reader of the same file, so the program goes on
// with the user's choices. Virtual,
// so a test can watch the order of reads and writes.
class SettingsFile {
public:
    explicit SettingsFile(QString path);
    virtual ~SettingsFile() = default;

    // The key's value, empty when the file, the key or its value is missing.
    virtual QString read(const QString& key);
    // False when the file cannot be written; the value is then held for this run.
    virtual bool write(const QString& key, const QString& value);
    // Adds to a whole-number counter as one step that no other writer comes between. A value that
    // is not a whole number counts as empty; the sum stops at the largest value instead of
    // overflowing. False when the file could not take the new count.
    virtual bool addToCount(const QString& key, qint64 amount);
    // The count after adding amount to a stored text, by the rule above.
    static qint64 countAfter(const QString& stored, qint64 amount);

    // Why the file cannot be saved ("" while every write succeeded): names the file and the reason.
    const QString& unsavedReason() const { return m_unsavedReason; }
    // True once, the first time after a write failed, so the program says it once.
    bool takeUnsavedNotice();

    const QString& path() const { return m_path; }

private:
    void noteFailure();

    QString m_path;
    CDS_CIni m_ini;
    QString m_unsavedReason;
    bool m_noticeTaken = false;
};

} // namespace tessaly

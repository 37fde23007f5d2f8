/*
 * Reads and writes the SETTINGS section of one INI path through CDS_CIni. A single HeldValues
 * store for the whole process keeps, by path and key, each value a write could not store. read()
 * returns a held value before the file's, and a later successful write or count releases it. The
 * first failure's reason is kept for unsavedReason() and takeUnsavedNotice().
 */
#include "settings/SettingsFile.h"

#include <QHash>
#include <QMutex>

#include <limits>
#include <optional>

namespace tessaly {

namespace {

const QString Section = QStringLiteral("SETTINGS");

// Values a file could not take, by file: every reader of the file in this run sees them, not only
// the one that tried to write, so a language chosen in a read-only folder reaches every window.
class HeldValues {
public:
    std::optional<QString> value(const QString& path, const QString& key)
    {
        // The lock guards the one map that every SettingsFile in the process shares.
        const QMutexLocker lock(&m_mutex);
        const auto file = m_values.constFind(path);
        if (file == m_values.cend())
            return std::nullopt;
        const auto held = file->constFind(key);
        return held == file->cend() ? std::nullopt : std::optional(*held);
    }
    void hold(const QString& path, const QString& key, const QString& value)
    {
        const QMutexLocker lock(&m_mutex);
        m_values[path].insert(key, value);
    }
    void release(const QString& path, const QString& key)
    {
        const QMutexLocker lock(&m_mutex);
        if (const auto file = m_values.find(path); file != m_values.end())
            file->remove(key);
    }

private:
    QMutex m_mutex;
    QHash<QString, QHash<QString, QString>> m_values;
};

HeldValues& held()
{
    // A function-local static, so every SettingsFile of the run uses the same store.
    static HeldValues values;
    return values;
}

} // namespace

SettingsFile::SettingsFile(QString path)
    : m_path(std::move(path))
{
}

QString SettingsFile::read(const QString& key)
{
    if (const std::optional<QString> value = held().value(m_path, key))
        return *value;
    m_ini.setFilename(m_path);
    QString value;
    m_ini.ReadValue(Section, key, value);
    return value;
}

bool SettingsFile::write(const QString& key, const QString& value)
{
    m_ini.setFilename(m_path);
    // A success releases any held value, so the file is read again. A failure holds the value, so
    // later reads still return the user's choice.
    if (m_ini.WriteValue(Section, key, value)) {
        held().release(m_path, key);
        return true;
    }
    held().hold(m_path, key, value);
    noteFailure();
    return false;
}

qint64 SettingsFile::countAfter(const QString& stored, qint64 amount)
{
    bool whole = false;
    // " 12 " with amount 3 gives 15. An empty text or "abc" counts as 0, and a sum past the
    // largest qint64 gives that largest value.
    qint64 old = stored.trimmed().toLongLong(&whole);
    if (!whole)
        old = 0;
    qint64 sum = 0;
    return __builtin_add_overflow(old, amount, &sum) ? std::numeric_limits<qint64>::max() : sum;
}

bool SettingsFile::addToCount(const QString& key, qint64 amount)
{
    m_ini.setFilename(m_path);
    const bool saved = m_ini.ChangeValue(Section, key, [&](const QString& stored) {
        // A held count takes precedence over the stored one, so counting goes on from the value
        // held after an earlier failure.
        return QString::number(countAfter(held().value(m_path, key).value_or(stored), amount));
    });
    if (saved) {
        held().release(m_path, key);
        return true;
    }
    // When saving fails, the new count is built from read(), which returns the held value if there
    // is one, and is then held.
    held().hold(m_path, key, QString::number(countAfter(read(key), amount)));
    noteFailure();
    return false;
}

bool SettingsFile::takeUnsavedNotice()
{
    // True only once for each SettingsFile object, and only after a write has failed.
    if (m_unsavedReason.isEmpty() || m_noticeTaken)
        return false;
    m_noticeTaken = true;
    return true;
}

void SettingsFile::noteFailure()
{
    // Only the first failure's reason is kept. Later failures leave it as it is.
    if (m_unsavedReason.isEmpty())
        m_unsavedReason = QStringLiteral("Settings cannot be saved: ") + m_path + QStringLiteral(": ") +
                          m_ini.LastErrorDescription();
}

} // namespace tessaly

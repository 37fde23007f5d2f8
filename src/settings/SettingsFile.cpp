#include "settings/SettingsFile.h"

#include <limits>

namespace tessaly {

namespace {
const QString Section = QStringLiteral("SETTINGS");
}

SettingsFile::SettingsFile(QString path)
    : m_path(std::move(path))
{
}

QString SettingsFile::read(const QString& key)
{
    if (const auto held = m_held.constFind(key); held != m_held.cend())
        return *held;
    m_ini.setFilename(m_path);
    QString value;
    m_ini.ReadValue(Section, key, value);
    return value;
}

bool SettingsFile::write(const QString& key, const QString& value)
{
    m_ini.setFilename(m_path);
    if (m_ini.WriteValue(Section, key, value)) {
        m_held.remove(key);
        return true;
    }
    m_held.insert(key, value);
    noteFailure();
    return false;
}

qint64 SettingsFile::countAfter(const QString& stored, qint64 amount)
{
    bool whole = false;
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
        return QString::number(countAfter(m_held.value(key, stored), amount));
    });
    if (saved) {
        m_held.remove(key);
        return true;
    }
    m_held.insert(key, QString::number(countAfter(read(key), amount)));
    noteFailure();
    return false;
}

bool SettingsFile::takeUnsavedNotice()
{
    if (m_unsavedReason.isEmpty() || m_noticeTaken)
        return false;
    m_noticeTaken = true;
    return true;
}

void SettingsFile::noteFailure()
{
    if (m_unsavedReason.isEmpty())
        m_unsavedReason = QStringLiteral("Settings cannot be saved: ") + m_path + QStringLiteral(": ") +
                          m_ini.LastErrorDescription();
}

} // namespace tessaly

#include "settings/SettingsFile.h"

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
    m_ini.setFilename(m_path);
    QString value;
    m_ini.ReadValue(Section, key, value);
    return value;
}

bool SettingsFile::write(const QString& key, const QString& value)
{
    m_ini.setFilename(m_path);
    return m_ini.WriteValue(Section, key, value);
}

} // namespace tessaly

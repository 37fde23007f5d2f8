/*
 * Stands in for a SettingsFile with a hash instead of a file, so a test can preset keys and then
 * check which keys the code read and which key=value pairs it wrote.
 */
#pragma once

#include "settings/SettingsFile.h"

#include <QHash>
#include <QStringList>

namespace tessaly::test {

// Settings.ini held in memory, with the keys read and written in order.
struct RecordingSettings : SettingsFile {
    QHash<QString, QString> values;
    QStringList reads;
    QStringList writes;

    explicit RecordingSettings(QHash<QString, QString> initial = {})
        : SettingsFile(QString())
        , values(std::move(initial))
    {
    }
    QString read(const QString& key) override
    {
        reads << key;
        return values.value(key);
    }
    bool write(const QString& key, const QString& value) override
    {
        writes << key + QLatin1Char('=') + value;
        values[key] = value;
        return true;
    }
    // Goes through read() and write(), so a count change shows in both logs: the key among reads,
    // "key=new total" among writes.
    bool addToCount(const QString& key, qint64 amount) override
    {
        return write(key, QString::number(countAfter(read(key), amount)));
    }
};

} // namespace tessaly::test

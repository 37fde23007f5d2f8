#pragma once

#include "settings/CDS_CIni.h"

#include <QList>
#include <QString>

namespace tessaly {

// The cover files opened or saved last, most recent first: section [RecentCovers] of Settings.ini,
// keys File1 to File8. Each value is a file URL ("file:///home/me/My%20Cover.tessaly"), so a name in
// any script survives the file's Windows-1252; a path whose URL is longer than a value holds is not
// kept.
class RecentCovers {
public:
    static constexpr int Most = 8;
    static inline const QString Section = QStringLiteral("RecentCovers");

    struct Entry {
        QString path;
        bool exists; // a file on a drive not mounted now comes back when the drive does
    };

    explicit RecentCovers(const QString& settingsPath);

    // The files kept, most recent first.
    QList<Entry> entries();
    // Puts the file first, once; the oldest beyond Most goes. False when Settings.ini cannot be written.
    bool add(const QString& path);

private:
    CDS_CIni m_ini;
};

} // namespace tessaly

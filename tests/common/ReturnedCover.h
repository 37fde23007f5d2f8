#pragma once

#include "document/CoverDocument.h"
#include "document/CoverSlots.h"
#include "document/StatusLine.h"
#include "settings/SettingsFile.h"

#include <QString>

namespace tessaly::test {

// The cover of a main window that an import window returns to, with what its slots need.
struct ReturnedCover {
    explicit ReturnedCover(const QString& settingsFile)
        : settings(settingsFile)
    {
    }
    CoverDocument document;
    StatusLine status;
    SettingsFile settings;
    CoverSlots target{document, status, settings};
};

} // namespace tessaly::test

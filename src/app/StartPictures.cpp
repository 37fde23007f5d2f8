#include "app/StartPictures.h"

#include "document/CoverSlots.h"
#include "document/StatusLine.h"
#include "base/StatusText.h"

#include <QFileInfo>

namespace tessaly {

void StartPictures::open(CoverDocument& document, StatusLine& status, SettingsFile& settings, const QStringList& files)
{
    CoverSlots loader(document, status, settings);
    QString failure;
    for (int slot = 1; slot <= 2 && slot <= files.size(); ++slot) {
        // A relative name means the folder the program was started from; the status names it in full.
        const QString path = QFileInfo(files.at(slot - 1)).absoluteFilePath();
        if (!loader.openFile(slot, path) && failure.isEmpty())
            failure = status.text();
    }
    if (!failure.isEmpty())
        status.setText(failure);
    else if (files.size() > 2)
        status.setText(
            StatusText::status(QStringLiteral("Two Slots Only, Not Opened: ") + files.mid(2).join(QStringLiteral(", "))));
}

} // namespace tessaly

#pragma once

#include "catalogue/CoverLayout.h"
#include "text/TextItem.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace tessaly {

class CoverDocument;
struct CoverType;

// A whole cover in one file, to print again without the template folder: a zip holding the
// manifest (CoverManifest) and the slots' pictures. A value between a CoverDocument and the file:
// a file is read and checked whole before any document is touched.
class CoverFile {
public:
    static inline const QString Extension = QStringLiteral(".tessaly");
    static inline const QString MimeType = QStringLiteral("application/x-tessaly-cover");
    // The notice of what a file from a newer version held that this one left out; %1 lists the keys.
    static inline const QString LeftOutText =
        QStringLiteral("This cover file is from a newer version of Tessaly. Left out, as this version does not "
                       "know them (saving here drops them): %1");

    struct Slot {
        QImage picture;     // null for an empty slot
        QByteArray source;  // the file the picture was opened from, unchanged; empty otherwise
        bool opened = false;
        bool framed = false;
        QString infoLine;
        QString caption;
        std::vector<TextItem> texts;
    };

    const CoverType* type = nullptr;
    QString templateName; // empty while the cover type's own layout holds
    int slotCount = 2;
    CoverLayout layout;
    std::array<Slot, 2> slotValues;
    // Keys of the file this version does not know ("slots[1].texts[0].glow"); a newer version wrote them.
    QStringList leftOut;

    // Slot 1 or 2.
    Slot& slot(int number) { return slotValues.at(size_t(number - 1)); }
    const Slot& slot(int number) const { return slotValues.at(size_t(number - 1)); }

    // The document's cover as it stands. Throws RuntimeError 380 before the first cover type.
    static CoverFile of(const CoverDocument& document);
    // Replaces the document's whole cover: type, template, layout with its typed sizes, pictures, texts.
    void applyTo(CoverDocument& document) const;

    // Writes the file whole or not at all: an existing file stays as it was when anything fails.
    // Throws RuntimeError (76 for a missing folder, 75 for a file that cannot be written).
    void save(const QString& path) const;
    // Reads and checks everything. Throws RuntimeError: 53 and 75 as for any file, 321 for a file
    // that is no cover file or is damaged, 481 for a damaged picture; the description says what.
    static CoverFile load(const QString& path);

    // The notice of leftOut for the status line, "" when nothing was left out; `text` holds %1.
    QString leftOutNotice(const QString& text = LeftOutText) const;
    // The name ends in the cover file ending (any case).
    static bool isCoverFileName(const QString& path);
};

} // namespace tessaly

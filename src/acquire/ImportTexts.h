#pragma once

#include "catalogue/CoverFamily.h"
#include "settings/TextReader.h"

#include <QString>

#include <functional>

namespace tessaly {

// The texts of the import window, read from the language file at the moment they are needed.
// Without a language chosen the window keeps its design captions and does no further step of
// an operation that needs a text.
class ImportTexts {
public:
    ImportTexts(std::function<bool()> hasLanguage, TextReader read);

    bool hasLanguage() const { return m_hasLanguage(); }
    // The language file's text, or the English one when the file does not have the key.
    QString text(const QString& key) const;

    // "2 : Devices Found"
    QString deviceCount(int drives) const;
    // "Found : 12 Images"
    QString pictureCount(int pictures) const;
    QString noDriveMessage() const;
    // "Import As DVD Front" / "Import As CD Back" / "Import As DVD Inlay"
    QString frontCaption(CoverFamily family) const;
    QString backCaption(CoverFamily family) const;

private:
    QString importAs(CoverFamily family) const;

    std::function<bool()> m_hasLanguage;
    TextReader m_read;
};

} // namespace tessaly

#pragma once

#include "settings/TextReader.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tessaly {

class SettingsFile;

// One text that the language sets on a main-window control, found by its objectName.
struct ControlText {
    enum Kind { Caption, ToolTip };
    QString objectName;
    Kind kind = Caption;
    QString text;
    // An empty text brings back the control's designed text: a language file older than the
    // entry has no key for it.
    bool designWhenEmpty = false;

    bool operator==(const ControlText&) const = default;
};

// Which texts the main window takes from the language file and how the keys are joined into them.
namespace MainWindowTexts {

// The Lang values of the five language entries, which are also the entries' objectNames.
const QStringList& languages();

// Lang for the main window: an empty value becomes "English", written back for every later reader.
QString languageInUse(SettingsFile& settings);

// The main window's texts in the reader's language, in the order the keys are read. Empty when the
// language has no "Inspect" text (no file, no section): the window then keeps the texts it shows.
// A missing key gives an empty text, and a joined text loses that piece.
QList<ControlText> compose(const TextReader& text);

} // namespace MainWindowTexts

} // namespace tessaly

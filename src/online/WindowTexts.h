#pragma once

#include <QString>

#include <functional>

namespace tessaly {

class ProgramFolder;
class SettingsFile;

// A window's texts by key; an empty text means the window keeps its design caption.
using TextReader = std::function<QString(const QString& key)>;

namespace WindowTexts {

// The text of a key in the language that Lang names, read at the moment it is asked for.
TextReader fromLanguageFile(SettingsFile& settings, const ProgramFolder& folder);

// The reader's text, or the design caption when it has none.
QString orDefault(const TextReader& texts, const QString& key, const QString& design);

} // namespace WindowTexts

} // namespace tessaly

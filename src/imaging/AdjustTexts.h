#pragma once

#include <QString>

#include <functional>

namespace tessaly {

class ProgramFolder;
class SettingsFile;

// The texts the adjust dialog reads by key: `Lang` first, then the key from that section of
// Language.dll, empty when missing. Without a language file the design captions stand in.
namespace AdjustTexts {

using Reader = std::function<QString(const QString& key)>;

QString designText(const QString& key);
Reader fromFiles(SettingsFile& settings, const ProgramFolder& folder);

} // namespace AdjustTexts

} // namespace tessaly

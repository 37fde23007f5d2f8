#pragma once

#include "settings/TextReader.h"

#include <QString>

namespace tessaly {

namespace WindowTexts {

// The reader's text, or the design caption when it has none (or there is no reader).
QString orDefault(const TextReader& texts, const QString& key, const QString& design);

} // namespace WindowTexts

} // namespace tessaly

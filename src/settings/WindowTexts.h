#pragma once

#include <QString>

#include <functional>

namespace tessaly {

// A window's texts by key; an empty text means the window keeps its design caption.
using TextReader = std::function<QString(const QString& key)>;

namespace WindowTexts {

// The reader's text, or the design caption when it has none.
QString orDefault(const TextReader& texts, const QString& key, const QString& design);

} // namespace WindowTexts

} // namespace tessaly

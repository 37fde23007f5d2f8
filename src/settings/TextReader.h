#pragma once

#include <QString>

#include <functional>

namespace tessaly {

// One interface text of a language by its Language.dll key; an empty text where the language has
// none. Where a reader is optional, an empty function stands for no language chosen.
using TextReader = std::function<QString(const QString& key)>;

} // namespace tessaly

#pragma once

#include "settings/TextReader.h"

class QWidget;

namespace tessaly {

// Controls that carry their Language.dll key and English text, so a window can be put into
// another language at any time by one call over its children.
namespace WordedControls {

template <typename Control>
Control* named(Control* control, const char* name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

void setKey(QWidget* control, const char* key, const char* english);

template <typename Control>
Control* worded(Control* control, const char* key, const char* english)
{
    setKey(control, key, english);
    return control;
}

// Every worded label and button under the window, in the reader's language.
void apply(QWidget* window, const TextReader& texts);

} // namespace WordedControls
} // namespace tessaly

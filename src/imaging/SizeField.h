#pragma once

#include <QString>

namespace tessaly {

// The rule of the edit size boxes: centimetres typed as digits with at most one decimal point.
// Typed and pasted text alike must leave a box in this form, so a pasted "abc" never reaches the
// layout to fail at printing.
namespace SizeField {

bool acceptable(const QString& text);

} // namespace SizeField

} // namespace tessaly

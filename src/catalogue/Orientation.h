#pragma once

namespace tessaly {

// How the A4 sheet of a layout lies; the values are the printer's and the template files' codes.
enum class Orientation {
    Portrait = 1,
    Landscape = 2,
};

} // namespace tessaly

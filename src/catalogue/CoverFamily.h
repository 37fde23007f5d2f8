#pragma once

namespace tessaly {

// The kind of case a cover type is for; it names the slots and decides the spine guide.
enum class CoverFamily {
    CD,
    DVD,
};

} // namespace tessaly

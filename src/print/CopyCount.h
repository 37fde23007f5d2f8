#pragma once

#include <QString>

#include <optional>

namespace tessaly {

// The number of copies as the copies box and the command line take it: at most three digits.
class CopyCount {
public:
    // No copies asked for: printing makes one and shows that in the copies box.
    static constexpr int Unset = 0;

    // The copies a text asks for; Unset for an empty text or one of zeros only ("0", "00", "000").
    // None for anything but up to three digits.
    static std::optional<int> fromText(const QString& text);
};

} // namespace tessaly

#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tessaly {

// What the parent sends on standard input once it wants the scan: the device name, then pairs
// of name and value, each NUL-terminated, ended by an empty name. The program starts before
// that, so its start-up and SANE's initialisation are done by the time the user asks to scan.
class SettingsInput {
public:
    using Settings = std::vector<std::pair<std::string, std::string>>;

    // False when the input ends or a stop comes before the closing empty name: no scan wanted.
    static bool read(int descriptor, std::string& device, Settings& settings);
};

} // namespace tessaly

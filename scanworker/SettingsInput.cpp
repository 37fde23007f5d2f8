/*
 * Reads NUL-terminated fields from the descriptor: the device name, then name and value pairs,
 * ended by an empty name. End of input, a read error or an empty device field returns false.
 */
#include "SettingsInput.h"

#include "StopSignal.h"

#include <cerrno>

#include <unistd.h>

namespace tessaly {

bool SettingsInput::read(int descriptor, std::string& device, Settings& settings)
{
    std::vector<std::string> fields;
    std::string field;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        // A read interrupted by a signal is retried unless a stop was requested.
        if (got < 0 && errno == EINTR && !StopSignal::requested())
            continue;
        if (got <= 0)
            return false;
        for (ssize_t i = 0; i < got; ++i) {
            if (buffer[i] != '\0') {
                field += buffer[i];
                continue;
            }
            if (field.empty() && fields.empty())
                return false;
            // An empty name ends the list; a value may be empty.
            if (field.empty() && fields.size() % 2 == 1) {
                device = fields[0];
                for (std::size_t f = 1; f + 1 < fields.size(); f += 2)
                    settings.emplace_back(fields[f], fields[f + 1]);
                return true;
            }
            fields.push_back(std::move(field));
            field.clear();
        }
    }
}

} // namespace tessaly

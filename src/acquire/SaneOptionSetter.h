#pragma once

// Free of Qt: the scanning program replays settings with it too.

#include <sane/sane.h>

#include <string>

namespace tessaly {

// Sets options of an open SANE device by name from their text form: "true"/"false", a
// number in C notation, or a text. The form is the one settings are recorded in, so the
// scanning program can replay them on its own opening of the device.
class SaneOptionSetter {
public:
    enum class Result { Done, Unknown, ReadOnly, WrongKind, Refused };

    explicit SaneOptionSetter(SANE_Handle handle)
        : m_handle(handle)
    {
    }

    // The active option of that name, or nullptr; index receives its number.
    const SANE_Option_Descriptor* find(const char* name, SANE_Int* index) const;

    // Refused carries the device's status in status().
    Result set(const char* name, const std::string& text);
    SANE_Status status() const { return m_status; }

    // The text form of a number that reads back to the same double.
    static std::string numberText(double value);

private:
    SANE_Handle m_handle;
    SANE_Status m_status = SANE_STATUS_GOOD;
};

} // namespace tessaly

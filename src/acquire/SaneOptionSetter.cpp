/*
 * Looks up options by name among the device's active descriptors. It parses a value from its text
 * form into a buffer as large as the option and hands that buffer to sane_control_option. The
 * setter keeps only the handle and the last status, so SaneScanner builds one per call and replays
 * recorded settings through one after reopening.
 */
#include "acquire/SaneOptionSetter.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

namespace tessaly {

const SANE_Option_Descriptor* SaneOptionSetter::find(const char* name, SANE_Int* index) const
{
    if (!m_handle)
        return nullptr;
    // SANE's option 0 is the option count, so the search starts at 1 and stops when the backend
    // gives no descriptor; an inactive option with the name is passed over.
    for (SANE_Int i = 1;; ++i) {
        const SANE_Option_Descriptor* d = sane_get_option_descriptor(m_handle, i);
        if (!d)
            return nullptr;
        if (d->name && std::strcmp(d->name, name) == 0 && SANE_OPTION_IS_ACTIVE(d->cap)) {
            *index = i;
            return d;
        }
    }
}

SaneOptionSetter::Result SaneOptionSetter::set(const char* name, const std::string& text)
{
    SANE_Int index = 0;
    const SANE_Option_Descriptor* d = find(name, &index);
    if (!d)
        return Result::Unknown;
    if (!SANE_OPTION_IS_SETTABLE(d->cap))
        return Result::ReadOnly;
    // The device reads the whole of the option's size: an array option gets the value in
    // every element rather than one word and whatever follows it.
    std::vector<SANE_Word> words(std::max<std::size_t>(1, std::size_t(d->size) / sizeof(SANE_Word)));
    std::string bytes;
    void* value = words.data();
    switch (d->type) {
    case SANE_TYPE_BOOL:
        if (text != "true" && text != "false")
            return Result::WrongKind;
        words.assign(words.size(), text == "true" ? SANE_TRUE : SANE_FALSE);
        break;
    case SANE_TYPE_INT:
    case SANE_TYPE_FIXED: {
        double number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number))
            return Result::WrongKind;
        // Every number is read as a double first: an INT option rounds, so "2.6" becomes 3, while
        // a FIXED option keeps the fraction through SANE_FIX.
        words.assign(words.size(), d->type == SANE_TYPE_FIXED ? SANE_FIX(number) : SANE_Word(std::lround(number)));
        break;
    }
    case SANE_TYPE_STRING:
        bytes = text;
        // The buffer is at least the option's size and always ends in a zero, even when the text
        // is longer than the option.
        bytes.resize(std::max<std::size_t>(std::size_t(d->size), text.size() + 1), '\0');
        value = bytes.data();
        break;
    default: return Result::WrongKind;
    }
    m_status = sane_control_option(m_handle, index, SANE_ACTION_SET_VALUE, value, nullptr);
    return m_status == SANE_STATUS_GOOD ? Result::Done : Result::Refused;
}

std::string SaneOptionSetter::numberText(double value)
{
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::string("0");
}

} // namespace tessaly

#pragma once

#include <sane/sane.h>

#include <string>
#include <utility>
#include <vector>

namespace tessaly {

class StreamWriter;

// One scan of one device, start to end, streamed to the parent: initialises SANE, opens the
// device, replays the parent's settings in the order they were made, and sends every frame
// (three for a three-pass scan) as sane_read gives it.
class ScanSession {
public:
    using Settings = std::vector<std::pair<std::string, std::string>>;

    explicit ScanSession(StreamWriter& out)
        : m_out(out)
    {
    }
    ~ScanSession();
    ScanSession(const ScanSession&) = delete;
    ScanSession& operator=(const ScanSession&) = delete;

    // Before the scan is wanted; false when SANE cannot start (the failure is sent).
    bool initialise();
    // The program's exit code: 0 when the scan ended as the stream says (picture, failure
    // or cancel), 1 when it could not be told.
    int run(const char* device, const Settings& settings);

private:
    enum class End { Sent, Lost };
    End open(const char* device, const Settings& settings);
    End scan();
    End fail(SANE_Status status, const std::string& text);

    StreamWriter& m_out;
    bool m_initialised = false;
    SANE_Handle m_handle = nullptr;
};

} // namespace tessaly

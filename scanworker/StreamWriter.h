#pragma once

#include "acquire/ScanStream.h"

#include <sane/sane.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessaly {

// Writes the scan stream's messages to a file descriptor. A write fails when the reader is
// gone or a stop was requested; the scan then ends.
class StreamWriter {
public:
    explicit StreamWriter(int descriptor);

    // Room for one chunk of data, filled by sane_read and sent by sendData without a copy.
    SANE_Byte* dataBuffer() { return m_buffer.data() + sizeof(ScanStream::Header); }
    static constexpr SANE_Int dataCapacity() { return SANE_Int(ScanStream::Chunk); }

    bool sendData(SANE_Int length);
    bool sendFrame(const SANE_Parameters& parameters);
    bool sendFrameEnd();
    bool sendCancelled();
    bool sendFailure(SANE_Status status, const char* text);

private:
    bool send(ScanStream::Tag tag, const void* payload, std::size_t length);
    bool writeAll(const std::uint8_t* data, std::size_t length);

    int m_descriptor;
    std::vector<std::uint8_t> m_buffer;
};

} // namespace tessaly

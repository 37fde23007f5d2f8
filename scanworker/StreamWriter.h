#pragma once

#include "acquire/ScanStream.h"

#include <sane/sane.h>

#include <cstddef>
#include <cstdint>

namespace tessaly {

// Writes the scan stream's messages and fills the slots of memory shared with the parent
// (ScanStream). A write fails when the parent is gone or a stop was requested; the scan then
// ends.
class StreamWriter {
public:
    // `shared` holds ScanStream::Slots chunks; `control` brings the slots handed back.
    StreamWriter(int descriptor, int control, SANE_Byte* shared);

    // The next free slot, once the parent has handed one back; nullptr when it is gone or a
    // stop came while waiting.
    SANE_Byte* nextBuffer();
    static constexpr SANE_Int bufferCapacity() { return SANE_Int(ScanStream::Chunk); }
    // Sends the bytes sane_read put into the buffer nextBuffer gave.
    bool sendData(SANE_Int length);

    bool sendFrame(const SANE_Parameters& parameters);
    bool sendFrameEnd();
    bool sendCancelled();
    bool sendFailure(SANE_Status status, const char* text);

private:
    bool send(ScanStream::Tag tag, const void* payload, std::size_t length);
    bool writeAll(const std::uint8_t* data, std::size_t length);

    int m_descriptor;
    int m_control;
    SANE_Byte* m_shared;
    std::uint32_t m_next = 0;
    std::uint32_t m_inUse = 0;
};

} // namespace tessaly

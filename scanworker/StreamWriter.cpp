/*
 * Sends the scan stream as messages of a header (tag, payload length) followed by the payload,
 * while image bytes travel through a ring of shared-memory slots instead of the pipe. nextBuffer
 * waits for a free slot, the caller fills it, then sendData names that slot and moves the ring on,
 * so the two calls must alternate. Interrupted reads and writes are retried unless a stop was
 * requested; then they fail and the scan ends.
 */
#include "StreamWriter.h"

#include "StopSignal.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <unistd.h>

namespace tessaly {

StreamWriter::StreamWriter(int descriptor, int control, SANE_Byte* shared)
    : m_descriptor(descriptor)
    , m_control(control)
    , m_shared(shared)
{
}

SANE_Byte* StreamWriter::nextBuffer()
{
    // The parent takes slots in the order they were sent and hands each back with one byte.
    while (m_inUse == ScanStream::Slots) {
        // Each byte read frees one slot; at most m_inUse bytes are asked for, so the count cannot
        // drop below zero.
        char handedBack[ScanStream::Slots];
        const ssize_t got = ::read(m_control, handedBack, m_inUse);
        if (got < 0 && errno == EINTR && !StopSignal::requested())
            continue;
        // Zero means the parent closed the control stream; an error, or an interruption after a
        // stop, also gives up.
        if (got <= 0)
            return nullptr;
        m_inUse -= std::uint32_t(got);
    }
    return m_shared + std::size_t(m_next) * ScanStream::Chunk;
}

bool StreamWriter::sendData(SANE_Int length)
{
    const ScanStream::DataSlot data{m_next, std::uint32_t(length)};
    // m_next now points at the slot nextBuffer returns next, wrapping to 0 after the last one.
    m_next = (m_next + 1) % ScanStream::Slots;
    ++m_inUse;
    return send(ScanStream::Tag::Data, &data, sizeof data);
}

bool StreamWriter::sendFrame(const SANE_Parameters& parameters)
{
    return send(ScanStream::Tag::Frame, &parameters, sizeof parameters);
}

bool StreamWriter::sendFrameEnd()
{
    return send(ScanStream::Tag::FrameEnd, nullptr, 0);
}

bool StreamWriter::sendCancelled()
{
    return send(ScanStream::Tag::Cancelled, nullptr, 0);
}

bool StreamWriter::sendFailure(SANE_Status status, const char* text)
{
    const std::int32_t code = status;
    // The text is cut to MaxText bytes and sent without its NUL; the header's length tells where
    // it ends.
    const std::size_t length = std::min<std::size_t>(std::strlen(text), ScanStream::MaxText);
    std::vector<std::uint8_t> payload(sizeof code + length);
    std::memcpy(payload.data(), &code, sizeof code);
    std::memcpy(payload.data() + sizeof code, text, length);
    return send(ScanStream::Tag::Failure, payload.data(), payload.size());
}

bool StreamWriter::send(ScanStream::Tag tag, const void* payload, std::size_t length)
{
    const ScanStream::Header header{std::uint32_t(tag), std::uint32_t(length)};
    const auto* head = reinterpret_cast<const std::uint8_t*>(&header);
    // Header and payload are joined so that writeAll sends them as one run of bytes.
    std::vector<std::uint8_t> message(head, head + sizeof header);
    const auto* body = static_cast<const std::uint8_t*>(payload);
    message.insert(message.end(), body, body + length);
    return writeAll(message.data(), message.size());
}

bool StreamWriter::writeAll(const std::uint8_t* data, std::size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(m_descriptor, data, length);
        if (written < 0 && errno == EINTR && !StopSignal::requested())
            continue;
        if (written <= 0)
            return false;
        data += written;
        length -= std::size_t(written);
    }
    return true;
}

} // namespace tessaly

#include "StreamWriter.h"

#include "StopSignal.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace tessaly {

StreamWriter::StreamWriter(int descriptor)
    : m_descriptor(descriptor)
    , m_buffer(sizeof(ScanStream::Header) + ScanStream::Chunk)
{
}

bool StreamWriter::sendData(SANE_Int length)
{
    const ScanStream::Header header{std::uint32_t(ScanStream::Tag::Data), std::uint32_t(length)};
    std::memcpy(m_buffer.data(), &header, sizeof header);
    return writeAll(m_buffer.data(), sizeof header + std::size_t(length));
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
    const std::size_t length = std::min<std::size_t>(std::strlen(text), ScanStream::MaxText);
    std::vector<std::uint8_t> payload(sizeof code + length);
    std::memcpy(payload.data(), &code, sizeof code);
    std::memcpy(payload.data() + sizeof code, text, length);
    return send(ScanStream::Tag::Failure, payload.data(), payload.size());
}

bool StreamWriter::send(ScanStream::Tag tag, const void* payload, std::size_t length)
{
    std::vector<std::uint8_t> message(sizeof(ScanStream::Header) + length);
    const ScanStream::Header header{std::uint32_t(tag), std::uint32_t(length)};
    std::memcpy(message.data(), &header, sizeof header);
    if (length > 0)
        std::memcpy(message.data() + sizeof header, payload, length);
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

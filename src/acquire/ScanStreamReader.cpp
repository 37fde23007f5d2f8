/*
 * Turns the scanning program's message stream into one picture. Each header is checked against the
 * assembler's frame state, its payload is read whole, and the tag decides what happens: a frame is
 * started, a shared slot's bytes go to the assembler, a frame is closed, or the scan ends. next()
 * turns a stopped read into an empty result, and a stream that ends early into an error naming how
 * the program ended. A completed picture, a device cancel and a failure all call finish() on the
 * worker before returning or throwing.
 */
#include "acquire/ScanStreamReader.h"

#include "acquire/ScanAssembler.h"
#include "acquire/ScanStream.h"
#include "acquire/ScanWorkerProcess.h"
#include "base/RuntimeError.h"

#include <QByteArray>

#include <cstring>

namespace tessaly {

namespace {

RuntimeError workerError(const QString& text)
{
    // Every failure this reader reports uses the DeviceIO error, with the text saying which part
    // failed.
    return {Err::DeviceIO, text};
}

// A message of a known kind, of its kind's length, in its place.
bool wellFormed(const ScanStream::Header& header, bool inFrame)
{
    // Data and FrameEnd are only accepted inside a frame, while Frame is accepted in or out of
    // one. Lengths must match exactly, except for Failure, which holds the status plus at most
    // MaxText bytes of text, so the payload buffer stays small.
    switch (ScanStream::Tag(header.tag)) {
    case ScanStream::Tag::Frame: return header.length == sizeof(SANE_Parameters);
    case ScanStream::Tag::Data: return header.length == sizeof(ScanStream::DataSlot) && inFrame;
    case ScanStream::Tag::FrameEnd: return header.length == 0 && inFrame;
    case ScanStream::Tag::Cancelled: return header.length == 0;
    case ScanStream::Tag::Failure:
        return header.length >= sizeof(std::int32_t) && header.length <= sizeof(std::int32_t) + ScanStream::MaxText;
    }
    // The cast from the raw tag does not check it, so an unknown value reaches here and is
    // refused.
    return false;
}

} // namespace

ScanStreamReader::ScanStreamReader(ScanWorkerProcess& worker, const std::atomic<bool>& cancelled)
    : m_worker(worker)
    , m_cancelled(cancelled)
{
}

bool ScanStreamReader::next(void* into, qsizetype size)
{
    const ScanWorkerProcess::Read read = m_worker.read(into, size, m_cancelled);
    // Ended means the stream closed before the wanted bytes came; finish() reaps the program and
    // returns how it ended, such as an exit code, for the message.
    if (read == ScanWorkerProcess::Read::Ended)
        throw workerError(
            QStringLiteral("The scanning program ended before the scan did (%1)").arg(m_worker.finish()));
    return read == ScanWorkerProcess::Read::Done;
}

std::optional<QImage> ScanStreamReader::read(const Progress& progress)
{
    ScanAssembler assembler;
    QByteArray payload;
    // Built once before the loop and thrown as a copy wherever the stream's contents are unusable.
    const RuntimeError garbage = workerError(QStringLiteral("The scanning program sent data that cannot be read"));
    for (;;) {
        ScanStream::Header header{};
        if (!next(&header, sizeof header))
            return std::nullopt;
        const auto tag = ScanStream::Tag(header.tag);
        // Checked before the payload is sized, so a bad length never reaches resize.
        if (!wellFormed(header, assembler.inFrame()))
            throw garbage;
        payload.resize(header.length);
        if (!next(payload.data(), payload.size()))
            return std::nullopt;
        switch (tag) {
        case ScanStream::Tag::Frame: {
            SANE_Parameters p;
            std::memcpy(&p, payload.constData(), sizeof p);
            // Read as a number first: a type SANE does not define must never be read as its enum.
            SANE_Int type = 0;
            static_assert(sizeof type == sizeof p.format);
            std::memcpy(&type, &p.format, sizeof type);
            // GRAY through BLUE are the frame types SANE defines; anything outside that range is
            // refused before beginFrame sees it.
            if (type < SANE_FRAME_GRAY || type > SANE_FRAME_BLUE)
                throw workerError(QStringLiteral("The scanner sent a frame of unknown type %1").arg(type));
            assembler.beginFrame(p);
            break;
        }
        case ScanStream::Tag::Data: {
            ScanStream::DataSlot data;
            std::memcpy(&data, payload.constData(), sizeof data);
            const uchar* bytes = m_worker.slot(data.slot);
            // slot() gives nullptr for an index of Slots or more, and a length over Chunk would
            // run past the end of the slot.
            if (!bytes || data.length > ScanStream::Chunk)
                throw garbage;
            assembler.take(bytes, data.length);
            // Handed back only after take() has used the bytes, because the program may refill
            // that slot as soon as it gets it back.
            m_worker.release();
            // A zero-length read sends no progress.
            if (progress && data.length > 0)
                progress(assembler.done(), assembler.expected());
            break;
        }
        case ScanStream::Tag::FrameEnd:
            // A cancel may end the frame early with an ordinary end.
            if (m_cancelled)
                return std::nullopt;
            // True means the picture is complete; false keeps reading, so that another Frame
            // message can follow.
            if (assembler.endFrame()) {
                // The device is closed once the program has ended.
                m_worker.finish();
                // A cancel that arrives while the program is ending still wins over the finished
                // picture.
                if (m_cancelled)
                    return std::nullopt;
                return assembler.takePicture();
            }
            break;
        case ScanStream::Tag::Cancelled: m_worker.finish(); return std::nullopt;
        case ScanStream::Tag::Failure: {
            m_worker.finish();
            if (m_cancelled)
                return std::nullopt;
            // The leading status number is skipped; only the text after it becomes the message.
            throw workerError(QString::fromUtf8(payload.constData() + sizeof(std::int32_t),
                                                payload.size() - qsizetype(sizeof(std::int32_t))));
        }
        }
    }
}

} // namespace tessaly

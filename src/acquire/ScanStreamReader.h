#pragma once

#include <QImage>
#include <QtGlobal>

#include <atomic>
#include <functional>
#include <optional>

namespace tessaly {

class ScanWorkerProcess;

// Reads one scan from the scanning program's stream (ScanStream) into a picture: frames built by
// ScanAssembler, each slot handed back once its bytes are taken, and the program's end awaited
// before the picture is given, so the device is closed by then.
class ScanStreamReader {
public:
    // Bytes read against the bytes expected (0 when the device cannot tell, as hand scanners).
    using Progress = std::function<void(qint64 done, qint64 expected)>;

    // cancelled is watched while the stream is waited for.
    ScanStreamReader(ScanWorkerProcess& worker, const std::atomic<bool>& cancelled);

    // The picture (Format_RGB32); empty when cancelled. Throws RuntimeError 57 when the device
    // fails, or the program ends early or sends what cannot be read.
    std::optional<QImage> read(const Progress& progress);

private:
    // False when cancelled; a stream that ends early is a failure.
    bool next(void* into, qsizetype size);

    ScanWorkerProcess& m_worker;
    const std::atomic<bool>& m_cancelled;
};

} // namespace tessaly

#pragma once

#include <QByteArray>
#include <QImage>

#include <sane/sane.h>

#include <memory>
#include <utility>

namespace tessaly {

// Builds the picture (Format_RGB32) of a scan from its frames as the device sends them: one
// colour or grey frame, or three single-channel frames of a three-pass scan.
class ScanAssembler {
public:
    ScanAssembler();
    ~ScanAssembler();
    ScanAssembler(const ScanAssembler&) = delete;
    ScanAssembler& operator=(const ScanAssembler&) = delete;

    // Throws RuntimeError 57 for a layout it cannot read.
    void beginFrame(const SANE_Parameters& parameters);
    void take(const uchar* data, qint64 length);
    // Throws RuntimeError 57 when the frame held no picture. True after the last frame.
    bool endFrame();

    bool inFrame() const { return m_inFrame; }
    // Bytes taken so far, and expected in all (0 when the device cannot tell, as hand scanners).
    qint64 done() const { return m_done; }
    qint64 expected() const { return m_expected; }
    QImage takePicture() { return std::exchange(m_picture, QImage()); }

private:
    class RowWriter;

    SANE_Parameters m_frame{};
    bool m_inFrame = false;
    QImage m_picture;
    // 8-bit colour and grey rows go straight into the picture; other frames are kept whole.
    std::unique_ptr<RowWriter> m_writer;
    QByteArray m_raw;
    qint64 m_done = 0;
    qint64 m_expected = 0;
};

} // namespace tessaly

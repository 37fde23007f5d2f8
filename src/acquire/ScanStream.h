#pragma once

// What the scanning program (scanworker/) writes on its standard output and SaneScanner reads:
// messages of a fixed header and a payload, in the machine's own byte order, since both ends
// run on one machine with one SANE library. Free of Qt: the scanning program does without it.

#include <sane/sane.h>

#include <cstdint>

namespace tessaly::ScanStream {

// Tags that a stray byte stream is unlikely to start with, so garbage is seen as garbage.
enum class Tag : std::uint32_t {
    Frame = 0x5453'4631,     // payload: SANE_Parameters of the frame that follows
    Data = 0x5453'4432,      // payload: bytes of the frame as sane_read gave them
    FrameEnd = 0x5453'4533,  // the frame is complete
    Failure = 0x5453'4634,   // payload: std::int32_t SANE status, then its text (UTF-8)
    Cancelled = 0x5453'4335, // the device ended the scan itself
};

struct Header {
    std::uint32_t tag;
    std::uint32_t length;
};

// The bytes one sane_read may give; also the largest Data payload a reader accepts.
inline constexpr std::uint32_t Chunk = 256 * 1024;
inline constexpr std::uint32_t MaxText = 4096;

// The scanning program's name, looked for where the program's other parts are.
inline constexpr char Program[] = "tessaly-scan";

// Seconds the scanning program gives SANE to end a scan and close the device before it
// ends itself: a backend may hang there on a lock its own cancelled thread left taken.
inline constexpr unsigned WatchdogSeconds = 2;

} // namespace tessaly::ScanStream

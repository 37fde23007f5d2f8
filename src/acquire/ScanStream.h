#pragma once

// What the scanning program (scanworker/) writes on its standard output and SaneScanner reads:
// messages of a fixed header and a payload, in the machine's own byte order, since both ends
// run on one machine with one SANE library. The picture's bytes do not pass through the
// stream: sane_read fills slots of memory both share (descriptor 3 of the program), the stream
// says which, and the parent hands each slot back with one byte on the program's standard
// input once it has taken the bytes. Free of Qt: the scanning program does without it.

#include <sane/sane.h>

#include <cstdint>

namespace tessaly::ScanStream {

// Tags that a stray byte stream is unlikely to start with, so garbage is seen as garbage.
enum class Tag : std::uint32_t {
    Frame = 0x5453'4631,     // payload: SANE_Parameters of the frame that follows
    Data = 0x5453'4432,      // payload: DataSlot, bytes of the frame as sane_read gave them
    FrameEnd = 0x5453'4533,  // the frame is complete
    Failure = 0x5453'4634,   // payload: std::int32_t SANE status, then its text (UTF-8)
    Cancelled = 0x5453'4335, // the device ended the scan itself
};

struct Header {
    std::uint32_t tag;
    std::uint32_t length;
};

struct DataSlot {
    std::uint32_t slot;
    std::uint32_t length;
};

// The bytes one sane_read may give, the size of a slot; enough slots that the program reads on
// while the parent converts.
inline constexpr std::uint32_t Chunk = 256 * 1024;
inline constexpr std::uint32_t Slots = 16;
inline constexpr int SharedDescriptor = 3;
inline constexpr std::uint32_t MaxText = 4096;

// The scanning program's name, looked for where the program's other parts are.
inline constexpr char Program[] = "tessaly-scan";

// Seconds the scanning program gives SANE to end a scan and close the device before it
// ends itself: a backend may hang there on a lock its own cancelled thread left taken.
inline constexpr unsigned WatchdogSeconds = 3;

} // namespace tessaly::ScanStream

#pragma once

#include <QByteArray>

namespace tessaly {

// Checks of picture data that the image plugins pass over: they fill whatever a stream leaves out
// with background and report success, so a file whose data stops early inside the stream would
// print as a blank or grey panel.
namespace StreamCheck {

// The first frame of a GIF lies inside the logical screen and its data holds every pixel.
bool gifComplete(const QByteArray& data);
// An RLE-compressed BMP reaches its last row before the stream ends; true for every other BMP.
bool bmpComplete(const QByteArray& data);

} // namespace StreamCheck

} // namespace tessaly

#pragma once

#include <QImage>
#include <QString>

namespace tessaly {

// The scan exchange file: a Windows bitmap, 32 bits per pixel, rows top-down, so a scan is
// written with one block transfer and read back by mapping the file, with no conversion.
namespace ScanFile {

// Throws RuntimeError 76 when the folder is missing, 75 when the file cannot be written and
// 6 when the picture is too large for a bitmap.
void write(const QImage& picture, const QString& path);

// A new scan file of the given size whose pixels are the returned picture's memory, so a scan
// is written while it is read from the device. Throws like write().
QImage create(const QString& path, int width, int height);

// Reads the file back; a file in another layout goes through the general picture loader, with
// its errors (53 missing, 481 not a picture).
QImage load(const QString& path);

} // namespace ScanFile

} // namespace tessaly

#pragma once

#include <QImage>
#include <QString>

namespace tessaly {

// The scan exchange file: a Windows bitmap, 32 bits per pixel, rows top-down, so a scan is
// written and read back with one block transfer each, with no conversion.
namespace ScanFile {

// Throws RuntimeError 76 when the folder is missing, 75 when the file cannot be written and
// 6 when the picture is too large for a bitmap.
void write(const QImage& picture, const QString& path);

// Creates the file empty before a scan, so a folder that cannot hold it fails before the
// scan rather than after it. Throws RuntimeError 76 when the folder is missing, 75 when the
// file cannot be written.
void prepare(const QString& path);

// Reads the file back; a file in another layout goes through the general picture loader, with
// its errors (53 missing, 481 not a picture).
QImage load(const QString& path);

} // namespace ScanFile

} // namespace tessaly

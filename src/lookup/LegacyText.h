#pragma once

#include <QByteArray>
#include <QString>

namespace tessaly::LegacyText {

// The text of a CUE sheet or playlist: UTF-8 where the bytes are UTF-8 (a byte order mark
// allowed), else Windows-1252, in which the ripping programs of the CD era wrote them.
QString decode(const QByteArray& bytes);
// A file's bytes; throws RuntimeError 53 when it cannot be read.
QByteArray readFile(const QString& path);

} // namespace tessaly::LegacyText

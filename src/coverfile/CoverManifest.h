#pragma once

#include <QByteArray>
#include <QString>

#include <array>

namespace tessaly {

class CoverFile;

// The manifest of a cover file, cover.json: every value of the cover except the pictures, which it
// names. Keys are only ever added; a reader leaves out the keys it does not know and lists them.
//
//   format        1; a file of a newer version reads as far as its keys are known
//   program       "Tessaly 2.2.0", who wrote it (not read)
//   coverType     the catalogue entry text
//   template      the template's file name, "" for the cover type's own layout
//   slotCount     1 or 2
//   layout        orientation ("portrait", "landscape"), title (printed in the page corner) and
//                 slots: two objects of x, y, w, h as typed (text) and faces, each of kind
//                 (Front, Back, Spine, Flap, Disc), x, y, w, h and hole in cm
//   slots         two objects: picture (the zip entry, absent for none), opened, framed, infoLine,
//                 caption, texts (every TextItem field: text, kind, face, box {x, y, w, h} in cm or
//                 absent, margin in cm, family, bold, italic, size, points, minPoints, maxPoints,
//                 colour "#aarrggbb", horizontal, vertical, rotation, effect)
//
// A key that is missing takes its default; a value of the wrong kind is damage.
namespace CoverManifest {

inline const QString Name = QStringLiteral("cover.json");
inline constexpr int Format = 1;
// Far more than any cover's texts need; a larger manifest is refused before it is read.
inline constexpr qint64 MostBytes = 16 * 1024 * 1024;

// The manifest of the cover, naming each slot's picture entry (empty for none).
QByteArray write(const CoverFile& cover, const std::array<QString, 2>& pictures);
// The cover's values and its picture entry names (empty for none), pictures still to read.
// Throws RuntimeError 321 naming the key that is wrong.
CoverFile read(const QByteArray& json, std::array<QString, 2>* pictures);

} // namespace CoverManifest

} // namespace tessaly

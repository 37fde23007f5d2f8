#pragma once

#include <QByteArray>

namespace tessaly {

// A file rewritten where it stands (no temporary file beside it can be made) stays whole through a
// kill at any moment. The new content first goes after the old as a record of comment lines, which
// INI readers pass over, closed by a line with its length and checksum. From the moment that line is
// complete, reads take the record's content; then the content goes over the file's start and the file
// is cut to its length, which drops the record. A record cut short is comments only, and is dropped.
namespace InPlaceRewrite {

// The content a file's bytes stand for: a whole record's content, or the bytes before a record that
// was cut short; the bytes themselves when they hold no record.
QByteArray content(const QByteArray& fileBytes);

// The bytes to append to a file of fileSize bytes so that it stands for replacement. The record's
// length and content lie at or beyond replacement's end, so writing replacement over the file's
// start leaves them whole.
QByteArray record(qint64 fileSize, const QByteArray& replacement);

} // namespace InPlaceRewrite

} // namespace tessaly

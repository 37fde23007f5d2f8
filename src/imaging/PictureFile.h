#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace tessaly {

class CImageInfo;

// Picture files of the cover slots: loading, saving, the frame and the information line.
namespace PictureFile {

// Decodes BMP, JPEG, GIF, PNG and every other format an installed image plugin reads
// (WebP, TIFF, ...) by content (whatever the name says) and WMF by the
// placeable-metafile signature or the .wmf extension, rendered at 96 dpi. The result is
// always Format_RGB32: slots are displayed and printed opaque, so transparency is
// flattened onto white paper. Throws RuntimeError 53 for a missing file, 75 for one that
// cannot be read and 481 for anything that does not decode completely, whose data stops
// inside the stream, or whose header declares more than the picture limit. The picture comes
// back upright: a file's orientation tag (a phone photo's EXIF) is applied, an unusable one
// ignored. With printSize set (upright), a JPEG at least that large both ways comes back at that
// size, shrunk as it is decoded.
QImage load(const QString& path, const QSize& printSize = {});
// The same, stretched to `size`: a JPEG is shrunk as it is decoded, so a small view of a large
// photograph never holds the photograph whole.
QImage loadStretched(const QString& path, const QSize& size);

// Writes BMP, JPEG or PNG as the name's extension says (any case); any other name gets
// ".bmp" appended and bitmap data. Returns the path written. Throws RuntimeError 76 when
// the folder does not exist and 75 when the file cannot be written; a failed write
// leaves an existing file as it was.
QString save(const QImage& image, const QString& path);

// Save dialog filter listing the formats save() writes.
QString saveFilter();

// Open dialog filter for QFileDialog. Its description is the one users know,
// "Covers\Labels (*.bmp,*.jpg,*.jpeg,*.gif,*.wmf)", whose comma list QFileDialog cannot use;
// the working patterns follow in a second pair of parentheses (the dialog matches them in any
// letter case). Show the dialog with QFileDialog::HideNameFilterDetails so only the
// description appears.
QString openFilter();

// Open dialog filter entry "<allPicturesText> (*.png *.webp ...)" listing the classic patterns
// and every format the installed image plugins read.
QString allPicturesFilter(const QString& allPicturesText);

// The name patterns ("*.png") of every format load() reads.
QStringList readablePatterns();

// True for a name whose extension is one of readablePatterns(), any case.
bool isReadableName(const QString& fileName);

// Where a search for pictures starts: the user's Pictures folder, else the home folder.
QString picturesFolder();

// "1024x768  24bit", the size as the picture is seen (upright).
QString infoLine(const CImageInfo& info);
// The same line for a picture in memory (a scan): 1, 8 or 24 bits as the scanner delivered it.
QString infoLine(const QImage& picture);
// The same line from the image plugin's header, for formats the header reader does not know;
// from `decoded`, the picture load() made of the file, where no image plugin reads it (metafiles).
QString infoLineFromDecoder(const QString& path, const QImage& decoded);

} // namespace PictureFile
} // namespace tessaly

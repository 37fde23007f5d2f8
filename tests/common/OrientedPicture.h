#pragma once

// Photos as a camera stores them: the pixels as the sensor read them and an EXIF orientation tag
// saying how to turn them upright, written byte by byte so that tests also state damaged tags.

#include "EncodedPicture.h"
#include "PictureBytes.h"
#include "Quadrants.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPointF>

#include <cstdlib>

namespace tessaly::test {

// A TIFF structure as the EXIF segment holds it, after "Exif\0\0".
class ExifTiff {
public:
    explicit ExifTiff(bool intel)
        : m_intel(intel)
    {
        m_bytes = intel ? QByteArray("II") : QByteArray("MM");
        put16(0x2A);
        put32(8);
    }
    void put16(quint16 v) { m_intel ? putLe16(m_bytes, v) : putBe16(m_bytes, v); }
    void put32(quint32 v) { m_intel ? putLe32(m_bytes, v) : putBe32(m_bytes, v); }
    // One 12-byte entry holding a single SHORT.
    void putShortEntry(quint16 tag, quint16 value)
    {
        put16(tag);
        put16(3);
        put32(1);
        put16(value);
        put16(0);
    }
    QByteArray app1() const { return jpegSegment(0xE1, QByteArray("Exif\0\0", 6) + m_bytes); }

private:
    bool m_intel;
    QByteArray m_bytes;
};

inline constexpr quint16 OrientationTag = 0x0112;

// The EXIF segment of a camera: one IFD with the orientation (any number, valid or not).
inline QByteArray orientationSegment(int orientation, bool intel = false)
{
    ExifTiff tiff(intel);
    tiff.put16(2);
    tiff.putShortEntry(0x0128, 2); // resolution unit, so the tag is not the only entry
    tiff.putShortEntry(OrientationTag, quint16(orientation));
    tiff.put32(0);
    return tiff.app1();
}

// The segment goes right after the start of image, as cameras write it.
inline QByteArray withSegment(const QByteArray& jpeg, const QByteArray& segment)
{
    return jpeg.left(2) + segment + jpeg.mid(2);
}

// The stored picture: a different colour in each quarter, wider than high, so that any turn or
// mirror and any swap of the sides shows.
inline QImage sensorPicture(int width = 96, int height = 64)
{
    return quadrants(width, height, Qt::yellow);
}

inline QByteArray orientedJpeg(const QImage& stored, int orientation, bool intel = false)
{
    return withSegment(encoded(stored, "jpeg", false, 95), orientationSegment(orientation, intel));
}

// Where a point of the upright picture (as fractions of its width and height) lies in the stored
// one, from the tag's definition: which side row 0 and column 0 of the stored picture are shown on.
inline QPointF storedPoint(int orientation, QPointF upright)
{
    const double u = upright.x(), v = upright.y();
    switch (orientation) {
    case 2: return {1 - u, v};     // mirrored left to right
    case 3: return {1 - u, 1 - v}; // upside down
    case 4: return {u, 1 - v};     // mirrored top to bottom
    case 5: return {v, u};         // row 0 shown as the left column
    case 6: return {v, 1 - u};     // row 0 shown as the right column: turned a quarter clockwise
    case 7: return {1 - v, 1 - u}; // row 0 shown as the right column, bottom up
    case 8: return {1 - v, u};     // row 0 shown as the left column, bottom up
    default: return {u, v};
    }
}

inline QColor colourAt(const QImage& image, QPointF fraction)
{
    return image.pixelColor(qMin(image.width() - 1, int(fraction.x() * image.width())),
                            qMin(image.height() - 1, int(fraction.y() * image.height())));
}

inline bool sameColour(QColor a, QColor b, int tolerance = 48)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// The points looked at: well inside each quarter, away from blurred edges.
inline const QPointF CornerPoints[] = {{0.15, 0.15}, {0.85, 0.15}, {0.15, 0.85}, {0.85, 0.85}};

// Empty when `shown` is `stored` turned upright as the orientation says; else which corner is wrong.
inline QString uprightMismatch(const QImage& shown, const QImage& stored, int orientation)
{
    for (const QPointF point : CornerPoints) {
        const QColor got = colourAt(shown, point);
        const QColor want = colourAt(stored, storedPoint(orientation, point));
        if (!sameColour(got, want))
            return QStringLiteral("at (%1, %2) %3, expected %4")
                .arg(point.x())
                .arg(point.y())
                .arg(got.name(), want.name());
    }
    return {};
}

} // namespace tessaly::test

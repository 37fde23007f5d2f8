#pragma once

#include <QString>
#include <QtGlobal>

namespace tessaly {

// Pixel size, colour depth and format of a picture file, read from its first bytes
// without decoding the picture. Recognises PNG, GIF, BMP and JPEG. The size is the one seen:
// width and height swap where the file's orientation tag turns the picture on its side.
class CImageInfo {
public:
    enum Type : qint32 { Unknown = 0, Gif = 1, Jpeg = 2, Png = 3, Bmp = 4 };

    qint32 Width() const { return m_width; }
    qint32 Height() const { return m_height; }
    quint8 Depth() const { return m_depth; }
    qint32 ImageType() const { return m_imageType; }

    // Replaces all four results. An unrecognised file leaves them at 0. Throws RuntimeError 53
    // when the file does not exist (75 when it exists but cannot be read) and 6 when a damaged
    // header gives a depth above 255; the properties set before that point stay set.
    void ReadImageInfo(const QString& fileName);

    // low + 256 * high, in 32 bits so a high byte of 128 or more stays positive.
    static qint32 JoinBytes(quint8 low, quint8 high) { return qint32(low) + 256 * qint32(high); }

private:
    void setDepth(int bits);
    void turnUpright(const QString& fileName);

    qint32 m_width = 0;
    qint32 m_height = 0;
    quint8 m_depth = 0;
    qint32 m_imageType = Unknown;
};

} // namespace tessaly

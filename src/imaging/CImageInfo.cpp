#include "imaging/CImageInfo.h"

#include "base/RuntimeError.h"
#include "imaging/PictureLimits.h"
#include "imaging/PictureOrientation.h"
#include "imaging/WatchedFile.h"

#include <QFile>
#include <QImageReader>

#include <utility>
#include <vector>

namespace tessaly {

namespace {

constexpr int HeaderSize = 65536;
// The JPEG searches give up at this index and never look more than 9 bytes past an index
// below it, so no file content can lead a read outside the header.
constexpr int SearchEnd = 65525;
constexpr int FurthestLook = 9;
static_assert(SearchEnd - 1 + FurthestLook < HeaderSize);

// The first 64 KiB of the file; bytes past a shorter file's end read as 0.
class Header {
public:
    explicit Header(const QString& fileName)
    {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            throw RuntimeError::of(file.exists() ? Err::PathFileAccess : Err::FileNotFound);
        if (file.read(reinterpret_cast<char*>(m_bytes.data()), HeaderSize) < 0)
            throw RuntimeError::of(Err::PathFileAccess);
    }

    int operator[](int i) const
    {
        Q_ASSERT(i >= 0 && i < HeaderSize);
        return m_bytes[i];
    }

private:
    std::vector<quint8> m_bytes = std::vector<quint8>(HeaderSize);
};

bool isStartOfFrame(int code)
{
    return code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
}

// Position of the start-of-frame marker's FF, or -1 when there is none below SearchEnd.
int findStartOfFrame(const Header& b)
{
    int p = 0;
    while (!(b[p] == 0xFF && b[p + 1] == 0xD8 && b[p + 2] == 0xFF)) {
        if (++p >= SearchEnd)
            return -1;
    }
    int m = p + 2;
    if (m >= SearchEnd)
        return -1;
    for (;;) {
        // Steps over fill bytes to the last FF of a run.
        while (!(b[m] == 0xFF && b[m + 1] != 0xFF)) {
            if (++m >= SearchEnd)
                return -1;
        }
        if (isStartOfFrame(b[m + 1]))
            return m;
        // The big-endian segment length counts itself; m lands on the segment's last byte.
        m = m + 1 + CImageInfo::JoinBytes(quint8(b[m + 3]), quint8(b[m + 2]));
        if (m >= SearchEnd)
            return -1;
    }
}

} // namespace

void CImageInfo::setDepth(int bits)
{
    if (bits > 255)
        throw RuntimeError::of(Err::Overflow);
    m_depth = quint8(bits);
}

void CImageInfo::ReadImageInfo(const QString& fileName)
{
    m_width = 0;
    m_height = 0;
    m_depth = 0;
    m_imageType = Unknown;

    const Header b(fileName);
    const auto join = [&b](int low, int high) { return JoinBytes(quint8(b[low]), quint8(b[high])); };

    if (b[0] == 137 && b[1] == 80 && b[2] == 78) {
        m_imageType = Png;
        const int bitDepth = b[24];
        switch (b[25]) {
        case 0: setDepth(bitDepth); break;
        case 2: setDepth(bitDepth * 3); break;
        case 3: setDepth(8); break;
        case 4: setDepth(bitDepth * 2); break;
        case 6: setDepth(bitDepth * 4); break;
        default: m_imageType = Unknown; break;
        }
        if (m_imageType == Png) {
            // Low halves of the big-endian 32-bit fields at 16 and 20.
            m_width = join(19, 18);
            m_height = join(23, 22);
        }
    }
    if (b[0] == 71 && b[1] == 73 && b[2] == 70) {
        m_imageType = Gif;
        m_width = join(6, 7);
        m_height = join(8, 9);
        setDepth((b[10] & 7) + 1);
    }
    if (b[0] == 66 && b[1] == 77) {
        m_imageType = Bmp;
        // Low halves of the little-endian 32-bit fields at 18 and 22.
        m_width = join(18, 19);
        m_height = join(22, 23);
        setDepth(b[28]);
    }
    if (m_imageType == Unknown) {
        // Also reached by a PNG signature with a colour type not accepted above.
        const int m = findStartOfFrame(b);
        if (m < 0)
            return;
        m_imageType = Jpeg;
        m_height = join(m + 6, m + 5);
        m_width = join(m + 8, m + 7);
        setDepth(b[m + 9] * 8);
    }
    turnUpright(fileName);
}

// The sizes as the picture is seen, as the slot shows it. The tag is read as the decoder reads it,
// from the file's header segments only (they may lie beyond the bytes read above), no further in
// than any picture's header lies.
void CImageInfo::turnUpright(const QString& fileName)
{
    WatchedFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return;
    file.setLimit(PictureLimits::MetadataBytes);
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    if (PictureOrientation::swapsSides(reader.transformation()))
        std::swap(m_width, m_height);
}

} // namespace tessaly

#pragma once

// Picture files built byte by byte, so tests state exactly what a header holds.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QRgb>
#include <QString>

namespace tessaly::test {

inline void putLe16(QByteArray& b, quint16 v)
{
    b.append(char(v & 0xFF)).append(char(v >> 8));
}
inline void putLe32(QByteArray& b, quint32 v)
{
    putLe16(b, quint16(v & 0xFFFF));
    putLe16(b, quint16(v >> 16));
}
inline void putBe16(QByteArray& b, quint16 v)
{
    b.append(char(v >> 8)).append(char(v & 0xFF));
}
inline void putBe32(QByteArray& b, quint32 v)
{
    putBe16(b, quint16(v >> 16));
    putBe16(b, quint16(v & 0xFFFF));
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// File header and 40-byte info header of an uncompressed bitmap (negative height: top-down).
inline QByteArray bmpHeader(qint32 width, qint32 height, quint16 bitCount)
{
    const quint32 stride = (quint32(qAbs(qint64(width))) * bitCount + 31) / 32 * 4;
    const quint32 dataSize = stride * quint32(qAbs(qint64(height)));
    QByteArray b("BM");
    putLe32(b, 54 + dataSize);
    putLe32(b, 0);
    putLe32(b, 54);
    putLe32(b, 40);
    putLe32(b, quint32(width));
    putLe32(b, quint32(height));
    putLe16(b, 1);
    putLe16(b, bitCount);
    putLe32(b, 0); // uncompressed
    putLe32(b, dataSize);
    putLe32(b, 2835);
    putLe32(b, 2835);
    putLe32(b, 0);
    putLe32(b, 0);
    return b;
}

// Signature and IHDR chunk (CRC not computed).
inline QByteArray pngHeader(quint32 width, quint32 height, quint8 bitDepth, quint8 colourType)
{
    QByteArray b("\x89PNG\r\n\x1a\n", 8);
    putBe32(b, 13);
    b.append("IHDR");
    putBe32(b, width);
    putBe32(b, height);
    b.append(char(bitDepth)).append(char(colourType)).append(3, '\0');
    putBe32(b, 0);
    return b;
}

// Signature and logical screen descriptor.
inline QByteArray gifHeader(quint16 width, quint16 height, quint8 flags)
{
    QByteArray b("GIF89a");
    putLe16(b, width);
    putLe16(b, height);
    b.append(char(flags)).append(2, '\0');
    return b;
}

// A marker segment: FF, code, big-endian length counting itself, payload.
inline QByteArray jpegSegment(quint8 code, const QByteArray& payload)
{
    QByteArray b;
    b.append(char(0xFF)).append(char(code));
    putBe16(b, quint16(payload.size() + 2));
    return b + payload;
}

inline QByteArray jpegFrame(quint8 code, quint16 height, quint16 width, quint8 components)
{
    QByteArray p(1, char(8));
    putBe16(p, height);
    putBe16(p, width);
    p.append(char(components));
    for (int c = 0; c < components; ++c)
        p.append(char(c + 1)).append(char(0x11)).append(char(0));
    return jpegSegment(code, p);
}

inline const QByteArray jpegStart("\xFF\xD8", 2);

// A whole GIF with a 256-entry palette. The LZW stream sends a clear code before every
// 250 indexes, so every code stays 9 bits wide and no compression is needed.
inline QByteArray gifPicture(int width, int height, const QList<QRgb>& palette, const QByteArray& indexes,
                             int transparentIndex = -1)
{
    QByteArray b = gifHeader(quint16(width), quint16(height), 0xF7);
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < palette.size() ? palette.at(i) : 0;
        b.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
    }
    if (transparentIndex >= 0)
        b.append("\x21\xF9\x04\x01\x00\x00", 6).append(char(transparentIndex)).append('\0');
    b.append(char(0x2C));
    putLe16(b, 0);
    putLe16(b, 0);
    putLe16(b, quint16(width));
    putLe16(b, quint16(height));
    b.append('\0');
    b.append(char(8)); // minimum code size: codes 256 clear, 257 end

    QByteArray stream;
    quint32 bits = 0;
    int count = 0;
    const auto putCode = [&](int code) {
        bits |= quint32(code) << count;
        count += 9;
        while (count >= 8) {
            stream.append(char(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    };
    for (int i = 0; i < indexes.size(); ++i) {
        if (i % 250 == 0)
            putCode(256);
        putCode(quint8(indexes.at(i)));
    }
    putCode(257);
    if (count > 0)
        stream.append(char(bits & 0xFF));
    for (int i = 0; i < stream.size(); i += 255) {
        const QByteArray block = stream.mid(i, 255);
        b.append(char(block.size())).append(block);
    }
    b.append('\0').append(';');
    return b;
}

// One metafile record: size in 16-bit words, function number, 16-bit parameters.
inline QByteArray wmfRecord(quint16 function, const QList<quint16>& params)
{
    QByteArray b;
    putLe32(b, quint32(3 + params.size()));
    putLe16(b, function);
    for (quint16 p : params)
        putLe16(b, p);
    return b;
}

// A placeable metafile of width x height units at unitsPerInch, filled blue, with a red
// rectangle over its left half. Both rectangles use a null pen, so no outline is drawn.
inline QByteArray placeableWmf(quint16 width, quint16 height, quint16 unitsPerInch)
{
    const auto colour = [](QRgb c) {
        const quint32 ref = quint32(qRed(c)) | quint32(qGreen(c)) << 8 | quint32(qBlue(c)) << 16;
        return QList<quint16>{quint16(ref & 0xFFFF), quint16(ref >> 16)};
    };
    QByteArray records;
    records += wmfRecord(0x020B, {0, 0});                                               // SetWindowOrg y, x
    records += wmfRecord(0x020C, {height, width});                                      // SetWindowExt y, x
    records += wmfRecord(0x02FC, QList<quint16>{0} + colour(qRgb(0, 0, 255)) + QList<quint16>{0}); // brush 0
    records += wmfRecord(0x02FC, QList<quint16>{0} + colour(qRgb(255, 0, 0)) + QList<quint16>{0}); // brush 1
    records += wmfRecord(0x02FA, QList<quint16>{5, 0, 0} + colour(qRgb(0, 0, 0)));     // null pen 2
    records += wmfRecord(0x012D, {2});                                                  // select pen
    records += wmfRecord(0x012D, {0});
    records += wmfRecord(0x041B, {height, width, 0, 0});                                // Rectangle b, r, t, l
    records += wmfRecord(0x012D, {1});
    records += wmfRecord(0x041B, {height, quint16(width / 2), 0, 0});
    records += wmfRecord(0x0000, {});                                                   // end of file

    QByteArray b;
    putLe32(b, 0x9AC6CDD7);
    putLe16(b, 0);
    putLe16(b, 0);
    putLe16(b, 0);
    putLe16(b, width);
    putLe16(b, height);
    putLe16(b, unitsPerInch);
    putLe32(b, 0);
    quint16 checksum = 0;
    for (int i = 0; i < 20; i += 2)
        checksum ^= quint16(quint8(b.at(i)) | quint8(b.at(i + 1)) << 8);
    putLe16(b, checksum);

    putLe16(b, 1);      // in memory
    putLe16(b, 9);      // header words
    putLe16(b, 0x0300); // version
    putLe32(b, quint32(9 + records.size() / 2));
    putLe16(b, 3); // objects
    putLe32(b, 8); // largest record in words
    putLe16(b, 0);
    return b + records;
}

} // namespace tessaly::test

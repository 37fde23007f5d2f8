/*
 * Builds a whole WAV file in memory: the RIFF header, a 16-byte PCM fmt chunk and a data chunk of
 * zero samples.
 */
#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

namespace tessaly::test {

// A silent PCM WAV of the given length: 8 kHz, mono, 16 bit.
inline QByteArray silentWav(double seconds)
{
    // Seconds are cut to whole samples: 0.5 s gives 4000 samples, 8000 data bytes and a RIFF size
    // of 36 + 8000 = 8036.
    const quint32 samples = quint32(seconds * 8000);
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + samples * 2);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(16000) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(samples * 2);
    data.append(QByteArray(int(samples * 2), '\0'));
    return data;
}

} // namespace tessaly::test

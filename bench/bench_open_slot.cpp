// Opening a picture into a slot, against a bare decode of the same file in the same run:
// time of the whole slot path / time of QImageReader alone, and the slot path's peak extra
// memory / bytes of the decoded picture.

#include "BenchSupport.h"
#include "imaging/CImageInfo.h"
#include "imaging/PictureFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace tessaly;

namespace {

constexpr int Width = 6000;
constexpr int Height = 4000;
constexpr int Runs = 5;
constexpr double TimeTarget = 1.3;
constexpr double MemoryTarget = 2.5;

// kB figure of a /proc/self/status line.
qint64 statusKb(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').first().toLongLong();
    return -1;
}

// Makes VmHWM start again from the present resident size.
bool resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

QImage decodeOnly(const QString& path)
{
    QImageReader reader(path);
    return reader.read();
}

QImage openSlot(const QString& path)
{
    CImageInfo info;
    info.ReadImageInfo(path);
    QImage picture = PictureFile::load(path);
    PictureFile::drawFrame(picture);
    return picture.scaled(241, 177, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    bench::writePhotoJpeg(path, Width, Height);
    const double pictureBytes = double(Width) * Height * 4;

    double decode = 1e300, slot = 1e300;
    for (int run = 0; run < Runs; ++run) {
        decode = std::min(decode, bench::milliseconds([&] { return decodeOnly(path); }));
        slot = std::min(slot, bench::milliseconds([&] { return openSlot(path); }));
    }

    double extra = 1e300;
    for (int run = 0; run < Runs; ++run) {
        const qint64 before = statusKb("VmRSS:");
        if (!resetPeak())
            qFatal("cannot reset the peak resident size");
        const QImage shown = openSlot(path);
        extra = std::min(extra, double(statusKb("VmHWM:") - before) * 1024);
    }

    const double timeRatio = slot / decode;
    const double memoryRatio = extra / pictureBytes;
    std::printf("picture: %dx%d JPEG, %.1f MB file, %.1f MB decoded\n", Width, Height,
                double(QFile(path).size()) / 1e6, pictureBytes / 1e6);
    std::printf("decode alone (QImageReader): %.1f ms (best of %d)\n", decode, Runs);
    std::printf("slot path (header, load, frame, 241x177 display): %.1f ms (best of %d)\n", slot, Runs);
    std::printf("slot path peak extra memory: %.1f MB\n", extra / 1e6);
    std::printf("SUMMARY bench_open_slot: time %.2f x decode (target <= %.1f) %s, memory %.2f x picture "
                "(target <= %.1f) %s\n",
                timeRatio, TimeTarget, timeRatio <= TimeTarget ? "OK" : "MISSED", memoryRatio, MemoryTarget,
                memoryRatio <= MemoryTarget ? "OK" : "MISSED");
    return 0;
}

// Opening a picture into a slot, against a bare QImageReader decode of the same file in the same
// run: the slot path and the decode take turns, each pair gives a time ratio, and the median and
// minimum of those are reported; the slot path's peak extra memory / bytes of the decoded picture
// is the largest of its runs.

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
#include <vector>

using namespace tessaly;

namespace {

constexpr int Width = 6000;
constexpr int Height = 4000;
constexpr int Runs = 5;
constexpr double TimeTarget = 0.8;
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
    return PictureFile::load(path).scaled(241, 177, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    bench::writePhotoJpeg(path, Width, Height);
    const double pictureBytes = double(Width) * Height * 4;

    std::vector<double> ratios, decodes, slotTimes;
    for (int run = 0; run < Runs; ++run) {
        double decode = 0, slot = 0;
        if (run % 2) {
            slot = bench::milliseconds([&] { return openSlot(path); });
            decode = bench::milliseconds([&] { return decodeOnly(path); });
        } else {
            decode = bench::milliseconds([&] { return decodeOnly(path); });
            slot = bench::milliseconds([&] { return openSlot(path); });
        }
        decodes.push_back(decode);
        slotTimes.push_back(slot);
        ratios.push_back(slot / decode);
    }

    double extra = 0;
    for (int run = 0; run < Runs; ++run) {
        const qint64 before = statusKb("VmRSS:");
        if (!resetPeak())
            qFatal("cannot reset the peak resident size");
        const QImage shown = openSlot(path);
        extra = std::max(extra, double(statusKb("VmHWM:") - before) * 1024);
    }

    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    };
    const double timeRatio = median(ratios);
    const double minRatio = *std::min_element(ratios.begin(), ratios.end());
    const double decode = median(decodes);
    const double slot = median(slotTimes);
    const double memoryRatio = extra / pictureBytes;
    std::printf("picture: %dx%d JPEG, %.1f MB file, %.1f MB decoded\n", Width, Height,
                double(QFile(path).size()) / 1e6, pictureBytes / 1e6);
    std::printf("decode alone (QImageReader): %.1f ms (median of %d)\n", decode, Runs);
    std::printf("slot path (header, load, frame, 241x177 display): %.1f ms (median of %d)\n", slot, Runs);
    std::printf("slot path peak extra memory: %.1f MB (largest of %d)\n", extra / 1e6, Runs);
    std::printf("SUMMARY bench_open_slot: time %.2f x decode (median; min %.2f; target <= %.1f) %s, memory %.2f x picture "
                "(target <= %.1f) %s\n",
                timeRatio, minRatio, TimeTarget, timeRatio <= TimeTarget ? "OK" : "MISSED", memoryRatio, MemoryTarget,
                memoryRatio <= MemoryTarget ? "OK" : "MISSED");
    return 0;
}

// The import window's preview of a 24-megapixel JPEG (decoded at the preview's size) against a
// full decode of the same file, alternating, in the same run: preview time / full decode time.

#include "BenchSupport.h"
#include "imaging/PictureFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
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
constexpr int Runs = 7;
constexpr double Target = 0.3;

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    bench::writePhotoJpeg(path, Width, Height);
    // Raises QImageReader's allocation limit, given in megabytes, to 1024, so the reader does not
    // refuse the large decode.
    QImageReader::setAllocationLimit(1024);

    std::vector<double> ratios, previewMs, decodeMs;
    for (int run = 0; run < Runs; ++run) {
        // In every run the full decode goes first and the preview second.
        const double decode = bench::milliseconds([&] { return QImageReader(path).read(); });
        const double preview = bench::milliseconds([&] { return PictureFile::loadStretched(path, QSize(281, 209)); });
        decodeMs.push_back(decode);
        previewMs.push_back(preview);
        ratios.push_back(preview / decode);
    }
    // Each list is sorted on its own, so the three medians can come from different runs.
    std::sort(ratios.begin(), ratios.end());
    std::sort(previewMs.begin(), previewMs.end());
    std::sort(decodeMs.begin(), decodeMs.end());
    // With seven runs, the middle index is 3.
    const double med = ratios[ratios.size() / 2];
    std::printf("picture: %dx%d JPEG; full decode median %.1f ms, 281x209 preview median %.1f ms, %d runs\n",
                Width, Height, decodeMs[Runs / 2], previewMs[Runs / 2], Runs);
    // After sorting, the front of the ratios is their minimum.
    std::printf("SUMMARY bench_preview: preview / full decode median %.3f, min %.3f (target <= %.1f) %s\n",
                med, ratios.front(), Target, med <= Target ? "OK" : "MISSED");
    return 0;
}

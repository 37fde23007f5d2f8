// PDF export of the both-slots page of "DVD Normal {0005}" with two 24-megapixel photos at 300 dpi,
// timed against decoding the same two JPEG files in the same run, and the size of the PDF.
// Targets: export time at most 1.5 times the decoding time, PDF at most 8 MB.

#include "print/CoverPrinter.h"
#include "print/QtPrinter.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace tessaly;

namespace {

constexpr int Width = 6000;
constexpr int Height = 4000;
constexpr int Runs = 3;

// Photo-like content: smooth shading, edges at several scales and a little sensor noise, so the
// JPEG files and the PDF are about as large as with a camera picture.
QImage photo(int seed)
{
    QImage image(Width, Height, QImage::Format_RGB32);
    QRandomGenerator noise(seed);
    for (int y = 0; y < Height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < Width; ++x) {
            const double u = x / double(Width), v = y / double(Height);
            const double shade = 0.5 + 0.25 * std::sin(6.0 * u + seed) * std::cos(4.0 * v);
            const double detail = 0.08 * std::sin(90.0 * u * (1 + v)) + 0.04 * std::sin(400.0 * v + 3 * u);
            const int grain = int(noise.bounded(25)) - 12;
            const auto channel = [&](double tint) {
                return std::clamp(int(255 * (shade * tint + detail)) + grain, 0, 255);
            };
            line[x] = qRgb(channel(1.1), channel(0.9 + 0.2 * u), channel(0.7 + 0.4 * v));
        }
    }
    return image;
}

QImage decode(const QString& file)
{
    QImageReader reader(file);
    return reader.read();
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString front = dir.filePath("front.jpg");
    const QString back = dir.filePath("back.jpg");
    if (!photo(1).save(front, "JPEG", 90) || !photo(2).save(back, "JPEG", 90)) {
        std::fprintf(stderr, "cannot write the test pictures\n");
        return 1;
    }

    const CoverLayout dvd{"0.4", "1.0", "27.5", "18.3", "4.1", "3.1", "12.3", "18.4", "2",
                          "Standard DVD Cover By Tessaly v2"};
    SettingsFile settings(dir.filePath(QStringLiteral("Settings.ini")));
    settings.write(SettingsKeys::PrintQuality, QStringLiteral("300"));
    settings.write(SettingsKeys::PrintInBW, QStringLiteral("0"));
    struct : PrintObserver {
        void showStatus(const QString&) override {}
    } window;

    qint64 decodeBest = -1, exportBest = -1, pdfSize = 0;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const QImage picture1 = decode(front);
        const QImage picture2 = decode(back);
        const qint64 decoding = timer.nsecsElapsed();
        if (picture1.isNull() || picture2.isNull()) {
            std::fprintf(stderr, "cannot decode the test pictures\n");
            return 1;
        }

        const QString file = dir.filePath(QStringLiteral("cover%1.pdf").arg(run));
        auto pdf = QtPrinter::forPdf(file);
        CoverPrinter printer(*pdf, settings, window);
        const CoverPrinter::Input input{picture1, picture2, "DVD Front\\Back Cover", "DVD Inlay", dvd, "1",
                                        "DVD Normal {0005}"};
        timer.restart();
        printer.exportPdf(*pdf, input);
        const qint64 exporting = timer.nsecsElapsed();

        decodeBest = decodeBest < 0 ? decoding : std::min(decodeBest, decoding);
        exportBest = exportBest < 0 ? exporting : std::min(exportBest, exporting);
        pdfSize = QFileInfo(file).size();
    }

    const double ratio = double(exportBest) / double(decodeBest);
    const double megabytes = pdfSize / 1e6;
    std::printf("JPEG files             : %8.2f MB + %.2f MB\n", QFileInfo(front).size() / 1e6,
                QFileInfo(back).size() / 1e6);
    std::printf("decode two 24 MP JPEGs : %8.1f ms (best of %d)\n", decodeBest / 1e6, Runs);
    std::printf("export both-slots PDF  : %8.1f ms (best of %d)\n", exportBest / 1e6, Runs);
    std::printf("export / decode        : %8.2f   (target <= 1.5) %s\n", ratio, ratio <= 1.5 ? "OK" : "MISSED");
    // From the JPEG files to the PDF, as the command line's --pdf does it.
    const double endToEnd = double(decodeBest + exportBest) / double(decodeBest);
    std::printf("files to PDF / decode  : %8.2f   (target <= 1.5) %s\n", endToEnd, endToEnd <= 1.5 ? "OK" : "MISSED");
    std::printf("PDF size               : %8.2f MB (target <= 8)  %s\n", megabytes, megabytes <= 8 ? "OK" : "MISSED");
    return 0;
}

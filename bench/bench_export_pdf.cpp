// The command-line PDF export of "DVD Normal {0005}" with two 24-megapixel JPEGs, run as a whole
// process against whole-process baselines on the same files in the same run: djpeg decoding both
// files, img2pdf and ImageMagick's convert each writing both pictures to a PDF. Pairs alternate;
// the median and minimum of the time ratios and the peak memory of every subject are reported.
// Targets: at most 1.5 x djpeg, at most 0.5 x img2pdf, peak under 1.5 x one decoded picture.

#include "BenchPictures.h"
#include "ProcessRun.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace tessaly;

namespace {

using bench::Height;
using bench::Width;
constexpr int Pairs = 5;

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString program = bench::programToMeasure();
    if (program.isEmpty())
        return 1;
    QTemporaryDir dir;
    const auto [front, back] = bench::writeCoverPictures(dir);
    if (front.isEmpty())
        return 1;
    const QString home = dir.filePath("home");
    QDir().mkpath(home);
    {
        SettingsFile settings(home + QStringLiteral("/Settings.ini"));
        settings.write(SettingsKeys::PrintQuality, QStringLiteral("300"));
        settings.write(SettingsKeys::PrintInBW, QStringLiteral("0"));
    }
    const QString out = dir.filePath("cover.pdf");
    const auto exportPdf = [&] {
        return bench::run({program, "--home", home, "--cover", "DVD Normal {0005}", "--slot1", front, "--slot2", back,
                           "--pdf", out});
    };
    const auto djpeg = [&] {
        return bench::runAll({{"djpeg", "-outfile", "/dev/null", front}, {"djpeg", "-outfile", "/dev/null", back}});
    };
    const auto img2pdf = [&] { return bench::run({"img2pdf", front, back, "-o", dir.filePath("img2pdf.pdf")}); };
    // Debian's ImageMagick policy forbids writing PDF; a user who picks convert for this job allows it.
    // The benchmark allows it in a mount namespace of its own, over a copy of the policy without that
    // one rule, so the machine's policy stays as it is. The few milliseconds this adds are counted.
    const QString systemPolicy = QStringLiteral("/etc/ImageMagick-6/policy.xml");
    const QString policy = dir.filePath("policy.xml");
    {
        QFile in(systemPolicy), out(policy);
        if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly))
            for (const QByteArray& line : in.readAll().split('\n'))
                if (!(line.contains("domain=\"coder\"") && line.contains("pattern=\"PDF\"")))
                    out.write(line + '\n');
    }
    const auto convertTo = [&](const QStringList& pictures, const QString& pdf) {
        return QStringList{"unshare", "--mount", "--map-root-user", "sh", "-c",
                           "mount --bind \"$0\" " + systemPolicy + " && exec convert \"$@\"", policy}
               + pictures + QStringList{pdf};
    };
    const auto convert = [&] { return bench::run(convertTo({front, back}, dir.filePath("convert.pdf"))); };

    std::printf("JPEG files: %.2f MB + %.2f MB, %dx%d, quality 92\n", QFileInfo(front).size() / 1e6,
                QFileInfo(back).size() / 1e6, Width, Height);
    const bench::Comparison vsDjpeg = bench::alternate(Pairs, exportPdf, djpeg);
    bench::report("--pdf vs djpeg of both", vsDjpeg, 1.5);
    const bench::Comparison vsImg2pdf = bench::alternate(Pairs, exportPdf, img2pdf);
    bench::report("--pdf vs img2pdf", vsImg2pdf, 0.5);
    QImage(8, 8, QImage::Format_RGB32).save(dir.filePath("probe.jpg"));
    bench::Comparison vsConvert;
    const QStringList probe = convertTo({dir.filePath("probe.jpg")}, dir.filePath("probe.pdf"));
    if (QProcess::execute(probe.first(), probe.mid(1)) == 0) {
        vsConvert = bench::alternate(Pairs, exportPdf, convert);
        bench::report("--pdf vs convert to PDF", vsConvert, 0);
    } else {
        std::printf("--pdf vs convert to PDF: skipped, no mount namespace to allow ImageMagick to write PDF in\n");
    }

    double peak = 0;
    for (const bench::Comparison* c : std::initializer_list<const bench::Comparison*>{&vsDjpeg, &vsImg2pdf, &vsConvert})
        for (const bench::Measure& m : c->a)
            peak = std::max(peak, m.peakMiB);
    const double limit = 1.5 * Width * Height * 4 / 1048576.0;
    std::printf("--pdf peak memory: %.1f MiB, largest of its runs (target < %.1f MiB = 1.5 decoded pictures) %s\n",
                peak, limit, peak < limit ? "OK" : "MISSED");
    std::printf("PDF size: %.2f MB\n", QFileInfo(out).size() / 1e6);
    return 0;
}

// The command-line print of "DVD Normal {0005}" with two 24-megapixel JPEGs to the cups-pdf queue,
// timed from the start to the finished file in cups-pdf's folder, against `lp` of the program's
// own exported PDF of the same page at the same resolution, also to the finished file. Pairs
// alternate; the median and minimum of the ratios are reported. Target: at most 1.3 x lp.
// Needs the CUPS server that scripts/bench.sh starts (CUPS_SERVER, TESSALY_CUPS_PDF_DIR).

#include "BenchPictures.h"
#include "ProcessRun.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>

using namespace tessaly;

namespace {

constexpr int Pairs = 3;

QString output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The queue's default resolution as lpoptions marks it.
int defaultDpi()
{
    const auto match = QRegularExpression(QStringLiteral("Resolution/[^:]*:.*\\*(\\d+)dpi"))
                           .match(output(QStringLiteral("lpoptions"), {"-p", "PDF", "-l"}));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// Waits until the queue is empty and a file written since `since` stands in the folder, then removes
// the job's files. Names do not tell: cups-pdf reuses "<title>-job_<n>.pdf", and job numbers start
// again with every private server, so the name may already be there from an earlier run.
void waitForFile(const QDir& folder, const QDateTime& since, const QStringList& titles)
{
    for (int i = 0; i < 12000; ++i) {
        QStringList fresh;
        for (const QFileInfo& file : folder.entryInfoList({QStringLiteral("*.pdf")}, QDir::Files))
            if (file.lastModified() >= since && file.size() > 0)
                fresh << file.fileName();
        if (!fresh.isEmpty() && output(QStringLiteral("lpstat"), {"-o"}).trimmed().isEmpty()) {
            // Other programs may print into the same folder; only this benchmark's jobs go.
            for (const QString& name : fresh)
                if (std::any_of(titles.begin(), titles.end(), [&](const QString& t) { return name.startsWith(t); }))
                    QFile::remove(folder.filePath(name));
            return;
        }
        QThread::msleep(20);
    }
    std::fprintf(stderr, "no printed file appeared in %s\n", qPrintable(folder.path()));
    std::exit(1);
}

bench::Measure printed(const QDir& folder, const QStringList& command)
{
    // File times have whole-second precision on some file systems.
    const QDateTime since = QDateTime::currentDateTime().addSecs(-1);
    const double start = bench::now();
    bench::Measure m = bench::run(command);
    waitForFile(folder, since, {QStringLiteral("Tessaly"), QStringLiteral("page")});
    m.seconds = bench::now() - start;
    return m;
}

void writeSettings(const QString& home, const QString& quality)
{
    QDir().mkpath(home);
    SettingsFile settings(home + QStringLiteral("/Settings.ini"));
    settings.write(SettingsKeys::PrintQuality, quality);
    settings.write(SettingsKeys::PrintInBW, QStringLiteral("0"));
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString program = qEnvironmentVariable("TESSALY_BINARY");
    const QString pdfDir = qEnvironmentVariable("TESSALY_CUPS_PDF_DIR");
    if (program.isEmpty() || pdfDir.isEmpty() || qEnvironmentVariableIsEmpty("CUPS_SERVER")) {
        std::printf("skipped: needs the private CUPS server and program that scripts/bench.sh sets up\n");
        return 0;
    }
    const int dpi = defaultDpi();
    if (dpi <= 0) {
        std::fprintf(stderr, "the queue PDF names no default resolution\n");
        return 1;
    }
    QTemporaryDir dir;
    const auto [front, back] = bench::writeCoverPictures(dir);
    if (front.isEmpty())
        return 1;
    // Normal quality prints at the queue's default; the export for lp is made at that resolution.
    const QString printHome = dir.filePath("print");
    const QString exportHome = dir.filePath("export");
    writeSettings(printHome, QStringLiteral("-3"));
    writeSettings(exportHome, QString::number(dpi));
    const QStringList job{"--cover", "DVD Normal {0005}", "--slot1", front, "--slot2", back};
    const QString page = dir.filePath("page.pdf");
    bench::run(QStringList{program, "--home", exportHome} + job + QStringList{"--pdf", page});

    QDir().mkpath(pdfDir);
    const QDir folder(pdfDir);
    const auto print = [&] { return printed(folder, QStringList{program, "--home", printHome} + job + QStringList{"--print"}); };
    const auto lp = [&] {
        return printed(folder, {"lp", "-d", "PDF", "-o", QStringLiteral("Resolution=%1dpi").arg(dpi), page});
    };
    std::printf("queue PDF: default resolution %d dpi; exported page %.2f MB\n", dpi, QFileInfo(page).size() / 1e6);
    bench::report("--print vs lp of exported PDF", bench::alternate(Pairs, print, lp), 1.3);
    return 0;
}

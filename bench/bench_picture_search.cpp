// The picture search against `find` with the same name test over the same tree of 20,000 files
// in 2,000 folders, both run as whole processes (this program runs itself for the search), in
// alternation, page cache warm: time of the search / time of find.

#include "acquire/PictureSearch.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tessaly;

namespace {

// Two thousand folders of ten files make 20,000 files; `makeTree` takes the ending of each file
// from a ten-entry table by its index, so `FilesPerFolder` cannot exceed ten.
constexpr int Folders = 2000;
constexpr int FilesPerFolder = 10;
constexpr int Runs = 9;
constexpr double Target = 1.5;

// Camera-like folders two levels deep, with pictures, thumbnails and other files mixed.
void makeTree(const QString& root)
{
    // Five of these endings (.JPG, .jpg, .jpeg, .bmp, .Jpg) pass find's case-blind name test, so
    // the tree holds 10,000 pictures for find.
    const char* endings[] = {".JPG", ".jpg", ".jpeg", ".png", ".bmp", ".THM", ".MOV", ".Jpg", ".txt", ""};
    for (int f = 0; f < Folders; ++f) {
        // Every hundred folders share one parent: folder 250 goes to DCIM2/250CANON.
        const QString folder = QStringLiteral("%1/DCIM%2/%3CANON").arg(root).arg(f / 100).arg(f);
        QDir().mkpath(folder);
        for (int i = 0; i < FilesPerFolder; ++i) {
            // Opening for writing creates an empty file, which is closed when `file` leaves scope.
            QFile file(QStringLiteral("%1/IMG_%2%3").arg(folder).arg(i).arg(QLatin1String(endings[i])));
            if (!file.open(QIODevice::WriteOnly))
                qFatal("cannot write %s", qPrintable(file.fileName()));
        }
    }
}

// Milliseconds of a whole process run, its output read; the output's line count in `lines`.
double runProcess(const QString& program, const QStringList& arguments, int* lines)
{
    // The timer starts before the process does, so its start-up and the reading of its output
    // count too.
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.start(program, arguments);
    // A run that takes over 120 seconds, or exits with a nonzero code, ends the benchmark.
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        qFatal("%s failed", qPrintable(program));
    const QByteArray output = process.readAllStandardOutput();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    *lines = int(output.count('\n'));
    return ms;
}

int searchAndPrint(const QString& folder)
{
    // Never set, so the search always runs over the whole tree.
    std::atomic<bool> cancelled{false};
    // One path per line in the local file encoding, as find prints them, so the two line counts
    // compare.
    PictureSearch::searchFolder(
        folder, [](const QString& path) { std::printf("%s\n", QFile::encodeName(path).constData()); },
        cancelled);
    return 0;
}

// Middle element of a sorted copy; for an even count it takes the upper of the two middle values.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // The child mode: it searches and prints before any QCoreApplication or tree exists, and
    // exits.
    if (argc == 3 && qstrcmp(argv[1], "--search") == 0)
        return searchAndPrint(QFile::decodeName(argv[2]));

    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("card"));
    makeTree(root);
    const QString self = QCoreApplication::applicationFilePath();
    const QStringList findArguments{root,
                                    QStringLiteral("-type"),
                                    QStringLiteral("f"),
                                    QStringLiteral("("),
                                    QStringLiteral("-iname"),
                                    QStringLiteral("*.jpg"),
                                    QStringLiteral("-o"),
                                    QStringLiteral("-iname"),
                                    QStringLiteral("*.jpeg"),
                                    QStringLiteral("-o"),
                                    QStringLiteral("-iname"),
                                    QStringLiteral("*.bmp"),
                                    QStringLiteral(")")};

    int ours = 0, theirs = 0;
    // Its figure is discarded.
    runProcess(QStringLiteral("find"), findArguments, &theirs); // warms the page cache
    std::vector<double> ratios, searchMs, findMs;
    for (int run = 0; run < Runs; ++run) {
        // In every run find goes first and the search second.
        const double f = runProcess(QStringLiteral("find"), findArguments, &theirs);
        const double s = runProcess(self, {QStringLiteral("--search"), root}, &ours);
        findMs.push_back(f);
        searchMs.push_back(s);
        ratios.push_back(s / f);
    }
    // Only the last run's counts remain, since each run overwrites `ours` and `theirs`.
    if (ours != theirs)
        qFatal("the search found %d pictures, find %d", ours, theirs);

    const double med = median(ratios);
    const double best = *std::min_element(ratios.begin(), ratios.end());
    // The folder count is the root, 20 DCIM parents and 2,000 leaves: 2000 + 20 + 1 = 2021.
    std::printf("tree: %d files in %d folders, %d pictures\n", Folders * FilesPerFolder,
                Folders + Folders / 100 + 1, ours);
    std::printf("find (process): median %.1f ms; search (process): median %.1f ms; %d runs alternating\n",
                median(findMs), median(searchMs), Runs);
    std::printf("SUMMARY bench_picture_search: search / find median %.2f, min %.2f (target <= %.1f) %s\n",
                med, best, Target, med <= Target ? "OK" : "MISSED");
    return 0;
}

// The command-line PDF export of "DVD Normal {0005}" with two 24-megapixel JPEGs, once with a
// title, a spine text and a 30-track list and once without, as whole processes taking turns in
// one run. Text is drawn as vector glyphs over the pictures, so it should cost next to nothing
// beside decoding and writing them. Target: at most 1.05 x the export without text.

#include "BenchPictures.h"
#include "ProcessRun.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace tessaly;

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
    const QString tracks = dir.filePath("tracks.txt");
    {
        QFile file(tracks);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        for (int i = 1; i <= 30; ++i)
            file.write(QStringLiteral("Track number %1 of the album\t%2:%3\n")
                           .arg(i)
                           .arg(2 + i % 5)
                           .arg(i * 7 % 60, 2, 10, QLatin1Char('0'))
                           .toUtf8());
    }
    const QString home = dir.filePath("home");
    QDir().mkpath(home);
    {
        SettingsFile settings(home + QStringLiteral("/Settings.ini"));
        settings.write(SettingsKeys::PrintQuality, QStringLiteral("300"));
        settings.write(SettingsKeys::PrintInBW, QStringLiteral("0"));
    }
    const QStringList job{program, "--home", home, "--cover", "DVD Normal {0005}", "--slot1", front, "--slot2", back};
    const auto withText = [&] {
        return bench::run(job + QStringList{"--title", "The Long Way Round", "--spine", "The Long Way Round · 2026",
                                            "--tracks", tracks, "--pdf", dir.filePath("text.pdf")});
    };
    const auto withoutText = [&] { return bench::run(job + QStringList{"--pdf", dir.filePath("plain.pdf")}); };
    if (withText().seconds <= 0 || !QFile::exists(dir.filePath("text.pdf"))) {
        std::fprintf(stderr, "the export with text failed\n");
        return 1;
    }
    bench::report("--pdf with text vs without", bench::alternate(7, withText, withoutText), 1.05);
    return 0;
}

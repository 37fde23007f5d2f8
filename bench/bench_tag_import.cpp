// A track list from a folder of 500 tagged audio files, as File > Import Track List From Folder…
// reads it, against a plain TagLib loop over the same files that reads the same fields (track
// number, title, artist, length) with the same TagLib calls and no list made of them. The files are
// written once, before the timing, so both read them from the page cache. Target: at most 2 times
// the loop.

#include "ProcessRun.h"
#include "SilentWav.h"
#include "lookup/TrackImport.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

#include <taglib/fileref.h>
#include <taglib/id3v2tag.h>
#include <taglib/wavfile.h>

using namespace tessaly;

namespace {

constexpr int Files = 500;
constexpr int Rounds = 11;
constexpr double Target = 2.0;

// A second of silent 8 kHz mono 16-bit PCM with ID3v2 tags, as a ripping program writes them.
void writeTrack(const QString& path, int number)
{
    const QByteArray data = test::silentWav(1);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        qFatal("cannot write %s", qPrintable(path));
    file.close();

    TagLib::RIFF::WAV::File wav(QFile::encodeName(path).constData());
    TagLib::ID3v2::Tag* tag = wav.ID3v2Tag();
    tag->setTitle(TagLib::String(QStringLiteral("Track number %1 of the collection").arg(number).toStdString(),
                                 TagLib::String::UTF8));
    tag->setArtist(TagLib::String(QStringLiteral("Ensemble %1").arg(number % 7).toStdString(), TagLib::String::UTF8));
    tag->setAlbum("Five Hundred Songs");
    tag->setYear(2026);
    tag->setTrack(unsigned(number));
    if (!wav.save())
        qFatal("cannot tag %s", qPrintable(path));
}

struct PlainTags {
    TagLib::String title;
    TagLib::String artist;
    unsigned track = 0;
    int milliseconds = -1;
};

// What a short program of one's own would do: every file of the folder through TagLib.
std::vector<PlainTags> plainLoop(const QString& folder)
{
    std::vector<PlainTags> found;
    QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const TagLib::FileRef file(QFile::encodeName(files.next()).constData(), true, TagLib::AudioProperties::Fast);
        if (file.isNull())
            continue;
        PlainTags tags;
        if (const TagLib::Tag* tag = file.tag()) {
            tags.title = tag->title();
            tags.artist = tag->artist();
            tags.track = tag->track();
        }
        if (const TagLib::AudioProperties* audio = file.audioProperties())
            tags.milliseconds = audio->lengthInMilliseconds();
        found.push_back(tags);
    }
    return found;
}

template <typename F> ::bench::Measure timed(F&& read)
{
    QElapsedTimer timer;
    timer.start();
    const size_t count = read();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (count != Files)
        qFatal("read %zu tracks of %d", count, Files);
    return {seconds, 0};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    for (int n = 1; n <= Files; ++n)
        writeTrack(dir.filePath(QStringLiteral("%1 Track.wav").arg(n, 3, 10, QLatin1Char('0'))), n);

    const auto import = [&] { return timed([&] { return TrackImport::read(dir.path()).tracks().size(); }); };
    const auto loop = [&] { return timed([&] { return plainLoop(dir.path()).size(); }); };
    std::printf("folder: %d tagged WAV files\n", Files);
    ::bench::reportTimes("bench_tag_import", "import from the folder (TrackImport)", "plain TagLib loop",
                         ::bench::alternate(Rounds, import, loop), Target);
    return 0;
}

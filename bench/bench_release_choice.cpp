// A release chosen from the music database, from the click to both slots filled: the release, its
// list of art and the front and back pictures (1,200-pixel photo-like JPEGs) downloaded from a
// local server into an empty cache, decoded and put into the slots with the release's tracks and
// texts. Floor: opening the same two files from disk into the slots of the same cover type. Both
// run in this process, take turns and are timed alike. The service keeps a second between two
// database requests; before each round the benchmark waits, untimed, until that second has passed,
// as a user reads the list and chooses. Target: at most 1.3 times the floor.

#include "BenchSupport.h"
#include "HttpTestServer.h"
#include "ProcessRun.h"
#include "catalogue/CoverCatalogue.h"
#include "document/CoverDocument.h"
#include "document/CoverSlots.h"
#include "document/StatusLine.h"
#include "online/MusicBrainzService.h"
#include "online/ReleaseChoice.h"
#include "online/ReleaseFetch.h"
#include "settings/SettingsFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <memory>

using namespace tessaly;

namespace {

constexpr int Rounds = 21;
constexpr double Target = 1.3;
constexpr const char* ReleaseId = "5b11f4ce-a62d-471e-81fc-a69a8278c7da";
constexpr const char* Cover = "CD Jewel Case Front/Back";

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

// The fixtures' picture addresses point at the archive's server.
QByteArray fixture(const char* name, const QString& artBase)
{
    QByteArray json = fileBytes(QStringLiteral(TESSALY_FIXTURES "/musicbrainz/") + QLatin1String(name));
    return json.replace("http://127.0.0.1/", artBase.toLatin1() + '/');
}

std::unique_ptr<CoverDocument> freshDocument()
{
    auto document = std::make_unique<CoverDocument>();
    CoverLayout layout;
    const CoverType* type = CoverCatalogue::find(QLatin1String(Cover));
    if (!type)
        qFatal("no cover type %s", Cover);
    type->writeGeometry(layout);
    document->setCoverType(*type, layout);
    return document;
}

void checkFilled(const CoverDocument& document)
{
    if (document.picture(1).isNull() || document.picture(2).isNull())
        qFatal("a slot stayed empty");
}

void emptyFolder(const QString& path)
{
    QDir dir(path);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        dir.remove(name);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString front = dir.filePath(QStringLiteral("front.jpg"));
    const QString back = dir.filePath(QStringLiteral("back.jpg"));
    tessaly::bench::writePhotoJpeg(front, 1200, 1200);
    tessaly::bench::writePhotoJpeg(back, 1200, 940);

    // The database and the archive are two servers, as they are in use: only the database's
    // requests are spaced. They answer from a thread of their own, as a remote server's work is
    // not the program's.
    QThread serving;
    serving.start();
    QObject servingContext;
    servingContext.moveToThread(&serving);
    std::unique_ptr<test::HttpTestServer> database, archive;
    QMetaObject::invokeMethod(
        &servingContext,
        [&] {
            database = std::make_unique<test::HttpTestServer>();
            archive = std::make_unique<test::HttpTestServer>();
            database->serve(QByteArray("/ws/2/release/") + ReleaseId, fixture("release.json", archive->base()));
            archive->serve(QByteArray("/release/") + ReleaseId, fixture("art.json", archive->base()));
            archive->serve("/img/front.jpg", fileBytes(front));
            archive->serve("/img/back.jpg", fileBytes(back));
        },
        Qt::BlockingQueuedConnection);

    SettingsFile settings(dir.filePath(QStringLiteral("Settings.ini")));
    StatusLine status;
    const QString cache = dir.filePath(QStringLiteral("MusicCache"));
    MusicBrainzService service(QUrl(database->base()), QUrl(archive->base()), cache);
    ReleaseFetch fetch(service);
    QElapsedTimer sinceChoice;

    const auto chooseRelease = [&] {
        emptyFolder(cache);
        if (sinceChoice.isValid() && sinceChoice.elapsed() < MusicBrainzService::SpacingMs) {
            QEventLoop reading;
            QTimer::singleShot(int(MusicBrainzService::SpacingMs - sinceChoice.elapsed()) + 1, Qt::PreciseTimer, &reading,
                               &QEventLoop::quit);
            reading.exec();
        }
        const auto document = freshDocument();
        CoverSlots loader(*document, status, settings);
        QEventLoop waiting;
        const QMetaObject::Connection done = QObject::connect(&fetch, &ReleaseFetch::done, [&](const ChosenRelease& chosen) {
            ReleaseChoice::apply(*document, loader, chosen, true, false);
            waiting.quit();
        });
        const QMetaObject::Connection failed = QObject::connect(&fetch, &ReleaseFetch::failed, [](const RuntimeError& e) {
            qFatal("the release was not fetched: %s", qPrintable(e.numbered()));
        });
        QElapsedTimer timer;
        timer.start();
        fetch.fetch(QLatin1String(ReleaseId));
        waiting.exec();
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        sinceChoice.start();
        QObject::disconnect(done);
        QObject::disconnect(failed);
        checkFilled(*document);
        return ::bench::Measure{seconds, 0};
    };
    const auto openFiles = [&] {
        const auto document = freshDocument();
        CoverSlots loader(*document, status, settings);
        QElapsedTimer timer;
        timer.start();
        loader.openFile(1, front);
        loader.openFile(2, back);
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        checkFilled(*document);
        return ::bench::Measure{seconds, 0};
    };

    std::printf("pictures: front 1200x1200, back 1200x940 JPEG, %.0f + %.0f kB\n", double(QFile(front).size()) / 1e3,
                double(QFile(back).size()) / 1e3);
    ::bench::reportTimes("bench_release_choice", "release chosen (download, decode, slots, tracks, texts)",
                         "the two files opened from disk", ::bench::alternate(Rounds, chooseRelease, openFiles), Target);
    QMetaObject::invokeMethod(
        &servingContext,
        [&] {
            database.reset();
            archive.reset();
        },
        Qt::BlockingQueuedConnection);
    serving.quit();
    serving.wait();
    return 0;
}

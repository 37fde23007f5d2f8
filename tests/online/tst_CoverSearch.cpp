/*
 * Runs CoverSearch against test::MusicServer, a local HTTP server that plays the music database
 * and art archive. init gives each slot a fresh server, cache directory, search and thumbnail
 * services, preset Cover and CoverSearch. Tests move through the Searching, Fetching and Idle
 * stages with TRY_ waits, then inspect results, message, thumbnails, the taken signal and the
 * document. Cover::untouched checks that faults, cancels and dropped choices leave the preset
 * pictures and empty texts. cleanup destroys the search first and then fails the slot if the
 * server recorded rule breaches.
 */
#include "MusicServer.h"
#include "Patience.h"
#include "RecordingSettings.h"
#include "catalogue/CoverCatalogue.h"
#include "document/CoverDocument.h"
#include "document/CoverHistory.h"
#include "document/CoverSlots.h"
#include "document/StatusLine.h"
#include "online/CoverSearch.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;
using test::HttpTestServer;

// QTest::addColumn needs a registered metatype, so this lets Reply be a column in faults_data.
Q_DECLARE_METATYPE(HttpTestServer::Reply)

namespace {

// The fixtures' id for the first search result. The release and art paths in faults_data and
// releaseWithoutArt are built from it.
constexpr const char* Id = test::MusicServer::Id;

// A DVD case with a picture in each slot, so a fault can be seen to lose nothing.
struct Cover {
    CoverDocument document;
    StatusLine status;
    test::RecordingSettings settings;
    CoverSlots loader{document, status, settings};
    // One image fills both slots. untouched compares cacheKey, which follows this image's shared
    // data, so any replacement counts as a change, even one with equal pixels.
    QImage earlier = test::solidPicture(40, 30, Qt::green);

    Cover()
    {
        CoverLayout layout;
        const CoverType* type = CoverCatalogue::find(QStringLiteral("DVD Normal {0005}"));
        type->writeGeometry(layout);
        document.setCoverType(*type, layout);
        for (int slot : {1, 2})
            document.loadPicture(slot, earlier, QStringLiteral("40x30  24bit"));
    }
    // The cover counts as untouched only if both slots still hold the very same image and neither
    // holds any text.
    bool untouched() const
    {
        return document.picture(1).cacheKey() == earlier.cacheKey() && document.picture(2).cacheKey() == earlier.cacheKey() &&
               document.texts(1).empty() && document.texts(2).empty();
    }
};

} // namespace

// The Find Cover Online window's work against a local music database and art archive: a search
// through to a filled cover, thumbnails as the list asks for them, the disc in the drive, a cancel,
// and the faults, none of which touches the cover.
class tst_CoverSearch : public QObject {
    Q_OBJECT

    std::unique_ptr<test::MusicServer> m_music;
    std::unique_ptr<QTemporaryDir> m_cache;
    std::unique_ptr<MusicBrainzService> m_service;
    // Searches and thumbnails use separate service objects pointed at the same cache directory.
    std::unique_ptr<MusicBrainzService> m_thumbnails;
    std::unique_ptr<Cover> m_cover;
    // Members are destroyed in reverse order, so the search goes before the cover, services and
    // server it refers to.
    std::unique_ptr<CoverSearch> m_search;

    HttpTestServer& server() { return m_music->server; }
    // A prefix match counts every request under the path, whatever follows it.
    int arrivalsOf(const QByteArray& path) const
    {
        return int(std::count_if(m_music->server.arrivals().begin(), m_music->server.arrivals().end(),
                                 [&path](const HttpTestServer::Arrival& a) { return a.path.startsWith(path); }));
    }
    // search is asynchronous: the stage reads Searching right after the call, and TRY_COMPARE
    // waits for Idle.
    void searchAndWait()
    {
        m_search->search(QStringLiteral("Harbour Lights Long Way Round"));
        QCOMPARE(m_search->stage(), CoverSearch::Stage::Searching);
        TRY_COMPARE(m_search->stage(), CoverSearch::Stage::Idle);
    }

private slots:
    void init()
    {
        m_music = std::make_unique<test::MusicServer>();
        m_cache = std::make_unique<QTemporaryDir>();
        m_service = m_music->service(m_cache->path());
        m_thumbnails = m_music->service(m_cache->path());
        m_cover = std::make_unique<Cover>();
        m_search = std::make_unique<CoverSearch>(*m_service, *m_thumbnails, m_cover->document, m_cover->loader, false);
    }
    void cleanup()
    {
        // Resetting the search first stops its requests before breaches are read. It also keeps
        // the search from outliving the server that init replaces next.
        m_search.reset();
        QVERIFY2(m_music->ruleBreaches().isEmpty(), qPrintable(m_music->ruleBreaches().join(u'\n')));
    }

    void searchThroughToCover()
    {
        QSignalSpy taken(m_search.get(), &CoverSearch::taken);
        searchAndWait();
        // The fixtures hold two releases, with Id first; the message must mention the count.
        QCOMPARE(m_search->results().size(), size_t(2));
        QCOMPARE(m_search->results()[0].id, QLatin1String(Id));
        QVERIFY2(m_search->message().contains(u'2'), qPrintable(m_search->message()));
        QVERIFY(m_cover->untouched());

        // Only the rows in view ask for thumbnails; the release without art has none.
        m_search->wantThumbnails(0, 0);
        TRY_VERIFY(!m_search->thumbnail(0).isNull());
        QCOMPARE(m_search->thumbnail(0).size(), QSize(250, 250));
        // No request under the second release's art path shows that row 1 asked for nothing.
        QCOMPARE(arrivalsOf("/release/0e6b7a9c"), 0);

        m_search->choose(0, true);
        QCOMPARE(m_search->stage(), CoverSearch::Stage::Fetching);
        TRY_COMPARE(taken.size(), 1);
        QCOMPARE(m_search->stage(), CoverSearch::Stage::Idle);
        QCOMPARE(m_cover->document.picture(1).size(), test::MusicServer::Front.size());
        QCOMPARE(m_cover->document.picture(2).size(), test::MusicServer::Back.size());
        // The front slot keeps the bytes exactly as served, not a re-encoding.
        QCOMPARE(m_cover->document.pictureSource(1), test::MusicServer::frontBytes());
        int tracks = 0, titles = 0;
        for (int slot : {1, 2})
            for (const TextItem& item : m_cover->document.texts(slot)) {
                // A track list counts only with at least three line breaks, so four or more
                // tracks. The album title must open exactly one text across both slots.
                tracks += item.kind == TextItem::Kind::TrackList && item.text.count(u'\n') >= 3;
                titles += item.text.startsWith(QLatin1String("The Long Way Round"));
            }
        QCOMPARE(tracks, 1);
        QCOMPARE(titles, 1);
    }

    // One undo takes the whole release off the cover again.
    void takenIsOneStep()
    {
        // With a history attached, taking a release must push a single undoable entry.
        CoverHistory history(m_cover->document);
        m_search->setHistory(&history);
        searchAndWait();
        m_search->choose(0, true);
        TRY_COMPARE(m_search->stage(), CoverSearch::Stage::Idle);
        QVERIFY(!m_cover->untouched());
        QCOMPARE(history.stack().count(), 1);
        history.stack().undo();
        QVERIFY(m_cover->untouched());
        history.stack().redo();
        QCOMPARE(m_cover->document.picture(1).size(), test::MusicServer::Front.size());
    }

    // Asked again, the same search comes from the disk: the server hears nothing more.
    void repeatedSearchCostsNothing()
    {
        searchAndWait();
        // The second identical search must be answered from the cache directory, so the arrival
        // count stays the same.
        const int asked = int(server().arrivals().size());
        searchAndWait();
        QCOMPARE(m_search->results().size(), size_t(2));
        QCOMPARE(int(server().arrivals().size()), asked);
    }

    // Cancelled while the back picture is on its way: the cover stays as it was, and the answer
    // that would have come later changes nothing.
    void cancelPartWay()
    {
        // A Silent reply never answers, so the fetch of the back picture stays open until
        // cancelled.
        server().serve("/img/back.jpg", HttpTestServer::Reply{200, {}, HttpTestServer::Kind::Silent});
        searchAndWait();
        m_search->choose(0, true);
        // Waiting for the back request makes sure the cancel comes while the fetch is under way.
        TRY_COMPARE(arrivalsOf("/img/back.jpg"), 1);
        m_search->cancel();
        QCOMPARE(m_search->stage(), CoverSearch::Stage::Idle);
        QVERIFY(m_search->message().contains(QLatin1String("Cancelled")));
        // After cancel the service has no request in flight, so a late answer has nothing to land
        // in.
        QVERIFY(!m_service->busy());
        QVERIFY(m_cover->untouched());
    }

    // A new search while a release is on its way drops the release.
    void newSearchDropsTheChoice()
    {
        server().serve("/img/back.jpg", HttpTestServer::Reply{200, {}, HttpTestServer::Kind::Silent});
        searchAndWait();
        QSignalSpy taken(m_search.get(), &CoverSearch::taken);
        m_search->choose(0, true);
        TRY_COMPARE(arrivalsOf("/img/back.jpg"), 1);
        // Real back bytes are served again, so only the new search dropping the choice can keep
        // taken at zero.
        server().serve("/img/back.jpg", test::MusicServer::backBytes());
        searchAndWait();
        QCOMPARE(taken.size(), 0);
        QVERIFY(m_cover->untouched());
    }

    void faults_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<HttpTestServer::Reply>("reply");
        QTest::addColumn<bool>("choose");     // the fault comes with the choice, not the search
        QTest::addColumn<QString>("message"); // part of what the window says
        const QByteArray search("/ws/2/release");
        const QByteArray release = QByteArray("/ws/2/release/") + Id;
        const QByteArray art = QByteArray("/release/") + Id;
        // HTTP errors show their status code. Replies that are not the expected JSON, or lack
        // "releases", give "Failed", while an empty releases list gives "Nothing found".
        QTest::newRow("search server error") << search << HttpTestServer::Reply{500, "oops"} << false << "500";
        QTest::newRow("search not found") << search << HttpTestServer::Reply{404, "gone"} << false << "404";
        QTest::newRow("search garbage") << search << HttpTestServer::Reply{200, "<html>no json"} << false << "Failed";
        QTest::newRow("search without releases") << search << HttpTestServer::Reply{200, R"({"count": 0})"} << false
                                                 << "Failed";
        QTest::newRow("nothing matches") << search << HttpTestServer::Reply{200, R"({"count": 0, "releases": []})"}
                                         << false << "Nothing found";
        QTest::newRow("release garbage") << release << HttpTestServer::Reply{200, "{\"id\": 5"} << true << "Failed";
        QTest::newRow("art listing garbage") << art << HttpTestServer::Reply{200, "[1, 2"} << true << "Failed";
        QTest::newRow("front not a picture") << QByteArray("/img/front.jpg") << HttpTestServer::Reply{200, "text, not pixels"}
                                             << true << "Failed";
        QTest::newRow("front damaged")
            << QByteArray("/img/front.jpg") << HttpTestServer::Reply{200, test::MusicServer::frontBytes().left(600)} << true
            << "Failed";
        // 200LL << 20 is 209,715,200 bytes, or 200 MiB. The row expects a front picture that large
        // to be refused.
        QTest::newRow("front too large") << QByteArray("/img/front.jpg")
                                         << HttpTestServer::Reply{200, "x", HttpTestServer::Kind::Normal, 200LL << 20}
                                         << true << "Failed";
    }
    void faults()
    {
        QFETCH(QByteArray, path);
        QFETCH(HttpTestServer::Reply, reply);
        QFETCH(bool, choose);
        QFETCH(QString, message);
        server().serve(path, reply);
        QSignalSpy taken(m_search.get(), &CoverSearch::taken);
        searchAndWait();
        // For these rows the search itself succeeds, and the fault only shows while fetching the
        // chosen release.
        if (choose) {
            m_search->choose(0, true);
            TRY_COMPARE(m_search->stage(), CoverSearch::Stage::Idle);
        }
        QVERIFY2(m_search->message().contains(message), qPrintable(m_search->message()));
        QCOMPARE(taken.size(), 0);
        QVERIFY(m_cover->untouched());
    }

    // A release without any art still brings its tracks and texts, and says the slots stay.
    void releaseWithoutArt()
    {
        // A 404 on the art listing is read as a release with no art: texts still arrive and
        // picture 1 keeps the earlier image.
        server().serve(QByteArray("/release/") + Id, HttpTestServer::Reply{404, "Not Found"});
        searchAndWait();
        m_search->choose(0, true);
        TRY_COMPARE(m_search->stage(), CoverSearch::Stage::Idle);
        QVERIFY2(m_search->message().contains(QLatin1String("no pictures")), qPrintable(m_search->message()));
        QCOMPARE(m_cover->document.picture(1).cacheKey(), m_cover->earlier.cacheKey());
        QVERIFY(!m_cover->document.texts(1).empty());
    }

    void noService_data()
    {
        QTest::addColumn<int>("timeout"); // ms; 0 leaves the service's own
        QTest::newRow("no network") << 0;
        QTest::newRow("time-out") << 300;
    }
    void noService()
    {
        QFETCH(int, timeout);
        std::unique_ptr<MusicBrainzService> service;
        if (timeout) {
            // The search request never gets an answer, so the 300 ms idle timeout must end it.
            server().serve("/ws/2/release", HttpTestServer::Reply{200, {}, HttpTestServer::Kind::Silent});
            service = m_music->service(m_cache->path());
            service->setIdleTimeout(timeout);
        } else {
            // Both service endpoints use refusingUrl, so each connection attempt fails.
            const QUrl nowhere = HttpTestServer::refusingUrl("");
            service = std::make_unique<MusicBrainzService>(nowhere, nowhere, m_cache->path());
        }
        CoverSearch search(*service, *m_thumbnails, m_cover->document, m_cover->loader, false);
        search.search(QStringLiteral("anything"));
        TRY_COMPARE(search.stage(), CoverSearch::Stage::Idle);
        QVERIFY2(search.message().startsWith(QLatin1String("Failed")), qPrintable(search.message()));
        QVERIFY(search.results().empty());
    }

    // The disc in the drive: its ID lists the releases that hold it; a drive that fails says why.
    void readDisc_data()
    {
        QTest::addColumn<QString>("thrown"); // empty: the disc is read
        QTest::addColumn<QString>("message");
        QTest::newRow("disc read") << QString() << "Releases found: 2";
        QTest::newRow("no drive") << "No drive at /dev/nothing" << "No drive at /dev/nothing";
        QTest::newRow("no disc") << "No disc in the drive /dev/sr0" << "No disc in the drive";
    }
    void readDisc()
    {
        QFETCH(QString, thrown);
        QFETCH(QString, message);
        const QString discId = QStringLiteral("lwHl8fGzJyLXQR33ug60E8jhf4k-");
        // The disc ID lookup is answered with the search fixture, which gives the two releases the
        // "disc read" row expects.
        server().serve("/ws/2/discid/" + discId.toLatin1(), m_music->fixture("search.json"));
        // readDisc takes a function that returns the disc ID or throws. In error rows its
        // RuntimeError description must reach the window's message.
        m_search->readDisc([thrown, discId]() -> QString {
            if (!thrown.isEmpty())
                throw RuntimeError{Err::PathNotFound, thrown};
            return discId;
        });
        TRY_COMPARE(m_search->stage(), CoverSearch::Stage::Idle);
        QVERIFY2(m_search->message().contains(message), qPrintable(m_search->message()));
        QCOMPARE(m_search->results().size(), size_t(thrown.isEmpty() ? 2 : 0));
    }

    void emptyWordsAskNothing()
    {
        // Words made only of blanks send no request, leave the stage Idle and still set a message.
        m_search->search(QStringLiteral("   "));
        QCOMPARE(m_search->stage(), CoverSearch::Stage::Idle);
        QVERIFY(!m_search->message().isEmpty());
        QVERIFY(server().arrivals().isEmpty());
    }

    void formats_data()
    {
        QTest::addColumn<QStringList>("media");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one") << QStringList{"CD"} << "CD";
        // Equal media collapse to count × name (U+00D7). Different ones are joined by " + " in
        // order of first appearance: CD, DVD-Video, CD → 2×CD + DVD-Video. An empty name shows as
        // "?" and no media gives an empty string.
        QTest::newRow("two alike") << QStringList{"12\" Vinyl", "12\" Vinyl"} << "2\u00d712\" Vinyl";
        QTest::newRow("mixed") << QStringList{"CD", "DVD-Video", "CD"} << "2\u00d7CD + DVD-Video";
        QTest::newRow("unknown") << QStringList{""} << "?";
        QTest::newRow("none") << QStringList{} << "";
    }
    void formats()
    {
        QFETCH(QStringList, media);
        QFETCH(QString, shown);
        ReleaseSummary release;
        release.formats = media;
        QCOMPARE(CoverSearch::formats(release), shown);
    }
};

QTEST_GUILESS_MAIN(tst_CoverSearch)
#include "tst_CoverSearch.moc"

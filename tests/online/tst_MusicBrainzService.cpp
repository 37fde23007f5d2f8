/*
 * Drives MusicBrainzService and ReleaseFetch against test::MusicServer, a local HTTP server that
 * serves database and cover-art fixtures, and checks searches, releases, art, pictures, retries,
 * caching, cancellation, faults and redirects. init gives each test a fresh server and an empty
 * temporary cache directory, and service() builds a service on both, so nothing cached carries
 * from one test to the next. Answers come back through Outcome callbacks or ReleaseFetch signals
 * and are awaited with the TRY_ macros, since no answer is delivered from inside the call.
 * checkServiceRules asks the server for the rules it saw broken and fails the test if there are
 * any.
 */
#include "EncodedPicture.h"
#include "FileBytes.h"
#include "HttpTestServer.h"
#include "MusicServer.h"
#include "Patience.h"
#include "TestSupport.h"
#include "online/MusicBrainzService.h"
#include "online/ReleaseFetch.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;
using test::HttpTestServer;

// Registered so that Reply can be a QTest data column in fetchRelease_data and faults_data.
Q_DECLARE_METATYPE(HttpTestServer::Reply)

namespace {

// The release id the music server's fixtures are built around; tests ask for it and compare
// answers against it.
constexpr const char* Id = test::MusicServer::Id;

// What came back through a reply's callbacks.
template <class T>
struct Outcome {
    // Set by the success callback, left empty until then.
    std::optional<T> value;
    std::optional<RuntimeError> error;
    // Counts both callbacks together, so a wait for 1 would also show a second, unexpected answer
    // as a mismatch.
    int calls = 0;
    // The callbacks capture this, so the Outcome must outlive every request it was handed to.
    MusicBrainzService::Reply<T> reply()
    {
        // The comma operator stores the answer and counts it in one expression.
        return {[this](const T& v) { value = v, ++calls; }, [this](const RuntimeError& e) { error = e, ++calls; }};
    }
};

} // namespace

// The music database and its cover-art archive on a local server that answers with fixtures in
// their documented shapes, and that goes wrong in the ways a service goes wrong.
class tst_MusicBrainzService : public QObject {
    Q_OBJECT

    std::unique_ptr<test::MusicServer> m_music;
    // Points into m_music, so it is only valid while m_music lives; init resets both together.
    HttpTestServer* m_server = nullptr;
    // A new temporary directory for each test keeps one test's cached answers out of the next.
    std::unique_ptr<QTemporaryDir> m_cache;

    QByteArray fixture(const char* name) const { return m_music->fixture(name); }
    // Each call builds a new service on the same server and cache path; cachedForADay uses a
    // second one to stand for the program's next run.
    std::unique_ptr<MusicBrainzService> service() { return m_music->service(m_cache->path()); }
    QList<HttpTestServer::Arrival> databaseArrivals() const { return m_music->databaseArrivals(); }
    // Fails the test with every breach the server recorded, one per line.
    void checkServiceRules() const
    {
        const QStringList breaches = m_music->ruleBreaches();
        QVERIFY2(breaches.isEmpty(), qPrintable(breaches.join(QLatin1Char('\n'))));
    }

private slots:
    // Runs before every test function, so each starts with a new server, no overridden paths and
    // an empty cache.
    void init()
    {
        m_music = std::make_unique<test::MusicServer>();
        m_server = &m_music->server;
        m_cache = std::make_unique<QTemporaryDir>();
    }

    // A search, the release chosen from it, its art and both pictures, as the window asks for them.
    void searchThroughToPictures()
    {
        auto mb = service();
        Outcome<std::vector<ReleaseSummary>> found;
        Outcome<Release> release;
        Outcome<ReleaseArt> art;
        Outcome<QImage> front, back;
        mb->search(QStringLiteral("Harbour Lights Long Way Round"), found.reply());
        QCOMPARE(found.calls, 0); // never from inside the call
        // TRY_COMPARE runs the event loop until the answer arrives or its wait runs out.
        TRY_COMPARE(found.calls, 1);
        QVERIFY(found.value);
        QCOMPARE(found.value->front().id, QLatin1String(Id));
        // Release and art are asked for together; checking release right after art arrives relies
        // on them being answered in the order they were asked.
        mb->release(QLatin1String(Id), release.reply());
        mb->art(QLatin1String(Id), art.reply());
        TRY_COMPARE(art.calls, 1);
        QCOMPARE(release.calls, 1);
        QVERIFY(release.value && art.value);
        QCOMPARE(release.value->tracks.tracks().size(), size_t(4));
        // The art's front and back addresses point at the local server's images.
        mb->picture(art.value->front, front.reply());
        mb->picture(art.value->back, back.reply());
        // Each decodes on another thread: either may be heard first.
        TRY_COMPARE(back.calls, 1);
        TRY_COMPARE(front.calls, 1);
        QCOMPARE(front.value->size(), QSize(1200, 1200));
        QCOMPARE(back.value->size(), QSize(1200, 900));
        // The first database arrival is the search, whose path must carry the typed words
        // percent-encoded and fmt=json.
        const QByteArray query = databaseArrivals().first().path;
        QVERIFY2(query.contains("query=Harbour%20Lights%20Long%20Way%20Round") && query.contains("fmt=json"), query.constData());
        checkServiceRules();
    }

    // A chosen release arrives whole, or not at all.
    void fetchRelease_data()
    {
        // Each row overrides one path with a reply, or nothing when the path is empty, and names
        // the failure text expected (empty for a finished fetch) and the front picture's size.
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<HttpTestServer::Reply>("reply");
        QTest::addColumn<QString>("failure"); // empty: done
        QTest::addColumn<QSize>("front");
        // No override: the search fixture answers and the best release arrives with both pictures.
        QTest::newRow("best of a search") << QByteArray() << HttpTestServer::Reply{} << QString() << QSize(1200, 1200);
        // An empty search ends the fetch with a message naming the typed words.
        QTest::newRow("nothing found") << QByteArray("/ws/2/release") << HttpTestServer::Reply{200, R"({"count": 0, "releases": []})"}
                                       << "No release matches \"Harbour Lights\"" << QSize();
        // A 404 from the art archive is no failure: the release arrives with no pictures, so front
        // and back stay null.
        QTest::newRow("no art") << QByteArray("/release/") + Id << HttpTestServer::Reply{404, "Not Found"} << QString() << QSize();
        // A front that does not decode fails the whole fetch; the message only has to contain the
        // word picture.
        QTest::newRow("front damaged") << QByteArray("/img/front.jpg") << HttpTestServer::Reply{200, "not a picture"}
                                       << "picture" << QSize();
    }
    void fetchRelease()
    {
        QFETCH(QByteArray, path);
        QFETCH(HttpTestServer::Reply, reply);
        QFETCH(QString, failure);
        QFETCH(QSize, front);
        // The override goes in before the service is made and the fetch starts.
        if (!path.isEmpty())
            m_server->serve(path, reply);
        auto mb = service();
        ReleaseFetch fetch(*mb);
        std::optional<ChosenRelease> chosen;
        std::optional<RuntimeError> error;
        connect(&fetch, &ReleaseFetch::done, this, [&](const ChosenRelease& c) { chosen = c; });
        connect(&fetch, &ReleaseFetch::failed, this, [&](const RuntimeError& e) { error = e; });
        fetch.fetchBest(QStringLiteral("Harbour Lights"));
        // Waits for either signal; the comparison after it checks that the expected one came.
        TRY_VERIFY(chosen || error);
        QCOMPARE(bool(chosen), failure.isEmpty());
        if (error) {
            QVERIFY2(error->description.contains(failure), qPrintable(error->description));
            return;
        }
        QCOMPARE(chosen->release.summary.id, QLatin1String(Id));
        QCOMPARE(chosen->release.tracks.tracks().size(), size_t(4));
        // A null front maps to an empty QSize, so the row's QSize() stands for no picture.
        QCOMPARE(chosen->front.isNull() ? QSize() : chosen->front.size(), front);
        // Back is null exactly when no front is expected: both pictures come or neither does.
        QCOMPARE(chosen->back.isNull(), front.isEmpty());
        // The files the pictures came from, whole, for a cover file to keep.
        if (!front.isEmpty()) {
            // Compared with the server's own bytes, so the files hold the downloaded encodings as
            // sent.
            QCOMPARE(test::fileBytes(chosen->frontFile), test::MusicServer::frontBytes());
            QCOMPARE(test::fileBytes(chosen->backFile), test::MusicServer::backBytes());
        }
    }

    // Both pictures are asked for at once: a failure ends the fetch once, and the other picture,
    // arriving after it, hands nothing over.
    void pictureFailureIsHeardOnce_data()
    {
        QTest::addColumn<QList<QByteArray>>("damaged");
        QTest::newRow("front") << QList<QByteArray>{"/img/front.jpg"};
        QTest::newRow("back") << QList<QByteArray>{"/img/back.jpg"};
        QTest::newRow("both") << QList<QByteArray>{"/img/front.jpg", "/img/back.jpg"};
    }
    void pictureFailureIsHeardOnce()
    {
        QFETCH(QList<QByteArray>, damaged);
        // Each damaged path answers 200 with text, so the transfer succeeds and only decoding
        // fails.
        for (const QByteArray& path : damaged)
            m_server->serve(path, HttpTestServer::Reply{200, "not a picture"});
        auto mb = service();
        ReleaseFetch fetch(*mb);
        int done = 0;
        int failed = 0;
        connect(&fetch, &ReleaseFetch::done, this, [&] { ++done; });
        connect(&fetch, &ReleaseFetch::failed, this, [&] { ++failed; });
        // Fetching by id skips the search and goes straight to release, art and pictures.
        fetch.fetch(QLatin1String(Id));
        TRY_COMPARE(failed, 1);
        // Waiting until the service is idle gives the other picture time to arrive, so the counts
        // checked after it would show a late second report.
        TRY_VERIFY(!mb->busy());
        QCOMPARE(failed, 1);
        QCOMPARE(done, 0);
    }

    void fetchCancelled()
    {
        // A Silent reply never answers, so the fetch stays part way with the back picture
        // outstanding.
        m_server->serve("/img/back.jpg", HttpTestServer::Reply{200, {}, HttpTestServer::Kind::Silent});
        auto mb = service();
        ReleaseFetch fetch(*mb);
        int heard = 0;
        connect(&fetch, &ReleaseFetch::done, this, [&] { ++heard; });
        connect(&fetch, &ReleaseFetch::failed, this, [&] { ++heard; });
        fetch.fetch(QLatin1String(Id));
        // Waits until the back picture's request has reached the server, so the cancel falls on a
        // running request.
        TRY_VERIFY(std::any_of(m_server->arrivals().begin(), m_server->arrivals().end(),
                               [](const HttpTestServer::Arrival& a) { return a.path == "/img/back.jpg"; }));
        fetch.cancel();
        // The cancel leaves the service idle at once, without waiting for the silent request.
        QVERIFY(!mb->busy());
        // The next fetch is heard once, and alone.
        m_server->serve("/img/back.jpg", test::encoded(test::solidPicture(10, 10, Qt::blue), "PNG"));
        fetch.fetch(QLatin1String(Id));
        TRY_COMPARE(heard, 1);
    }

    void queries_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("query");
        // Runs of spaces collapse to one and the ends are trimmed.
        QTest::newRow("words") << "  Harbour   Lights " << "Harbour Lights";
        // A long run of digits becomes a barcode field, while the four digits in the last row stay
        // a plain word.
        QTest::newRow("barcode") << "5012345678900" << "barcode:5012345678900";
        // Characters with a meaning in the query syntax get a backslash before them; the doubled
        // backslashes here are C++ escapes.
        QTest::newRow("query characters taken literally") << "AC/DC: Back (Live)" << "AC\\/DC\\: Back \\(Live\\)";
        QTest::newRow("a number too short for a barcode") << "1999" << "1999";
    }
    void queries()
    {
        QFETCH(QString, typed);
        QFETCH(QString, query);
        QCOMPARE(MusicBrainzService::query(typed), query);
    }

    // A busy service is asked again after the wait it names, or after a growing one; past the
    // retries the 503 is the answer.
    void busyService_data()
    {
        QTest::addColumn<int>("busyAnswers");
        QTest::addColumn<bool>("answered");
        QTest::newRow("one 503, then the answer") << 1 << true;
        // One more 503 than MostRetries, so the retries run out before the answering turn is
        // reached.
        QTest::newRow("503 beyond the retries") << MusicBrainzService::MostRetries + 1 << false;
    }
    void busyService()
    {
        QFETCH(int, busyAnswers);
        QFETCH(bool, answered);
        QList<HttpTestServer::Reply> turns;
        for (int i = 0; i < busyAnswers; ++i)
            turns << HttpTestServer::Reply{503, "busy", HttpTestServer::Kind::Normal, -1, {{"Retry-After", "1"}}};
        turns << HttpTestServer::Reply{200, fixture("release.json")};
        // serveInTurn answers each arrival at this path with the next reply in the list; the path
        // includes the query the service sends for a release.
        m_server->serveInTurn(QByteArray("/ws/2/release/") + Id + "?inc=recordings+artist-credits&fmt=json", turns);
        auto mb = service();
        Outcome<Release> release;
        mb->release(QLatin1String(Id), release.reply());
        TRY_COMPARE(release.calls, 1);
        QCOMPARE(bool(release.value), answered);
        // Once the retries are spent, the error's number is the HTTP status itself.
        if (!answered)
            QCOMPARE(release.error->number, 503);
        // Every attempt reaches the server: the busy answers, plus the final one when it was
        // reached.
        QCOMPARE(databaseArrivals().size(), answered ? busyAnswers + 1 : busyAnswers);
        checkServiceRules();
    }

    // A repeated search costs the service nothing, also for the next run of the program.
    void cachedForADay()
    {
        Outcome<std::vector<ReleaseSummary>> first, second, later;
        auto mb = service();
        mb->search(QStringLiteral("Harbour"), first.reply());
        TRY_COMPARE(first.calls, 1);
        mb->search(QStringLiteral("Harbour"), second.reply());
        TRY_COMPARE(second.calls, 1);
        // A new service on the same cache path has no answers in memory, so its hit must come from
        // the cache on disk.
        auto nextRun = service();
        nextRun->search(QStringLiteral("Harbour"), later.reply());
        TRY_COMPARE(later.calls, 1);
        QVERIFY(second.value && later.value);
        QCOMPARE(second.value->size(), first.value->size());
        // One database arrival across all three searches: the second and the later one were served
        // from the cache.
        QCOMPARE(databaseArrivals().size(), 1);
    }

    // A cancel drops the waiting and the running request without a word, and the service goes on.
    void cancelPartWay()
    {
        // The search never answers, so it keeps running while the release request waits behind it.
        m_server->serve("/ws/2/release", HttpTestServer::Reply{200, {}, HttpTestServer::Kind::Silent});
        auto mb = service();
        Outcome<std::vector<ReleaseSummary>> running;
        Outcome<Release> waiting, after;
        mb->search(QStringLiteral("never answered"), running.reply());
        mb->release(QLatin1String(Id), waiting.reply());
        // Only one request reaches the server while the search runs, so the release is still
        // waiting when the cancel comes.
        TRY_COMPARE(m_server->arrivals().size(), 1);
        mb->cancel();
        QVERIFY(!mb->busy());
        mb->release(QLatin1String(Id), after.reply());
        TRY_COMPARE(after.calls, 1);
        QVERIFY(after.value);
        // Neither dropped request calls either of its callbacks.
        QCOMPARE(running.calls, 0);
        QCOMPARE(waiting.calls, 0);
    }

    void faults_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<HttpTestServer::Reply>("reply");
        QTest::addColumn<int>("which"); // 0 release, 1 art, 2 picture
        QTest::addColumn<int>("error"); // 0: an empty answer, not a failure
        using K = HttpTestServer::Kind;
        const QByteArray release = QByteArray("/ws/2/release/") + Id;
        const QByteArray art = QByteArray("/release/") + Id;
        // HTTP error statuses come back with the status as the error number.
        QTest::newRow("release not found") << release << HttpTestServer::Reply{404, "{}"} << 0 << 404;
        QTest::newRow("server error") << release << HttpTestServer::Reply{500, "oops"} << 0 << 500;
        // A body that is not the expected JSON is reported as a damaged list.
        QTest::newRow("garbage JSON") << release << HttpTestServer::Reply{200, "<html>proxy</html>"} << 0 << Err::DamagedList;
        QTest::newRow("JSON without an id") << release << HttpTestServer::Reply{200, R"({"title": "x"})"} << 0 << Err::DamagedList;
        // For art, a 404 is an empty answer: the success callback counts 1 when there is no front
        // and 100 when there is one, so the wait for 1 fails if a front appears.
        QTest::newRow("no art at all") << art << HttpTestServer::Reply{404, "Not Found"} << 1 << 0;
        // Starts like a JPEG but does not decode.
        QTest::newRow("damaged picture") << QByteArray("/img/x.jpg") << HttpTestServer::Reply{200, QByteArray("\xFF\xD8\xFF\xE0garbage", 12)}
                                         << 2 << Err::InvalidPicture;
        QTest::newRow("not a picture") << QByteArray("/img/x.jpg") << HttpTestServer::Reply{200, "<html>login</html>"} << 2
                                       << Err::InvalidPicture;
        // With CutShort the last number is a length beyond the body sent; at 200'000'000 the
        // picture is refused as too large, while at 5000 the transfer is reported cut.
        QTest::newRow("200 MB picture") << QByteArray("/img/x.jpg") << HttpTestServer::Reply{200, "xx", K::CutShort, 200'000'000}
                                        << 2 << Err::TooLarge;
        QTest::newRow("cut short") << QByteArray("/img/x.jpg") << HttpTestServer::Reply{200, "xx", K::CutShort, 5000} << 2
                                   << Err::TransferCut;
        // A silent server with the 500 ms idle timeout set in faults ends in a time-out.
        QTest::newRow("time-out") << release << HttpTestServer::Reply{200, {}, K::Silent} << 0 << Err::TimedOut;
    }
    void faults()
    {
        QFETCH(QByteArray, path);
        QFETCH(HttpTestServer::Reply, reply);
        QFETCH(int, which);
        QFETCH(int, error);
        m_server->serve(path, reply);
        auto mb = service();
        // Short idle wait, so the time-out row ends quickly.
        mb->setIdleTimeout(500);
        int calls = 0;
        std::optional<RuntimeError> failure;
        // One failure callback shared by all three kinds of request.
        auto failed = [&](const RuntimeError& e) { failure = e, ++calls; };
        if (which == 0)
            mb->release(QLatin1String(Id), {[&](const Release&) { ++calls; }, failed});
        else if (which == 1)
            mb->art(QLatin1String(Id), {[&](const ReleaseArt& a) { calls += a.front.isEmpty() ? 1 : 100; }, failed});
        else
            mb->picture(m_server->url(path), {[&](const QImage&) { ++calls; }, failed});
        TRY_COMPARE(calls, 1);
        // An empty art answer leaves failure unset, which matches the row's 0.
        QCOMPARE(failure ? failure->number : 0, error);
        if (!failure)
            return;
        // What failed is not kept: asking again asks the server again.
        const int asked = m_server->arrivals().size();
        // A 503 with Retry-After 0 keeps the second request retrying without a long wait, until
        // the cancel at the end stops it.
        m_server->serve(path, HttpTestServer::Reply{503, "busy", HttpTestServer::Kind::Normal, -1, {{"Retry-After", "0"}}});
        calls = 0;
        // The art row returns before this, since it has no failure.
        if (which == 0)
            mb->release(QLatin1String(Id), {[&](const Release&) { ++calls; }, failed});
        else
            mb->picture(m_server->url(path), {[&](const QImage&) { ++calls; }, failed});
        TRY_VERIFY(m_server->arrivals().size() > asked);
        mb->cancel();
    }

    void unreachable_data()
    {
        QTest::addColumn<QUrl>("database");
        QTest::addColumn<int>("error");
        // An address where nothing accepts connections.
        QTest::newRow("no server") << HttpTestServer::refusingUrl("") << Err::CannotConnect;
        // A scheme other than http or https is refused before any connection.
        QTest::newRow("not a web address") << QUrl("ftp://127.0.0.1/") << Err::AddressRefused;
    }
    void unreachable()
    {
        QFETCH(QUrl, database);
        QFETCH(int, error);
        // Built directly, with the same address for the database and the art archive.
        MusicBrainzService mb(database, database, m_cache->path());
        Outcome<std::vector<ReleaseSummary>> found;
        mb.search(QStringLiteral("anything"), found.reply());
        TRY_COMPARE(found.calls, 1);
        QCOMPARE(found.error->number, error);
    }

    // The archive's front image redirects to where the picture lies: within http and https only.
    void redirects()
    {
        // A redirect to an http address on the same server is followed.
        m_server->redirect("/release/front", (m_server->base() + QStringLiteral("/img/front.jpg")).toLatin1());
        // A redirect to a file address must be refused.
        m_server->redirect("/release/elsewhere", "file:///etc/passwd");
        auto mb = service();
        Outcome<QImage> followed, refused;
        mb->picture(m_server->url("/release/front"), followed.reply());
        mb->picture(m_server->url("/release/elsewhere"), refused.reply());
        // The followed picture decodes on another thread, so it may well be heard last.
        TRY_COMPARE(refused.calls, 1);
        TRY_COMPARE(followed.calls, 1);
        QVERIFY(followed.value);
        QCOMPARE(followed.value->size(), QSize(1200, 1200));
        QCOMPARE(refused.error->number, Err::AddressRefused);
    }
};

QTEST_GUILESS_MAIN(tst_MusicBrainzService)
#include "tst_MusicBrainzService.moc"

/*
 * Runs the built program as a child process against a local HTTP test server that plays both the
 * music database and the cover-art archive. It checks what a lookup by search or by release id
 * does to stdout, stderr, the exit code, the written PDF or cover file and the program folder.
 * initTestCase makes the shared pictures and input files once. init gives each test a fresh server
 * and a fresh program folder whose settings point both services at that server. Tests then
 * override single server paths before calling run, and afterwards read the server's recorded
 * arrivals to count requests and check the User-Agent header.
 */
#include "EncodedPicture.h"
#include "FileBytes.h"
#include "HttpTestServer.h"
#include "MusicBrainzFixtures.h"
#include "PageRaster.h"
#include "PdfWords.h"
#include "ProgramRun.h"
#include "SolidPicture.h"
#include "base/Version.h"
#include "coverfile/CoverFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using namespace tessaly;
using test::HttpTestServer;
using test::ProgramRun;

// Registers Reply as a metatype so that faults_data can put it in a QTest column and faults can
// QFETCH it.
Q_DECLARE_METATYPE(HttpTestServer::Reply)

namespace {

// The search text for --lookup; it and Id both lead to the fixture release, whose summary the
// program prints as Taken.
const QString Search = QStringLiteral("Harbour Lights - The Long Way Round");
const QString Id = QLatin1String(test::FixtureReleaseId);
// The exact stdout of a successful lookup; tests compare the whole output against it, so any extra
// line fails them.
const QString Taken = QStringLiteral("Title: The Long Way Round\n"
                                     "Artist: Harbour Lights & The Brass Band\n"
                                     "MBID: 5b11f4ce-a62d-471e-81fc-a69a8278c7da\n");
// The front text taken from the release: its title, a newline, then the artist credit.
const QString ReleaseTitle = QStringLiteral("The Long Way Round\nHarbour Lights & The Brass Band");
// The spine joins the artist credit and the title with an en dash, U+2013.
const QString ReleaseSpine = QStringLiteral("Harbour Lights & The Brass Band \u2013 The Long Way Round");
// The release request's path; its query is ignored when counting, see asked.
const QByteArray ReleasePath = QByteArray("/ws/2/release/") + test::FixtureReleaseId;
// The archive path for the release; serving 404 here stands for a release without art.
const QByteArray ArtPath = QByteArray("/release/") + test::FixtureReleaseId;

// Pairs the option with its argument: "--lookup" gets the search text and any other option gets
// the release id.
QStringList lookupOption(const QString& option)
{
    return {option, option == QLatin1String("--lookup") ? Search : Id};
}

} // namespace

// The program run as a batch user runs it, taking a release of the music database and its
// cover-art archive, both played by a local server that answers with the fixtures and goes wrong
// in the ways a service goes wrong.
class tst_HeadlessJobLookup : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir; // what the options name
    // Recreated in init for each function and data row, so no served answer or recorded arrival
    // carries over.
    std::unique_ptr<HttpTestServer> m_server;
    // Also recreated in init; home() lies inside it, so settings and MusicCache start empty for
    // every run.
    std::unique_ptr<QTemporaryDir> m_run; // the program folder and what a run writes
    // JPEG bytes of the 600x600 red front picture the fixtures serve; saved slot sources are
    // compared to them byte for byte.
    QByteArray m_front;
    // PNG bytes of the 750x600 blue back picture.
    QByteArray m_back;

    // home() is passed as --home. file() names inputs in m_dir, which is shared by all tests.
    // written() names outputs in the per-test m_run, so the checks that outputs do not exist start
    // from an empty folder.
    QString home() const { return m_run->filePath(QStringLiteral("home")); }
    QString file(const char* name) const { return m_dir.filePath(QLatin1String(name)); }
    QString written(const char* name) const { return m_run->filePath(QLatin1String(name)); }

    // The program folder's settings point both services at the local server, or a key at another address.
    void writeSettings(const QString& key = {}, const QString& address = {}, const QByteArray& more = {})
    {
        QVERIFY(QDir().mkpath(home()));
        // The INI is written with CRLF line ends.
        QByteArray ini = "[SETTINGS]\r\n";
        // Each of the two keys gets the server's base address, unless it equals key, in which case
        // it gets address. With the default empty key neither matches. Example: key
        // "CoverArtServer" with a refusing address leaves MusicBrainzServer at the server and
        // points the archive at nowhere.
        for (const QString& k : {QStringLiteral("MusicBrainzServer"), QStringLiteral("CoverArtServer")})
            ini += k.toLatin1() + '=' + (k == key ? address : m_server->base()).toLatin1() + "\r\n";
        // more is appended after the generated lines, so a line such as LookupTimeout=1 lands
        // inside [SETTINGS].
        QVERIFY(test::writeBytes(home() + QStringLiteral("/Settings.ini"), ini + more));
    }
    // Prepends --home so that the program reads the settings written here and keeps its cache in
    // this run's folder.
    ProgramRun run(const QStringList& args) const { return test::runProgram(QStringList{"--home", home()} + args); }
    // Requests for the path, whatever their query.
    int asked(const QByteArray& path) const
    {
        const QList<HttpTestServer::Arrival>& all = m_server->arrivals();
        // Only the part before '?' is compared. A search request "/ws/2/release?query=..."
        // therefore counts for "/ws/2/release", and the release request with its inc and fmt query
        // counts for ReleasePath.
        return int(std::count_if(all.begin(), all.end(),
                                 [&path](const HttpTestServer::Arrival& a) { return a.path.split('?').constFirst() == path; }));
    }
    // Every request named the program as the service's rules ask.
    void checkUserAgent() const
    {
        // The header must start a line (hence the leading CRLF), carry the version from
        // Version::text, and be followed by a space and an opening parenthesis. With no arrivals,
        // the loop checks nothing.
        const QByteArray agent = "\r\nUser-Agent: Tessaly/" + Version::text().toLatin1() + " ( ";
        for (const HttpTestServer::Arrival& a : m_server->arrivals())
            QVERIFY2(a.request.contains(agent), a.request.constData());
    }

private slots:
    // Runs once before all tests; the encoded pictures are reused by every server that init sets
    // up.
    void initTestCase()
    {
        m_front = test::encoded(test::solidPicture(600, 600, Qt::red), "JPEG");
        m_back = test::encoded(test::solidPicture(750, 600, Qt::blue), "PNG");
        // Tab-separated titles and durations; "Intro" is the first track that the --tracks rows
        // expect.
        QVERIFY(test::writeBytes(file("tracks.txt"), "Intro\t1:02\nSecond Song\t3:45\n"));
        // The green 200x200 picture given with --slot1 and --slot2; saved sources are compared
        // with its file bytes.
        QVERIFY(test::solidPicture(200, 200, Qt::green).save(file("own.png")));
    }
    // A server and a program folder of its own for every run, so no answer comes from another's cache.
    void init()
    {
        // Created first, because serveMusicBrainz and writeSettings both need its base address.
        m_server = std::make_unique<HttpTestServer>();
        m_run = std::make_unique<QTemporaryDir>();
        test::serveMusicBrainz(*m_server, m_front, m_back);
        // Default arguments, so both services point at this server.
        writeSettings();
    }

    // The release goes onto the page: front picture in slot 1, back picture in slot 2, its title
    // on the front and its tracks on the back.
    void exportsTheRelease_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("busyAnswers"); // 503s with Retry-After: 0 before the release
        QTest::newRow("best of a search") << "--lookup" << 0;
        QTest::newRow("by MBID") << "--lookup-id" << 0;
        QTest::newRow("by MBID once the service is no longer busy") << "--lookup-id" << 1;
    }
    void exportsTheRelease()
    {
        QFETCH(QString, option);
        QFETCH(int, busyAnswers);
        // busyAnswers copies of a 503 reply with Retry-After 0, followed by the 200 release
        // answer. With one busy answer the program must retry once, so asked later counts two
        // requests.
        QList<HttpTestServer::Reply> turns(busyAnswers, HttpTestServer::Reply{503, "busy", HttpTestServer::Kind::Normal, -1,
                                                                              {{"Retry-After", "0"}}});
        // The query must match the release request exactly; the body is the fixture release.json.
        m_server->serveInTurn(ReleasePath + "?inc=recordings+artist-credits&fmt=json",
                              turns << HttpTestServer::Reply{200, test::musicBrainzFixture(*m_server, "release.json")});
        const QString pdf = written("cover.pdf");
        // Cover template, then the lookup pair, then a one-sheet PDF export.
        const ProgramRun r = run(QStringList{"--cover", "CD Jewel Case Front/Back"} + lookupOption(option) +
                                 QStringList{"--one-sheet", "--pdf", pdf});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QCOMPARE(r.out, Taken);
        // A retried 503 must leave no note on stderr.
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        QCOMPARE(asked(ReleasePath), busyAnswers + 1);
        checkUserAgent();

        // Rasterised at 100; boxCm is given the same value to turn pixel bounds of a colour into
        // centimetres.
        const QImage page = test::rasterisePdf(pdf, 100);
        QVERIFY(!page.isNull());
        // The red front fills a 12.1 cm square at 4.6, 2.1; that rectangle is reused below to sort
        // words by face.
        TESSALY_COMPARE_BOX(test::boxCm(page, 100, test::near(Qt::red)), QRectF(4.6, 2.1, 12.1, 12.1));
        TESSALY_COMPARE_BOX(test::boxCm(page, 100, test::near(Qt::blue)), QRectF(3.1, 15.5, 15.1, 11.8));
        const QList<test::PdfWord> words = test::pdfWords(pdf);
        QStringList onFront, onBack;
        for (const test::PdfWord& word : words)
            (QRectF(4.6, 2.1, 12.1, 12.1).contains(word.box) ? onFront : onBack) << word.text;
        QVERIFY2(onFront.join(' ').contains(QStringLiteral("The Long Way Round Harbour Lights & The Brass Band")),
                 qPrintable(onFront.join(' ')));
        // Single words are checked, since the extracted text comes in words rather than whole
        // track titles.
        for (const char* track : {"Leaving", "Open", "Guest", "Homecoming"})
            QVERIFY2(onBack.contains(QLatin1String(track)), qPrintable(onBack.join(' ')));
    }

    // Each option given beside a lookup takes the place of that part of the release; the rest is
    // the release's, and no face holds two texts.
    void optionsTakeThePlaceOfTheirPart_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("spine");
        QTest::addColumn<QString>("firstTrack");
        QTest::addColumn<bool>("ownSlot1");
        QTest::addColumn<bool>("ownSlot2");
        // "Leaving Harbour" is the release's first track, "Intro" the first line of tracks.txt;
        // the two bools say which slots should hold own.png.
        QTest::newRow("the release alone") << QStringList{} << ReleaseTitle << ReleaseSpine << "Leaving Harbour" << false << false;
        QTest::newRow("own title") << QStringList{"--title", "Own Title"} << "Own Title" << ReleaseSpine << "Leaving Harbour"
                                   << false << false;
        QTest::newRow("own spine") << QStringList{"--spine", "Own Spine"} << ReleaseTitle << "Own Spine" << "Leaving Harbour"
                                   << false << false;
        QTest::newRow("own tracks") << QStringList{"--tracks", file("tracks.txt")} << ReleaseTitle << ReleaseSpine << "Intro"
                                    << false << false;
        QTest::newRow("own slot 1") << QStringList{"--slot1", file("own.png")} << ReleaseTitle << ReleaseSpine
                                    << "Leaving Harbour" << true << false;
        QTest::newRow("everything own") << QStringList{"--slot1", file("own.png"), "--slot2", file("own.png"), "--title", "T",
                                                       "--spine", "S", "--tracks", file("tracks.txt")}
                                        << "T" << "S" << "Intro" << true << true;
    }
    void optionsTakeThePlaceOfTheirPart()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, title);
        QFETCH(QString, spine);
        QFETCH(QString, firstTrack);
        QFETCH(bool, ownSlot1);
        QFETCH(bool, ownSlot2);
        const QString cover = written("lookup.tessaly");
        // Saves a cover file instead of exporting, so the slot texts and sources can be read back.
        const ProgramRun r = run(QStringList{"--cover", "CD Jewel Case Front/Back", "--lookup", Search} + options +
                                 QStringList{"--save-cover", cover});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QCOMPARE(r.out, Taken);
        const CoverFile saved = CoverFile::load(cover);
        const QByteArray own = test::fileBytes(file("own.png"));
        // Without an own picture, the slot keeps exactly the downloaded bytes.
        QCOMPARE(saved.slot(1).source, ownSlot1 ? own : m_front);
        QCOMPARE(saved.slot(2).source, ownSlot2 ? own : m_back);
        // The jewel case: slot 1 the front; slot 2 spine, back, spine.
        QCOMPARE(saved.slot(1).texts.size(), size_t(1));
        QCOMPARE(saved.slot(1).texts.front().text, title);
        QStringList spines, trackLists;
        for (const TextItem& item : saved.slot(2).texts)
            (item.kind == TextItem::Kind::TrackList ? trackLists : spines) << item.text;
        QCOMPARE(spines, (QStringList{spine, spine}));
        QCOMPARE(trackLists.size(), 1);
        // List lines are title, tab, duration; checking the prefix with the tab shows that
        // firstTrack is the whole first title.
        QVERIFY2(trackLists.front().startsWith(firstTrack + QLatin1Char('\t')), qPrintable(trackLists.front()));
    }

    // Alone, a lookup only says which release a job would take; it writes nothing but the cache.
    void lookupAloneOnlyTells_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("art");
        QTest::newRow("search") << "--lookup" << true;
        QTest::newRow("MBID") << "--lookup-id" << true;
        QTest::newRow("release without art") << "--lookup" << false;
    }
    void lookupAloneOnlyTells()
    {
        QFETCH(QString, option);
        QFETCH(bool, art);
        // A 404 from the archive stands for a release without art.
        if (!art)
            m_server->serve(ArtPath, HttpTestServer::Reply{404, "Not Found"});
        // The lookup pair alone, with no cover or output options.
        const ProgramRun r = run(lookupOption(option));
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, Taken);
        // With art, stderr stays empty; without art, one note that names the option given.
        QCOMPARE(r.err.trimmed(), art ? QString() : QStringLiteral("Note: --lookup: the release has no cover art; slots 1 "
                                                                   "and 2 are not filled from it"));
        // The run folder may hold only home, and home only the cache and the settings that
        // writeSettings wrote.
        QCOMPARE(QDir(m_run->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"home"});
        QCOMPARE(QDir(home()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 (QStringList{"MusicCache", "Settings.ini"}));
        checkUserAgent();
    }

    // A release without art is taken for its tracks and texts; the slots stay as the other options
    // leave them, and a page still needs its pictures.
    void releaseWithoutArt_data()
    {
        QTest::addColumn<bool>("own"); // pictures of its own for both slots
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("error");
        QTest::newRow("saved") << false << false << 0 << "";
        QTest::newRow("exported, pictures given") << true << true << 0 << "";
        // With no picture at all and a PDF asked for, the export stops at slot 1 with status 481
        // and exit code 1.
        QTest::newRow("exported without pictures") << false << true << 1 << "Status: 481 Slot 1 has no picture";
    }
    void releaseWithoutArt()
    {
        QFETCH(bool, own);
        QFETCH(bool, pdf);
        QFETCH(int, exitCode);
        QFETCH(QString, error);
        m_server->serve(ArtPath, HttpTestServer::Reply{404, "Not Found"});
        // Both a saved cover and, for some rows, a PDF are asked for; the failing row must still
        // print the release it took.
        QStringList args{"--cover", "CD Jewel Case Front/Back", "--lookup-id", Id, "--save-cover", written("none.tessaly")};
        if (own)
            args << "--slot1" << file("own.png") << "--slot2" << file("own.png");
        if (pdf)
            args << "--pdf" << written("none.pdf");
        const ProgramRun r = run(args);
        QCOMPARE(r.exitCode, exitCode);
        QCOMPARE(r.out, Taken);
        // The first line is the note; lines.value(1) gives an empty string when there is no second
        // line, which matches the empty error of the passing rows.
        const QStringList lines = r.err.trimmed().split(QLatin1Char('\n'));
        QCOMPARE(lines.first(),
                 QStringLiteral("Note: --lookup-id: the release has no cover art; slots 1 and 2 are not filled from it"));
        QCOMPARE(lines.value(1), error);
        // After the archive's 404, the front picture is never requested.
        QCOMPARE(asked(test::FixtureFrontPath), 0);
        // A failing export leaves the saved file uninspected.
        if (exitCode != 0)
            return;
        const CoverFile saved = CoverFile::load(written("none.tessaly"));
        // Slot pictures are null exactly when no own picture was given.
        QCOMPARE(saved.slot(1).picture.isNull(), !own);
        QCOMPARE(saved.slot(2).picture.isNull(), !own);
        QCOMPARE(saved.slot(1).texts.size(), size_t(1));
        QCOMPARE(saved.slot(1).texts.front().text, ReleaseTitle);
        // Three texts in slot 2: two spines and the track list, as in the jewel-case layout.
        QCOMPARE(saved.slot(2).texts.size(), size_t(3));
    }

    // Every way a lookup fails ends the job before anything is written or printed, with one line
    // naming the option and the reason.
    void faults_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<HttpTestServer::Reply>("reply");
        QTest::addColumn<QString>("refusing"); // a settings key pointed at an address where nothing listens
        QTest::addColumn<bool>("print");
        QTest::addColumn<int>("requests"); // of the path; -1: not counted
        QTest::addColumn<QString>("message");
        using R = HttpTestServer::Reply;
        using K = HttpTestServer::Kind;
        // The search endpoint; asked ignores the query.
        const QByteArray search = "/ws/2/release";
        const QByteArray front = test::FixtureFrontPath;
        // The shared middle of the message for every answer that is not the JSON expected; each
        // row prepends its option.
        const QString damaged = QStringLiteral(": 35770 The server's answer ");
        QTest::newRow("nothing matches") << "--lookup" << search << R{200, R"({"count": 0, "releases": []})"} << "" << false << 1
                                         << "--lookup: 53 No release matches \"" + Search + "\"";
        // faults checks the message with startsWith, so this row only requires that the printing
        // job's message begins this way.
        QTest::newRow("nothing matches, for the printer")
            << "--lookup" << search << R{200, R"({"count": 0, "releases": []})"} << "" << true << 1
            << "--lookup: 53 No release matches";
        // An empty path and a default Reply leave the fixtures as they are; the database key
        // points at an address where nothing listens, so requests are not counted.
        QTest::newRow("no database") << "--lookup" << QByteArray() << R{} << "MusicBrainzServer" << false << -1
                                     << "--lookup: 35764 Cannot connect to the server";
        QTest::newRow("no archive") << "--lookup-id" << QByteArray() << R{} << "CoverArtServer" << false << -1
                                    << "--lookup-id: 35764 Cannot connect to the server";
        // A Silent reply never answers; faults then writes LookupTimeout=1 for this row alone.
        QTest::newRow("time-out") << "--lookup-id" << ReleasePath << R{200, {}, K::Silent} << "" << false << 1
                                  << "--lookup-id: 35761 Request timed out";
        QTest::newRow("release not found") << "--lookup-id" << ReleasePath << R{404, "{}"} << "" << false << 1
                                           << "--lookup-id: 404 Not Found";
        QTest::newRow("server error") << "--lookup" << search << R{500, "oops"} << "" << false << 1
                                      << "--lookup: 500 Internal Server Error";
        // Every answer is 503 with Retry-After 0; the program asks four times in all before giving
        // up.
        QTest::newRow("busy past the retries")
            << "--lookup-id" << ReleasePath << R{503, "busy", K::Normal, -1, {{"Retry-After", "0"}}} << "" << false << 4
            << "--lookup-id: 503 Service Unavailable";
        QTest::newRow("search no JSON") << "--lookup" << search << R{200, "<html>proxy</html>"} << "" << false << 1
                                        << "--lookup" + damaged;
        QTest::newRow("search without releases") << "--lookup" << search << R{200, R"({"count": 1})"} << "" << false << 1
                                                 << "--lookup" + damaged;
        QTest::newRow("release without an id") << "--lookup-id" << ReleasePath << R{200, R"({"title": "x"})"} << "" << false
                                               << 1 << "--lookup-id" + damaged;
        QTest::newRow("art no JSON") << "--lookup-id" << ArtPath << R{200, "[1, 2"} << "" << false << 1
                                     << "--lookup-id" + damaged;
        // Twelve bytes that do not decode as a picture.
        QTest::newRow("front picture damaged") << "--lookup" << front << R{200, QByteArray("\xFF\xD8\xFF\xE0garbage", 12)}
                                               << "" << false << 1 << "--lookup: 481 Invalid picture";
        QTest::newRow("back no picture") << "--lookup-id" << QByteArray(test::FixtureBackPath) << R{200, "<html>login</html>"}
                                         << "" << false << 1 << "--lookup-id: 481 Invalid picture";
        // A redirect to a file: address is refused rather than followed.
        QTest::newRow("picture redirected to a file")
            << "--lookup-id" << front << R{302, {}, K::Normal, -1, {{"Location", "file:///etc/passwd"}}} << "" << false << 1
            << "--lookup-id: 35752 Only http and https addresses are used";
    }
    void faults()
    {
        QFETCH(QString, option);
        QFETCH(QByteArray, path);
        QFETCH(HttpTestServer::Reply, reply);
        QFETCH(QString, refusing);
        QFETCH(bool, print);
        QFETCH(int, requests);
        QFETCH(QString, message);
        // Rows with an empty path keep every fixture answer.
        if (!path.isEmpty())
            m_server->serve(path, reply);
        // Only a silent server is waited for, and only a second, so the test does not wait 30.
        writeSettings(refusing, HttpTestServer::refusingUrl("").toString(),
                      reply.kind == HttpTestServer::Kind::Silent ? "LookupTimeout=1\r\n" : "");
        const QString pdf = written("never.pdf");
        const QString cover = written("never.tessaly");
        // A --print job must print nothing; the other rows ask for both a cover file and a PDF,
        // and neither may appear.
        const QStringList output = print ? QStringList{"--print"} : QStringList{"--save-cover", cover, "--pdf", pdf};
        const ProgramRun r = run(QStringList{"--cover", "CD Jewel Case Front/Back"} + lookupOption(option) + output);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.startsWith(message), qPrintable(r.err));
        // Exactly one line once the trailing newline is trimmed.
        QVERIFY2(!r.err.trimmed().contains(QLatin1Char('\n')), qPrintable(r.err));
        QCOMPARE(r.out, QString());
        QVERIFY(!QFileInfo::exists(pdf));
        QVERIFY(!QFileInfo::exists(cover));
        // The failed job adds no PrintedToDate entry to the settings.
        QVERIFY(!test::fileBytes(home() + QStringLiteral("/Settings.ini")).contains("PrintedToDate"));
        if (requests >= 0)
            QCOMPARE(asked(path), requests);
        // Holds for failing runs too; a refused connection leaves no arrival to check.
        checkUserAgent();
    }
};

// A main without widgets: the tests drive a child process and read files.
QTEST_GUILESS_MAIN(tst_HeadlessJobLookup)
#include "tst_HeadlessJobLookup.moc"

/*
 * Checks ReleaseLookup, which lets a caller wait on a MusicBrainzService until a release arrives
 * with its tracks and its front and back pictures. It also checks the static helpers that
 * recognise release IDs, write a label text and note absent cover art. init gives each test a
 * fresh HttpTestServer serving the MusicBrainz fixtures and a fresh temporary cache folder, so no
 * cached answer carries over between tests. A failure is expected to come out as a thrown
 * RuntimeError carrying the HTTP status the server sent.
 */
#include "EncodedPicture.h"
#include "HttpTestServer.h"
#include "MusicBrainzFixtures.h"
#include "SolidPicture.h"
#include "online/MusicBrainzService.h"
#include "online/ReleaseLookup.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;
using test::HttpTestServer;

// A release fetched whole by a caller that waits for it, against a local server answering with the
// fixtures, and what a batch job says about it.
class tst_ReleaseLookup : public QObject {
    Q_OBJECT

    std::unique_ptr<HttpTestServer> m_server;
    // Held by pointer so init can replace it; each replacement deletes the previous temporary
    // folder and every answer cached in it.
    std::unique_ptr<QTemporaryDir> m_cache;

    std::unique_ptr<MusicBrainzService> service() const
    {
        // Both base URLs point at the one local server, so metadata and picture requests are
        // answered there; the cache is the temporary folder made in init.
        return std::make_unique<MusicBrainzService>(QUrl(m_server->base()), QUrl(m_server->base()), m_cache->path());
    }

private slots:
    void init()
    {
        m_server = std::make_unique<HttpTestServer>();
        m_cache = std::make_unique<QTemporaryDir>();
        // The front fixture is a 300 x 300 JPEG and the back a 400 x 300 PNG, so the sizes checked
        // later tell the two slots apart and show that each picture was decoded.
        test::serveMusicBrainz(*m_server, test::encoded(test::solidPicture(300, 300, Qt::red), "JPEG"),
                               test::encoded(test::solidPicture(400, 300, Qt::blue), "PNG"));
    }

    // Each call returns with everything in hand, also when every answer comes from the cache and
    // so arrives without any network traffic to wait for.
    void returnsTheWholeRelease_data()
    {
        QTest::addColumn<bool>("search");
        QTest::newRow("best of a search") << true;
        QTest::newRow("by MBID") << false;
    }
    void returnsTheWholeRelease()
    {
        QFETCH(bool, search);
        auto mb = service();
        ReleaseLookup lookup(*mb);
        // Both ways should end at the same fixture release: a free-text search whose best hit it
        // is, or a direct fetch by its ID.
        const auto take = [&] {
            return search ? lookup.best(QStringLiteral("Harbour Lights - The Long Way Round"))
                          : lookup.release(QLatin1String(test::FixtureReleaseId));
        };
        // The second round runs on the same service and cache, so it is answered from what the
        // first round stored; the same checks show that a fully cached lookup also returns with
        // everything in hand.
        for (const char* round : {"asked", "cached"}) {
            const ChosenRelease chosen = take();
            QVERIFY2(chosen.release.summary.id == QLatin1String(test::FixtureReleaseId), round);
            QCOMPARE(chosen.release.tracks.tracks().size(), size_t(4));
            QCOMPARE(chosen.front.size(), QSize(300, 300));
            QCOMPARE(chosen.back.size(), QSize(400, 300));
            // No request may still be pending on the service once the lookup has returned.
            QVERIFY(!mb->busy());
        }
        // A single request for the front picture over both rounds shows the second round came from
        // the cache.
        QCOMPARE(m_server->requests(QByteArray(test::FixtureFrontPath)), 1);
    }

    // A failure is thrown as the service reported it, and the next lookup on the same service
    // starts afresh.
    void throwsWhatStoppedIt()
    {
        // A 500 on the release path makes the fetch by ID fail, and the search below is expected
        // to throw the same status.
        m_server->serve(QByteArray("/release/") + test::FixtureReleaseId, HttpTestServer::Reply{500, "oops"});
        auto mb = service();
        ReleaseLookup lookup(*mb);
        try {
            lookup.release(QLatin1String(test::FixtureReleaseId));
            QFAIL("no failure");
        } catch (const RuntimeError& e) {
            QCOMPARE(e.number, 500);
        }
        // A second failing lookup on the same object shows the first failure leaves nothing behind
        // that blocks or skips the next call.
        try {
            lookup.best(QStringLiteral("Harbour"));
            QFAIL("no failure");
        } catch (const RuntimeError& e) {
            QCOMPARE(e.number, 500);
        }
        // With a normal answer back on the release path, the third lookup must succeed and reach
        // the pictures, which the 300 x 300 front confirms.
        m_server->serve(QByteArray("/release/") + test::FixtureReleaseId,
                        test::musicBrainzFixture(*m_server, "art.json"));
        QCOMPARE(lookup.release(QLatin1String(test::FixtureReleaseId)).front.size(), QSize(300, 300));
    }

    void releaseIds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("id");
        // Only the bare 8-4-4-4-12 hexadecimal form counts, in either case; any wrapping, prefix
        // or trailing newline rejects the text.
        QTest::newRow("as the database writes it") << "5b11f4ce-a62d-471e-81fc-a69a8278c7da" << true;
        QTest::newRow("in capitals") << "5B11F4CE-A62D-471E-81FC-A69A8278C7DA" << true;
        QTest::newRow("one digit short") << "5b11f4ce-a62d-471e-81fc-a69a8278c7d" << false;
        QTest::newRow("one digit over") << "5b11f4ce-a62d-471e-81fc-a69a8278c7da0" << false;
        QTest::newRow("without dashes") << "5b11f4cea62d471e81fca69a8278c7da" << false;
        QTest::newRow("dashes misplaced") << "5b11f4c-ea62d-471e-81fc-a69a8278c7da" << false;
        QTest::newRow("not hexadecimal") << "5b11f4ce-a62d-471e-81fc-a69a8278c7dg" << false;
        QTest::newRow("in braces") << "{5b11f4ce-a62d-471e-81fc-a69a8278c7da}" << false;
        QTest::newRow("an address") << "https://musicbrainz.org/release/5b11f4ce-a62d-471e-81fc-a69a8278c7da" << false;
        QTest::newRow("a line more") << "5b11f4ce-a62d-471e-81fc-a69a8278c7da\n" << false;
        QTest::newRow("empty") << "" << false;
    }
    void releaseIds()
    {
        QFETCH(QString, text);
        QFETCH(bool, id);
        QCOMPARE(ReleaseLookup::isReleaseId(text), id);
    }

    // A label a line, whatever line breaks the database's texts hold.
    void described()
    {
        // Only the summary is filled; the expected text shows the title's line break turned into a
        // space and its trailing space dropped, while the ampersand passes through unchanged.
        ChosenRelease chosen;
        chosen.release.summary.id = QLatin1String(test::FixtureReleaseId);
        chosen.release.summary.title = QStringLiteral("The Long\nWay Round ");
        chosen.release.summary.artist = QStringLiteral("Harbour Lights & The Brass Band");
        QCOMPARE(ReleaseLookup::described(chosen), QStringLiteral("Title: The Long Way Round\n"
                                                                  "Artist: Harbour Lights & The Brass Band\n"
                                                                  "MBID: 5b11f4ce-a62d-471e-81fc-a69a8278c7da\n"));
    }

    void missingArt_data()
    {
        QTest::addColumn<bool>("front");
        QTest::addColumn<bool>("back");
        QTest::addColumn<QString>("note");
        // The note names the absent pictures and the slots left unfilled, slot 1 for the front and
        // slot 2 for the back; with both present it is empty.
        QTest::newRow("both") << true << true << "";
        QTest::newRow("none") << false << false << "the release has no cover art; slots 1 and 2 are not filled from it";
        QTest::newRow("no back") << true << false << "the release has no back picture; slot 2 is not filled from it";
        QTest::newRow("no front") << false << true << "the release has no front picture; slot 1 is not filled from it";
    }
    void missingArt()
    {
        QFETCH(bool, front);
        QFETCH(bool, back);
        QFETCH(QString, note);
        ChosenRelease chosen;
        // A picture left unset stays default-constructed, and that is what the helper is expected
        // to treat as missing.
        if (front)
            chosen.front = test::solidPicture(2, 2, Qt::red);
        if (back)
            chosen.back = test::solidPicture(2, 2, Qt::blue);
        QCOMPARE(ReleaseLookup::missingArt(chosen), note);
    }
};

// Runs under a core application, since nothing here shows a widget.
QTEST_GUILESS_MAIN(tst_ReleaseLookup)
#include "tst_ReleaseLookup.moc"

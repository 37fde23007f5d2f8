#include "FileBytes.h"
#include "TestSupport.h"
#include "base/RuntimeError.h"
#include "online/MusicBrainzAnswer.h"

#include <QtTest>

using namespace tessaly;

// The music database's answers, from fixtures written after its documentation, and answers that are
// broken in the ways a server or a proxy breaks them.
class tst_MusicBrainzAnswer : public QObject {
    Q_OBJECT

    static QByteArray fixture(const char* name)
    {
        return test::fileBytes(test::fixture(QStringLiteral("musicbrainz/") + QLatin1String(name)));
    }

private slots:
    void searchResults()
    {
        const std::vector<ReleaseSummary> found = MusicBrainzAnswer::searchResults(fixture("search.json"));
        QCOMPARE(found.size(), size_t(2)); // the one without an id is no choice
        QCOMPARE(found[0].id, QStringLiteral("5b11f4ce-a62d-471e-81fc-a69a8278c7da"));
        QCOMPARE(found[0].score, 100);
        QCOMPARE(found[0].artist, QStringLiteral("Harbour Lights & The Brass Band"));
        QCOMPARE(found[0].date, QStringLiteral("1998-03-02"));
        QCOMPARE(found[0].country, QStringLiteral("GB"));
        QCOMPARE(found[0].formats, QStringList{"CD"});
        QCOMPARE(found[0].trackCount, 12);
        // Missing fields: the credit's artist name stands in, the media's tracks are counted.
        QCOMPARE(found[1].artist, QStringLiteral("Harbour Lights"));
        QCOMPARE(found[1].country, QString());
        QCOMPARE(found[1].formats, (QStringList{"12\" Vinyl", "12\" Vinyl"}));
        QCOMPARE(found[1].trackCount, 12);
    }

    void releaseTracks()
    {
        const Release release = MusicBrainzAnswer::release(fixture("release.json"));
        QCOMPARE(release.summary.title, QStringLiteral("The Long Way Round"));
        QVERIFY(release.hasArtwork);
        QStringList lines;
        for (const TrackList::Track& t : release.tracks.tracks())
            lines << t.title + QLatin1Char('|') + t.duration;
        // Over both media, in order; the recording stands in for a missing title or length; a
        // guest's credit is named; no length at all stays empty.
        QCOMPARE(lines, (QStringList{"Leaving Harbour|4:05", "Open Water|1:02:05", QStringLiteral("Mara Quill – Guest Verse|"),
                                     "Homecoming|1:00"}));
    }

    void art()
    {
        const ReleaseArt art = MusicBrainzAnswer::art(fixture("art.json"));
        QCOMPARE(art.front, QUrl("http://127.0.0.1/img/front.jpg"));
        QCOMPARE(art.back, QUrl("http://127.0.0.1/img/back.jpg"));
        QCOMPARE(art.thumbnail, QUrl("http://127.0.0.1/img/front-250.jpg"));
        const ReleaseArt none = MusicBrainzAnswer::art(R"({"images": [{"types": ["Medium"], "image": "x"}]})");
        QVERIFY(none.front.isEmpty() && none.back.isEmpty() && none.thumbnail.isEmpty());
    }

    void damagedAnswers_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("which"); // 0 search, 1 release, 2 art
        QTest::newRow("HTML from a proxy") << QByteArray("<html><body>Gateway</body></html>") << 0;
        QTest::newRow("cut off") << fixture("search.json").left(300) << 0;
        QTest::newRow("an array") << QByteArray("[1, 2, 3]") << 0;
        QTest::newRow("search without releases") << QByteArray(R"({"count": 0})") << 0;
        QTest::newRow("release without id") << QByteArray(R"({"title": "x", "media": []})") << 1;
        QTest::newRow("empty body") << QByteArray() << 1;
        QTest::newRow("art without images") << QByteArray(R"({"release": "x"})") << 2;
    }
    void damagedAnswers()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, which);
        try {
            if (which == 0)
                MusicBrainzAnswer::searchResults(json);
            else if (which == 1)
                MusicBrainzAnswer::release(json);
            else
                MusicBrainzAnswer::art(json);
            QFAIL("a damaged answer was taken");
        } catch (const RuntimeError& e) {
            QCOMPARE(e.number, Err::DamagedList);
        }
    }

    // Fields of the wrong type read as missing rather than as garbage.
    void wrongTypes()
    {
        const Release release = MusicBrainzAnswer::release(
            R"({"id": "x", "title": 7, "media": {"not": "a list"}, "artist-credit": "nobody", "cover-art-archive": null})");
        QCOMPARE(release.summary.title, QString());
        QCOMPARE(release.summary.artist, QString());
        QVERIFY(release.tracks.tracks().empty());
        QVERIFY(!release.hasArtwork);
        const std::vector<ReleaseSummary> found =
            MusicBrainzAnswer::searchResults(R"({"releases": [{"id": "y", "media": [{"track-count": "3"}, 5]}]})");
        QCOMPARE(found.size(), size_t(1));
        QCOMPARE(found[0].trackCount, 0);
        QCOMPARE(found[0].formats, (QStringList{"?", "?"}));
    }
};

QTEST_GUILESS_MAIN(tst_MusicBrainzAnswer)
#include "tst_MusicBrainzAnswer.moc"

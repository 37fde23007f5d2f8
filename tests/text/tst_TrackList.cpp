/*
 * Tests TrackList, which parses bytes into tracks of a title and an optional duration, and refuses
 * bytes that are not UTF-8 with a RuntimeError naming the line. The described helper flattens
 * tracks to "title|duration" strings so each table row compares as a plain list. Cases cover tabs
 * and durations, line ends, blank lines, a byte order mark, non-Latin titles, 500 lines, and
 * turning a list into item text and back.
 */
#include "base/RuntimeError.h"
#include "text/TrackList.h"

#include <QtTest>

using namespace tessaly;

namespace {

// "title|duration" for each track, so a table row reads as the list it expects.
QStringList described(const TrackList& list)
{
    QStringList out;
    for (const TrackList::Track& track : list.tracks())
        out << track.title + QLatin1Char('|') + track.duration;
    return out;
}

} // namespace

class tst_TrackList : public QObject {
    Q_OBJECT
private slots:
    void fromBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("tracks");
        QTest::newRow("titles only") << QByteArray("One\nTwo\nThree") << QStringList{"One|", "Two|", "Three|"};
        QTest::newRow("durations after a tab") << QByteArray("Intro\t1:05\nLong Song\t12:34\nSuite\t1:02:03\n")
                                              << QStringList{"Intro|1:05", "Long Song|12:34", "Suite|1:02:03"};
        QTest::newRow("Windows line ends") << QByteArray("One\t3:00\r\nTwo\r\n") << QStringList{"One|3:00", "Two|"};
        QTest::newRow("blank lines skipped") << QByteArray("\n\nOne\n   \n\t\nTwo\n\n") << QStringList{"One|", "Two|"};
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBFOne\nTwo") << QStringList{"One|", "Two|"};
        // Only what follows the last tab can be a duration; any other tab becomes a space, so
        // "A\tB\t4:20" reads as title "A B" and duration "4:20".
        QTest::newRow("a tab without a duration is spacing")
            << QByteArray("Live\tin Paris\nA\tB\t4:20") << QStringList{"Live in Paris|", "A B|4:20"};
        // "3:5" has one digit after the colon and "x:00" a letter before it, so neither is taken
        // as a duration and the tab turns into a space in the title.
        QTest::newRow("not a duration") << QByteArray("Take\t3:5\nTake\tx:00") << QStringList{"Take 3:5|", "Take x:00|"};
        QTest::newRow("non-Latin titles") << QByteArray("Καλημέρα\t2:00\nשלום\n東京\t3:10")
                                         << QStringList{"Καλημέρα|2:00", "שלום|", "東京|3:10"};
        // Empty input gives an empty list, not an error.
        QTest::newRow("empty file") << QByteArray() << QStringList{};
    }
    void fromBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, tracks);
        QCOMPARE(described(TrackList::fromBytes(bytes)), tracks);
    }

    // Bytes that are not UTF-8 are refused, naming the line, rather than printed as wrong letters.
    void invalidUtf8_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("line");
        QTest::newRow("Latin-1 on the first line") << QByteArray("Caf\xE9\t3:00\nTwo") << 1;
        QTest::newRow("on the third line, Windows line ends") << QByteArray("One\r\nTwo\r\nS\xFC\xDF\r\n") << 3;
        QTest::newRow("cut sequence at the end") << QByteArray("One\nTwo \xE2\x82") << 2;
    }
    void invalidUtf8()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        try {
            TrackList::fromBytes(bytes);
            QFAIL("no error");
        } catch (const RuntimeError& error) {
            // The error carries Err::TypeMismatch, and its description both says "not UTF-8" and
            // names the line, counted from 1.
            QCOMPARE(error.number, Err::TypeMismatch);
            QVERIFY2(error.description.contains(QStringLiteral("not UTF-8")), qPrintable(error.description));
            QVERIFY2(error.description.contains(QStringLiteral("line %1").arg(line)), qPrintable(error.description));
        }
    }

    void fiveHundredLines()
    {
        QByteArray bytes;
        // Each line ends in \r\n and has the duration i mod 60, a colon, a 0 and i mod 10; for
        // track 500 that gives 20:00.
        for (int i = 1; i <= 500; ++i)
            bytes += "Track " + QByteArray::number(i) + "\t" + QByteArray::number(i % 60) + ":0" +
                     QByteArray::number(i % 10) + "\r\n";
        const TrackList list = TrackList::fromBytes(bytes);
        QCOMPARE(int(list.tracks().size()), 500);
        QCOMPARE(list.tracks().front().title, QStringLiteral("Track 1"));
        QCOMPARE(list.tracks().back(), (TrackList::Track{QStringLiteral("Track 500"), QStringLiteral("20:00")}));
    }

    // The item text a track list is kept as reads back to the same tracks.
    void textRoundTrip()
    {
        // The input mixes line ends, has a blank line and a three-part duration.
        const TrackList list = TrackList::fromBytes("One\t3:00\r\n\r\nTwo\nThree\t1:02:03\n");
        // Compared through described, the text that toText writes must read back through fromText
        // to the same titles and durations.
        QCOMPARE(described(TrackList::fromText(list.toText())), described(list));
    }
};

QTEST_GUILESS_MAIN(tst_TrackList)
#include "tst_TrackList.moc"

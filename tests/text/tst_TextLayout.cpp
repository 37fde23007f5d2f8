/*
 * Tests TextLayout, which takes a TextItem and a box size in centimetres and reports the point
 * size chosen, the lines set, the track-list columns and whether the text fit. Small helpers build
 * plain items, tab-separated track lists and runs of numbered words, and three fixed box sizes
 * stand for covers. initTestCase skips the whole run when the default family is missing, since the
 * expected results assume that font. The cases cover fitted and fixed sizing, empty and huge
 * input, over-wide words, font fallback, line breaks, quarter-turn rotation, other scripts and
 * multi-column track lists.
 */
#include "text/TextLayout.h"

#include <QFontDatabase>
#include <QtTest>

using namespace tessaly;

namespace {

// Builds an item with everything but its text left at the defaults checked in newItemDefaults, so
// it is sized to fit between 6 and 36 points.
TextItem plain(const QString& text)
{
    TextItem item;
    item.text = text;
    return item;
}

// Each line is a title, a tab and a duration: a count of 2 gives "Song 1\t3:45\nSong 2\t3:45",
// which trackColumns expects to come back as "1. Song 1 3:45" and "2. Song 2 3:45".
TextItem trackList(int count, const QString& duration = QStringLiteral("3:45"))
{
    TextItem item;
    item.kind = TextItem::Kind::TrackList;
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Song %1\t%2").arg(i).arg(duration);
    item.text = lines.join(QLatin1Char('\n'));
    return item;
}

// Distinct numbered words joined by single spaces: 3 gives "word0 word1 word2", so the text grows
// with count while no single word grows much.
QString words(int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QStringLiteral("word%1").arg(i);
    return out.join(QLatin1Char(' '));
}

// Boxes of the covers text goes on, in centimetres.
const QSizeF CdFront(12.1, 12.1);
const QSizeF CdInlay(15.1, 11.8);
// A spine is narrow and tall, so unrotated text must fit across 1.4 cm while a quarter turn lays
// it along 18.3 cm.
const QSizeF DvdSpine(1.4, 18.3);

} // namespace

class tst_TextLayout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Every other case measures with the default family, so without it they would measure some
        // other font and report failures that say nothing about the layout.
        if (!QFontDatabase::hasFamily(TextItem::DefaultFamily))
            QSKIP("DejaVu Sans (fonts-dejavu-core) is not installed: scripts/setup.sh installs it");
    }

    // The other cases rely on these defaults: a fresh item fits between 6 and 36 points, centred,
    // unrotated, of plain kind and with no box of its own.
    void newItemDefaults()
    {
        const TextItem item;
        QCOMPARE(item.family, QStringLiteral("DejaVu Sans"));
        QCOMPARE(item.margin, Length::mm(3));
        QCOMPARE(item.size, TextItem::Size::Fit);
        QCOMPARE(item.minPoints, 6.0);
        QCOMPARE(item.maxPoints, 36.0);
        QCOMPARE(item.points, 12.0);
        QCOMPARE(item.colour, QColor(Qt::black));
        QCOMPARE(item.horizontal, TextItem::Horizontal::Centre);
        QCOMPARE(item.vertical, TextItem::Vertical::Centre);
        QCOMPARE(item.rotation, 0);
        QCOMPARE(item.effect, TextItem::Effect::None);
        QCOMPARE(item.kind, TextItem::Kind::Plain);
        QVERIFY(!item.box);
    }

    // The size a fitted text takes: the largest of its range that fits, never more, never less.
    void fittedSize_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSizeF>("box");
        QTest::addColumn<double>("points");
        QTest::newRow("a short title takes the largest size") << "Title" << CdFront << 36.0;
        // 2000 words cannot fit 12.1 cm at any size in the range, so the fit stops at minPoints
        // instead of going below it.
        QTest::newRow("a long text the smallest") << words(2000) << CdFront << 6.0;
        // With nothing to measure the text fits at once, so the fit keeps maxPoints.
        QTest::newRow("an empty item the largest") << "" << CdFront << 36.0;
    }
    void fittedSize()
    {
        QFETCH(QString, text);
        QFETCH(QSizeF, box);
        QFETCH(double, points);
        QCOMPARE(TextLayout(plain(text), box).points(), points);
    }

    // Each longer text is set smaller or as large, and fits while the smallest size allows.
    void fitShrinksAsTextGrows()
    {
        // Starts above any possible size so the first comparison always passes.
        double previous = 1000;
        QList<double> sizes;
        for (int count : {1, 3, 10, 30, 100, 300}) {
            const TextLayout layout(plain(words(count)), CdFront);
            QVERIFY2(layout.points() <= previous, qPrintable(QStringLiteral("%1 words").arg(count)));
            QVERIFY2(layout.fits(), qPrintable(QStringLiteral("%1 words").arg(count)));
            previous = layout.points();
            sizes << layout.points();
        }
        // From one word to 300 the size must drop by more than 10 points, so a fit that barely
        // shrinks fails here.
        QVERIFY2(sizes.first() > sizes.last() + 10, qPrintable(QStringLiteral("%1 to %2").arg(sizes.first()).arg(sizes.last())));
        // Half a point more would not have fitted.
        TextItem bigger = plain(words(30));
        bigger.size = TextItem::Size::Fixed;
        // sizes[3] is the fitted size for 30 words; fixing the size 0.5 pt above it must overflow,
        // showing the fit chose within half a point of the largest size that fits.
        bigger.points = sizes[3] + 0.5;
        QVERIFY(!TextLayout(bigger, CdFront).fits());
    }

    void fixedSizeStays()
    {
        TextItem item = plain(words(300));
        item.size = TextItem::Size::Fixed;
        item.points = 12;
        const TextLayout layout(item, CdFront);
        QCOMPARE(layout.points(), 12.0);
        // At a fixed size the layout keeps the given points and reports the overflow through
        // tooTall and fits instead of shrinking.
        QVERIFY(layout.tooTall());
        QVERIFY(!layout.fits());
    }

    // Bad input lays out without harm and says what did not fit.
    void emptyItem()
    {
        const TextLayout layout(plain(QString()), CdFront);
        QVERIFY(layout.fits());
        // No text gives no pieces and nothing left over.
        QVERIFY(layout.pieces().empty());
        QCOMPARE(layout.leftover(), 0);
    }

    void tenThousandCharacterTitle()
    {
        // Repeats a 12-character phrase 834 times (10,008 characters) and cuts it to exactly
        // 10,000; the words are short, so only the height overflows and wordTooLong stays false.
        const QString title = QString(QStringLiteral("Ab cd ef gh ")).repeated(834).left(10000);
        const TextLayout layout(plain(title), CdFront);
        QCOMPARE(layout.points(), 6.0);
        QVERIFY(layout.tooTall());
        QVERIFY(!layout.wordTooLong());
        // Joining and simplifying compares the words only, so this checks that no word is lost or
        // altered even though the text does not fit.
        QCOMPARE(layout.lines().join(QLatin1Char(' ')).simplified(), title.simplified());
    }

    // A word wider than its box shrinks a fitted text until it fits; a fixed size says it does not.
    void wordTooLong_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<bool>("tooLong");
        QTest::addColumn<double>("below");
        // below is an upper bound on the points: 36.0 means it shrank under the 36 requested,
        // 1000.0 sets no bound, and 6.01 means it ended at the 6-point minimum.
        QTest::newRow("fit shrinks for a long word") << "Supercalifragilistic" << false << false << 36.0;
        QTest::newRow("fixed reports it") << "Supercalifragilistic" << true << true << 1000.0;
        QTest::newRow("too long even at the smallest size") << QString(200, QLatin1Char('W')) << false << true << 6.01;
    }
    void wordTooLong()
    {
        QFETCH(QString, text);
        QFETCH(bool, fixed);
        QFETCH(bool, tooLong);
        QFETCH(double, below);
        TextItem item = plain(text);
        item.size = fixed ? TextItem::Size::Fixed : TextItem::Size::Fit;
        item.points = 36;
        // A 6 by 6 cm box, narrower than the 20-letter word at 36 pt and narrower than 200 W's
        // even at 6 pt.
        const TextLayout layout(item, QSizeF(6, 6));
        QCOMPARE(layout.wordTooLong(), tooLong);
        QCOMPARE(layout.fits(), !tooLong);
        QVERIFY(layout.points() < below);
    }

    void fontFallback_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("used");
        QTest::addColumn<bool>("fellBack");
        QTest::newRow("installed") << "Liberation Sans" << "Liberation Sans" << false;
        // An unknown or empty family falls back to the default and says so, and the title still
        // fits.
        QTest::newRow("not installed") << "No Such Family 4711" << "DejaVu Sans" << true;
        QTest::newRow("no family at all") << "" << "DejaVu Sans" << true;
    }
    void fontFallback()
    {
        QFETCH(QString, family);
        QFETCH(QString, used);
        QFETCH(bool, fellBack);
        // The installed row needs a second family besides the default, so every row skips without
        // it.
        if (!QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")))
            QSKIP("Liberation Sans (fonts-liberation2) is not installed");
        TextItem item = plain(QStringLiteral("Title"));
        item.family = family;
        const TextLayout layout(item, CdFront);
        QCOMPARE(layout.family(), used);
        QCOMPARE(layout.fontFellBack(), fellBack);
        QVERIFY(layout.fits());
    }

    // Lines break where the text says, Windows line ends too, and blank lines keep their room.
    void lineBreaks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("Unix") << "One\nTwo" << QStringList{"One", "Two"};
        // A trailing \r\n ends an empty last line, so three lines come back and none keeps a \r.
        QTest::newRow("Windows") << "One\r\nTwo\r\n" << QStringList{"One", "Two", ""};
        QTest::newRow("blank line") << "One\n\nTwo" << QStringList{"One", "", "Two"};
    }
    void lineBreaks()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(TextLayout(plain(text), CdFront).lines(), lines);
    }

    // A quarter turn lays the text along the box's height: a spine's long side.
    void quarterTurnRunsAlongTheHeight_data()
    {
        QTest::addColumn<int>("rotation");
        QTest::addColumn<bool>("alongHeight");
        QTest::newRow("0") << 0 << false;
        QTest::newRow("90") << 90 << true;
        QTest::newRow("180") << 180 << false;
        QTest::newRow("270") << 270 << true;
        // The angle is taken to the nearest quarter turn and wrapped, so -90 acts as 270, 100 as
        // 90 and 40 as 0.
        QTest::newRow("-90, as 270") << -90 << true;
        QTest::newRow("100, nearest is 90") << 100 << true;
        QTest::newRow("40, nearest is 0") << 40 << false;
    }
    void quarterTurnRunsAlongTheHeight()
    {
        QFETCH(int, rotation);
        QFETCH(bool, alongHeight);
        TextItem item = plain(QStringLiteral("The Title Along The Spine"));
        item.rotation = rotation;
        const TextLayout layout(item, DvdSpine);
        // frame() is the box as the text sees it: wider than tall only when a quarter turn swaps
        // the spine's 1.4 by 18.3 cm.
        QCOMPARE(layout.frame().width() > layout.frame().height(), alongHeight);
        // Along the spine the title is set much larger than across it.
        QCOMPARE(layout.points() > 12, alongHeight);
        // Across the 1.4 cm width the title may not fit even at 6 pt, so fits is required only
        // along the height.
        QVERIFY(layout.fits() || !alongHeight);
    }

    // Right-to-left and non-Latin scripts are laid out and fit like any other.
    void scripts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("Arabic") << QStringLiteral("مرحبا بالعالم");
        QTest::newRow("Hebrew") << QStringLiteral("שלום עולם");
        QTest::newRow("Greek") << QStringLiteral("Καλημέρα κόσμε");
        QTest::newRow("mixed") << QStringLiteral("Title العنوان 2024");
    }
    void scripts()
    {
        QFETCH(QString, text);
        const TextLayout layout(plain(text), CdFront);
        QVERIFY(layout.fits());
        // Each short phrase stays one line with its characters in stored order, whatever its
        // direction.
        QCOMPARE(layout.lines(), QStringList{text});
        QVERIFY(layout.points() > 6);
    }

    // A track list takes one column while it fits at the smallest size, then two, then three; what
    // even three do not take is counted, never dropped silently.
    void trackColumns_data()
    {
        QTest::addColumn<int>("tracks");
        QTest::addColumn<QSizeF>("box");
        QTest::addColumn<int>("columns");
        QTest::addColumn<bool>("leftOver");
        QTest::newRow("12 tracks, CD inlay") << 12 << CdInlay << 1 << false;
        // Rows are not in order of size: 70 tracks still fit in two columns, while 99 need three.
        QTest::newRow("99 tracks, CD inlay") << 99 << CdInlay << 3 << false;
        QTest::newRow("70 tracks, CD inlay") << 70 << CdInlay << 2 << false;
        QTest::newRow("500 tracks, CD inlay") << 500 << CdInlay << 3 << true;
        // A 4 cm square cannot hold 40 lines even in three columns, so the rest is counted as
        // leftover and the size is pinned at 6 pt.
        QTest::newRow("40 tracks, 4 cm box") << 40 << QSizeF(4, 4) << 3 << true;
    }
    void trackColumns()
    {
        QFETCH(int, tracks);
        QFETCH(QSizeF, box);
        QFETCH(int, columns);
        QFETCH(bool, leftOver);
        const TextLayout layout(trackList(tracks), box);
        QCOMPARE(layout.columns(), columns);
        QCOMPARE(layout.leftover() > 0, leftOver);
        // The lines shown plus the leftover account for every track, so none is dropped without
        // being counted.
        QCOMPARE(int(layout.lines().size()) + layout.leftover(), tracks);
        QCOMPARE(layout.fits(), !leftOver);
        if (leftOver)
            QCOMPARE(layout.points(), 6.0);
        // Numbered in order, each with its duration.
        for (int i = 0; i < layout.lines().size(); ++i)
            QCOMPARE(layout.lines()[i], QStringLiteral("%1. Song %1 3:45").arg(i + 1));
    }

    // At a fixed size a list takes more columns as it must, then reports what is left.
    void fixedSizeTrackList()
    {
        TextItem item = trackList(99);
        item.size = TextItem::Size::Fixed;
        item.points = 10;
        const TextLayout layout(item, CdInlay);
        QCOMPARE(layout.points(), 10.0);
        // At a fixed 10 pt, 99 tracks overflow an inlay: columns stop at three, the size is not
        // reduced and the rest is reported as leftover.
        QCOMPARE(layout.columns(), 3);
        QVERIFY(layout.leftover() > 0);
    }
};

QTEST_MAIN(tst_TextLayout)
#include "tst_TextLayout.moc"

#include "TrackLines.h"
#include "catalogue/CoverCatalogue.h"
#include "document/CoverDocument.h"
#include "document/TextReport.h"
#include "text/TrackList.h"

#include <QRegularExpression>
#include <QtTest>

using namespace tessaly;

namespace {

// A DVD cover: slot 1 is back | spine | front over 27.5 x 18.3 cm, slot 2 one front face.
void makeDvd(CoverDocument& document)
{
    const CoverType* dvd = CoverCatalogue::find(QStringLiteral("DVD Normal {0005}"));
    CoverLayout layout;
    dvd->writeGeometry(layout);
    document.setCoverType(*dvd, layout);
}

} // namespace

// What the user is told of an item: whatever keeps it from printing as typed, else its size.
class tst_TextReport : public QObject {
    Q_OBJECT

private slots:
    void findings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("trackList");
        QTest::addColumn<double>("fixedPoints"); // 0: fitted from 6 to 36 pt
        QTest::addColumn<int>("face");
        QTest::addColumn<QString>("said"); // a pattern the sentences match, joined by "|"
        QTest::newRow("fits") << "Holiday" << false << 0.0 << 2 << "^Fits at 36\\.0 pt\\.$";
        QTest::newRow("only blanks") << " \n\t" << false << 0.0 << 2 << "^This text is empty: it prints nothing\\.$";
        QTest::newRow("too many lines at a fixed size")
            << QStringLiteral("Line\n").repeated(60) << false << 24.0 << 2 << "^The text does not fit its box at 24\\.0 pt\\.$";
        // The 1.4 cm spine, read across: no word of this length fits at 20 pt.
        QTest::newRow("a word wider than the spine")
            << "Extraordinarily" << false << 20.0 << 1 << "^A word is wider than the box at 20\\.0 pt\\.$";
        QTest::newRow("track list too long for three columns")
            << test::trackLines(400) << true << 0.0 << 0 << "^(\\d+) lines left over: the track list does not fit in three columns\\.$";
        QTest::newRow("track list that fits") << test::trackLines(12) << true << 0.0 << 0 << "^Fits at \\d+\\.\\d pt\\.$";
    }
    void findings()
    {
        QFETCH(QString, text);
        QFETCH(bool, trackList);
        QFETCH(double, fixedPoints);
        QFETCH(int, face);
        QFETCH(QString, said);
        CoverDocument document;
        makeDvd(document);
        TextItem item;
        item.text = text;
        item.kind = trackList ? TextItem::Kind::TrackList : TextItem::Kind::Plain;
        item.face = face;
        if (fixedPoints > 0) {
            item.size = TextItem::Size::Fixed;
            item.points = fixedPoints;
        }
        const TextReport report = TextReport::of(document, 1, item);
        const QString sentences = report.sentences({}).join(QLatin1Char('|'));
        const QRegularExpressionMatch match = QRegularExpression(said).match(sentences);
        QVERIFY2(match.hasMatch(), qPrintable(sentences));
        if (match.lastCapturedIndex() == 1) {
            // The number told is the tracks not printed: some, never all.
            const int leftover = match.captured(1).toInt();
            QCOMPARE(leftover, report.leftover);
            QVERIFY(leftover > 0 && leftover < 400);
        }
        QCOMPARE(report.problems({}).isEmpty(), report.fits());
    }

    // A font that is not installed prints in another; the user is told which.
    void missingFontNamed()
    {
        CoverDocument document;
        makeDvd(document);
        TextItem item;
        item.text = QStringLiteral("Holiday");
        item.family = QStringLiteral("No Such Family Tessaly");
        const TextReport report = TextReport::of(document, 1, item);
        QVERIFY(report.fits());
        QCOMPARE(report.sentences({}).last(),
                 QStringLiteral("The font No Such Family Tessaly is not installed; DejaVu Sans is used instead."));
        item.family = QStringLiteral("DejaVu Sans");
        QVERIFY(TextReport::of(document, 1, item).missingFont({}).isEmpty());
    }

    // A size typed as no number leaves the text nowhere; it says so rather than fitting nothing.
    void slotWithoutSize()
    {
        CoverDocument document;
        makeDvd(document);
        document.setSlotGeometry(1, SlotLayout{"0.4", "1.0", "wide", "18.3"});
        TextItem item;
        item.text = QStringLiteral("Holiday");
        const TextReport report = TextReport::of(document, 1, item);
        QVERIFY(report.noBox && !report.fits());
        QCOMPARE(report.problems({}).size(), 1);
    }

    // The sentences come in the reader's language with their numbers put in.
    void translated()
    {
        CoverDocument document;
        makeDvd(document);
        TextItem item;
        item.kind = TextItem::Kind::TrackList;
        item.text = test::trackLines(400);
        const TextReader french = [](const QString& key) {
            return key == QLatin1String("TracksLeftOver") ? QStringLiteral("%1 lignes en trop.") : QString();
        };
        const TextReport report = TextReport::of(document, 1, item);
        QCOMPARE(report.problems(french), QStringList{QStringLiteral("%1 lignes en trop.").arg(report.leftover)});
    }
};

QTEST_MAIN(tst_TextReport)
#include "tst_TextReport.moc"

#include "PdfWords.h"
#include "RecordingSettings.h"
#include "catalogue/SheetFit.h"
#include "print/CoverPrinter.h"
#include "print/PagePainter.h"
#include "print/QtPrinter.h"

#include <QFontDatabase>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using namespace tessaly;

namespace {

// Cover types as the catalogue lays them out, and one whose slot 2 runs off its sheet, so that a
// slot printed alone is moved onto the sheet turned.
CoverLayout layoutOf(const QString& type)
{
    const Orientation portrait = Orientation::Portrait, landscape = Orientation::Landscape;
    if (type == "DVD wrap")
        return {{"0.4", "1.0", "27.5", "18.3"}, {"4.1", "3.1", "12.3", "18.4"}, landscape, "DVD"};
    if (type == "CD inlay")
        return {{"4.6", "2.1", "12.1", "12.1"}, {"3.1", "15.5", "15.1", "11.8"}, portrait, "CD"};
    if (type == "sticky label")
        return {{"1.2", "0.4", "12", "12"}, {"0.4", "1.0", "14.9", "2.0"}, portrait, "Label"};
    if (type == "runs off")
        return {{"1.0", "1.0", "12", "12"}, {"-3.0", "3.0", "13.0", "12.0"}, portrait, "Spill"};
    qFatal("no layout %s", qPrintable(type));
}

struct Observer : PrintObserver {
    void showStatus(const QString&) override {}
    void copiesAssumed(int) override {}
    void jobStarted(PrintJob) override {}
    void jobFinished(PrintJob, bool) override {}
    void setCounterCaption(const QString&) override {}
};

QImage grey()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(QColor(200, 200, 200));
    return image;
}

// Where slot `slot` (1, 2) lies on the printed sheet: its layout place on the page of both slots
// (page 0), else where a sheet of its own puts it.
QRectF slotOnPage(const CoverLayout& layout, int slot, int page)
{
    const QRectF atLayout = layout.slot(slot).geometry().toCm();
    return page == 0 ? atLayout : SheetFit::place(atLayout, static_cast<int>(layout.orientation)).onSheet;
}

TextItem item(const QString& text)
{
    TextItem t;
    t.text = text;
    return t;
}

// Whole centimetre boxes may meet a word's box exactly; a hundredth of a millimetre is rounding.
bool holds(const QRectF& outer, const QRectF& inner)
{
    return outer.adjusted(-0.001, -0.001, 0.001, 0.001).contains(inner);
}

QString describe(const QRectF& r)
{
    return QStringLiteral("(%1, %2)-(%3, %4)").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom());
}

} // namespace

// Text items exported through CoverPrinter into a PDF land as text, inside their boxes, read back
// with pdftotext.
class tst_TextOnPage : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_serial = 0;

    // Exports the page (0 both slots, 1 or 2 one slot) with these texts, the boxes given relative to
    // their slot at its layout place; returns the PDF's path.
    QString exportPage(const QString& type, int page, const QList<std::pair<int, PlacedText>>& texts)
    {
        CoverPrinter::Input in{grey(), grey(), "1", "2", layoutOf(type), 1, false, type == "sticky label" ? 1 : 2};
        for (auto [slot, placed] : texts) {
            const QRectF slotCm = in.layout.slot(slot).geometry().toCm();
            placed.onSheet = SlotGeometry::fromCm(placed.onSheet.toCm().translated(slotCm.topLeft()));
            (slot == 1 ? in.texts1 : in.texts2).push_back(placed);
        }
        const QString file = m_dir.filePath(QStringLiteral("page%1.pdf").arg(++m_serial));
        Observer observer;
        test::RecordingSettings settings({{"PrintQuality", "-3"}, {"PrintInB/W", "0"}});
        auto unused = QtPrinter::forPdf(m_dir.filePath("unused.pdf"));
        auto pdf = QtPrinter::forPdf(file);
        CoverPrinter(*unused, settings, observer).exportPdf(*pdf, std::move(in), page);
        return file;
    }

    // The words of the page that are not the page's title line.
    static QList<test::PdfWord> textWords(const QString& pdf, const QString& type)
    {
        QList<test::PdfWord> words = test::pdfWords(pdf);
        words.removeIf([&](const test::PdfWord& w) { return w.text == layoutOf(type).TName; });
        return words;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is missing: scripts/setup.sh --test installs it");
        if (!QFontDatabase::hasFamily(TextItem::DefaultFamily))
            QSKIP("DejaVu Sans (fonts-dejavu-core) is not installed: scripts/setup.sh installs it");
    }

    // A title lies inside its box on the page of both slots and on a slot's own sheet, moved with
    // the slot where the sheet's fit moves it.
    void titleInsideItsBox_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("page");
        QTest::addColumn<QRectF>("box"); // relative to the slot
        QTest::addColumn<int>("horizontal");
        QTest::addColumn<int>("vertical");
        const int left = int(TextItem::Horizontal::Left), centre = int(TextItem::Horizontal::Centre);
        const int right = int(TextItem::Horizontal::Right);
        const int top = int(TextItem::Vertical::Top), middle = int(TextItem::Vertical::Centre);
        const int bottom = int(TextItem::Vertical::Bottom);
        QTest::newRow("DVD wrap front panel, both slots")
            << "DVD wrap" << 1 << 0 << QRectF(14.45, 0, 13.05, 6) << centre << middle;
        QTest::newRow("DVD wrap back panel, slot alone")
            << "DVD wrap" << 1 << 1 << QRectF(0, 12, 13.05, 6.3) << left << bottom;
        QTest::newRow("CD inlay, both slots") << "CD inlay" << 2 << 0 << QRectF(1, 1, 13.1, 3) << right << top;
        QTest::newRow("CD front, slot alone") << "CD inlay" << 1 << 1 << QRectF(0, 0, 12.1, 12.1) << centre << top;
        QTest::newRow("sticky label disc") << "sticky label" << 1 << 0 << QRectF(2, 1, 8, 3) << centre << middle;
        QTest::newRow("slot moved onto the turned sheet")
            << "runs off" << 2 << 2 << QRectF(0.5, 8, 12, 3.5) << right << bottom;
    }
    void titleInsideItsBox()
    {
        QFETCH(QString, type);
        QFETCH(int, slot);
        QFETCH(int, page);
        QFETCH(QRectF, box);
        QFETCH(int, horizontal);
        QFETCH(int, vertical);
        TextItem title = item(QStringLiteral("Midnight Harbour"));
        title.horizontal = TextItem::Horizontal(horizontal);
        title.vertical = TextItem::Vertical(vertical);
        const QString pdf = exportPage(type, page, {{slot, {title, SlotGeometry::fromCm(box)}}});
        const QList<test::PdfWord> words = textWords(pdf, type);
        QCOMPARE(test::joinedText(words), QStringLiteral("Midnight Harbour"));
        const QRectF expected = box.translated(slotOnPage(layoutOf(type), slot, page).topLeft());
        const QRectF found = test::unitedBox(words);
        QVERIFY2(holds(expected, found), qPrintable(describe(found) + " outside " + describe(expected)));
        const double margin = title.margin.toCm();
        // Aligned as asked, within the margin and a font's side bearing.
        const double slack = margin + 0.1;
        if (title.horizontal == TextItem::Horizontal::Left)
            QVERIFY(found.left() - expected.left() < slack);
        if (title.horizontal == TextItem::Horizontal::Right)
            QVERIFY(expected.right() - found.right() < slack);
        if (title.vertical == TextItem::Vertical::Top)
            QVERIFY(found.top() - expected.top() < slack);
        if (title.vertical == TextItem::Vertical::Bottom)
            QVERIFY(expected.bottom() - found.bottom() < slack);
    }

    // Text turned a quarter runs along a spine, inside it and centred on it.
    void spineText_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QRectF>("spine"); // relative to the slot
        QTest::addColumn<int>("rotation");
        QTest::newRow("DVD wrap spine, top to bottom") << "DVD wrap" << 1 << QRectF(13.05, 0, 1.4, 18.3) << 90;
        QTest::newRow("DVD wrap spine, bottom to top") << "DVD wrap" << 1 << QRectF(13.05, 0, 1.4, 18.3) << 270;
        QTest::newRow("CD inlay spine, top to bottom") << "CD inlay" << 2 << QRectF(0, 0, 0.65, 11.8) << 90;
        QTest::newRow("CD inlay spine, bottom to top") << "CD inlay" << 2 << QRectF(14.45, 0, 0.65, 11.8) << 270;
    }
    void spineText()
    {
        QFETCH(QString, type);
        QFETCH(int, slot);
        QFETCH(QRectF, spine);
        QFETCH(int, rotation);
        TextItem title = item(QStringLiteral("Midnight Harbour"));
        title.rotation = rotation;
        title.margin = Length::mm(1);
        const QString pdf = exportPage(type, 0, {{slot, {title, SlotGeometry::fromCm(spine)}}});
        const QList<test::PdfWord> words = textWords(pdf, type);
        QCOMPARE(test::joinedText(words), QStringLiteral("Midnight Harbour"));
        const QRectF expected = spine.translated(slotOnPage(layoutOf(type), slot, 0).topLeft());
        const QRectF found = test::unitedBox(words);
        QVERIFY2(holds(expected, found), qPrintable(describe(found) + " outside " + describe(expected)));
        QVERIFY2(found.height() > 3 * found.width(), qPrintable(describe(found)));
        const QPointF off = found.center() - expected.center();
        QVERIFY2(std::abs(off.x()) <= 0.05 && std::abs(off.y()) <= 0.05,
                 qPrintable(QStringLiteral("centre off by %1, %2 cm").arg(off.x()).arg(off.y())));
        // Reading top to bottom the first word is the upper one; bottom to top, the lower.
        QCOMPARE(words.size(), 2);
        QCOMPARE(words[0].box.center().y() < words[1].box.center().y(), rotation == 90);
    }

    // The longer a fitted text, the smaller it is set, down to its smallest size.
    void fittedTextShrinks()
    {
        double previous = 1000;
        QList<double> heights;
        for (int count : {1, 4, 16, 64, 256}) {
            QStringList words;
            for (int i = 0; i < count; ++i)
                words << QStringLiteral("w%1").arg(i);
            const QString pdf =
                exportPage("CD inlay", 0, {{1, {item(words.join(' ')), SlotGeometry::fromCm({0, 0, 12.1, 12.1})}}});
            const QList<test::PdfWord> found = textWords(pdf, "CD inlay");
            QCOMPARE(found.size(), count);
            const double height = found.first().box.height();
            QVERIFY2(height <= previous + 0.001, qPrintable(QStringLiteral("%1 words: %2 cm after %3 cm").arg(count).arg(height).arg(previous)));
            previous = height;
            heights << height;
        }
        QVERIFY2(heights.first() > 3 * heights.last(),
                 qPrintable(QStringLiteral("%1 cm to %2 cm").arg(heights.first()).arg(heights.last())));
    }

    // 99 tracks flow into columns in order: every track of the first column comes before any of the
    // second, each column runs down.
    void trackListFlowsInOrder()
    {
        TextItem list;
        list.kind = TextItem::Kind::TrackList;
        QStringList lines;
        for (int i = 1; i <= 99; ++i)
            lines << QStringLiteral("Song%1\t%2:%3").arg(i, 3, 10, QLatin1Char('0')).arg(i % 7).arg(i % 60, 2, 10, QLatin1Char('0'));
        list.text = lines.join(QStringLiteral("\r\n"));
        const QRectF inlay(0, 0, 15.1, 11.8);
        const QString pdf = exportPage("CD inlay", 0, {{2, {list, SlotGeometry::fromCm(inlay)}}});
        QList<test::PdfWord> words = textWords(pdf, "CD inlay");
        const QRectF expected = inlay.translated(slotOnPage(layoutOf("CD inlay"), 2, 0).topLeft());
        QVERIFY2(holds(expected, test::unitedBox(words)), qPrintable(describe(test::unitedBox(words))));
        // Every word of the list is unique: titles, "n." numbers and durations (i % 7 : i % 60).
        QHash<QString, QRectF> boxes;
        for (const test::PdfWord& word : words)
            boxes.insert(word.text, word.box);
        QList<QPointF> places(100);
        for (int i = 1; i <= 99; ++i) {
            const QString title = QStringLiteral("Song%1").arg(i, 3, 10, QLatin1Char('0'));
            const QString number = QStringLiteral("%1.").arg(i);
            const QString duration = QStringLiteral("%1:%2").arg(i % 7).arg(i % 60, 2, 10, QLatin1Char('0'));
            QVERIFY2(boxes.contains(title) && boxes.contains(number) && boxes.contains(duration), qPrintable(title));
            const QRectF t = boxes[title], n = boxes[number], d = boxes[duration];
            // The number before the title and the duration after it, on the title's line.
            QVERIFY2(n.right() <= t.left() && d.left() >= t.right(), qPrintable(title));
            QVERIFY2(std::abs(n.center().y() - t.center().y()) < 0.03 && std::abs(d.center().y() - t.center().y()) < 0.03,
                     qPrintable(title));
            places[i] = t.topLeft();
        }
        int columns = 1;
        for (int i = 2; i <= 99; ++i) {
            const QPointF a = places[i - 1], b = places[i];
            if (std::abs(a.x() - b.x()) < 0.01) {
                QVERIFY2(b.y() > a.y(), qPrintable(QStringLiteral("track %1 above track %2").arg(i).arg(i - 1)));
            } else {
                QVERIFY2(b.x() > a.x() + 1 && b.y() < a.y(), qPrintable(QStringLiteral("track %1 not atop the next column").arg(i)));
                ++columns;
            }
        }
        QVERIFY(columns >= 2 && columns <= 3);
    }

    // Right-to-left and East Asian text is embedded as text, not as shapes.
    void scriptsComeOutAsText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("family");
        QTest::newRow("Arabic") << QStringLiteral("مرحبا") << QString();
        QTest::newRow("Hebrew") << QStringLiteral("שלום") << QString();
        QTest::newRow("Greek") << QStringLiteral("Καλημέρα") << QString();
        QTest::newRow("Chinese") << QStringLiteral("你好世界") << QStringLiteral("WenQuanYi Micro Hei");
        QTest::newRow("Japanese") << QStringLiteral("東京の夜") << QStringLiteral("WenQuanYi Micro Hei");
    }
    void scriptsComeOutAsText()
    {
        QFETCH(QString, text);
        QFETCH(QString, family);
        if (!family.isEmpty() && !QFontDatabase::hasFamily(family))
            QSKIP("no CJK font (fonts-wqy-microhei): scripts/setup.sh --test installs it");
        const QString pdf = exportPage("CD inlay", 0, {{1, {item(text), SlotGeometry::fromCm({0, 0, 12.1, 12.1})}}});
        // pdftotext gives right-to-left letters one by one in the order they stand on the page, in
        // their contextual forms: compared as letters, left to right.
        QString found = test::joinedText(textWords(pdf, "CD inlay")).normalized(QString::NormalizationForm_KC);
        found.remove(QLatin1Char(' '));
        QString expected = text;
        if (text.isRightToLeft())
            std::reverse(expected.begin(), expected.end());
        QVERIFY2(found == expected, qPrintable(found));
    }

    // Outline and shadow are shapes beneath the text: the text is read once, still inside its box.
    void effectsKeepOneText_data()
    {
        QTest::addColumn<int>("effect");
        QTest::newRow("outline") << int(TextItem::Effect::Outline);
        QTest::newRow("shadow") << int(TextItem::Effect::Shadow);
    }
    void effectsKeepOneText()
    {
        QFETCH(int, effect);
        TextItem title = item(QStringLiteral("Midnight Harbour"));
        title.effect = TextItem::Effect(effect);
        title.colour = Qt::white;
        const QRectF box(1, 1, 10, 4);
        const QString pdf = exportPage("CD inlay", 0, {{1, {title, SlotGeometry::fromCm(box)}}});
        const QList<test::PdfWord> words = textWords(pdf, "CD inlay");
        QCOMPARE(test::joinedText(words), QStringLiteral("Midnight Harbour"));
    }

    // A printer's calibration moves and stretches text as it does pictures: the page painter asks
    // for the corrected rectangle, and the text is laid out at the box's own size within it.
    void calibrationAppliesToText_data()
    {
        QTest::addColumn<double>("offsetXMm");
        QTest::addColumn<double>("offsetYMm");
        QTest::addColumn<double>("scale");
        QTest::newRow("offset") << 5.0 << -3.0 << 1.0;
        QTest::newRow("printer prints 2% large") << 0.0 << 0.0 << 1.02;
    }
    void calibrationAppliesToText()
    {
        QFETCH(double, offsetXMm);
        QFETCH(double, offsetYMm);
        QFETCH(double, scale);
        const SlotGeometry box = SlotGeometry::fromCm({4, 5, 12, 3});
        const auto paintedBox = [&](std::optional<PrinterCalibration::Values> calibration) {
            const QString file = m_dir.filePath(QStringLiteral("calibrated%1.pdf").arg(++m_serial));
            QPdfWriter writer(file);
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setPageMargins(QMarginsF());
            writer.setResolution(600);
            PagePainter page;
            page.addText(item(QStringLiteral("Midnight Harbour")), box);
            QPainter painter(&writer);
            page.paint(painter, writer, DeviceUnits(writer.resolution(), {}, calibration), {});
            painter.end();
            return test::unitedBox(test::pdfWords(file));
        };
        const QRectF plain = paintedBox(std::nullopt);
        const QRectF corrected = paintedBox(PrinterCalibration::Values{offsetXMm, offsetYMm, scale, scale});
        QVERIFY(!plain.isEmpty());
        // Where the printer then puts it: scaled from where it starts drawing, and shifted.
        const auto printed = [&](QPointF p) { return p * scale + QPointF(offsetXMm, offsetYMm) / 10; };
        const QRectF landed(printed(corrected.topLeft()), printed(corrected.bottomRight()));
        QVERIFY2(std::abs(landed.left() - plain.left()) < 0.02 && std::abs(landed.top() - plain.top()) < 0.02 &&
                     std::abs(landed.width() - plain.width()) < 0.02,
                 qPrintable(describe(landed) + " printed, " + describe(plain) + " asked"));
    }

    // Items without text add nothing: the page reads as one without items.
    void emptyItemsAreSkipped()
    {
        const QString without = exportPage("DVD wrap", 0, {});
        const QString with = exportPage("DVD wrap", 0,
                                        {{1, {item(QString()), SlotGeometry::fromCm({1, 1, 5, 5})}},
                                         {2, {item(QStringLiteral(" \n ")), SlotGeometry::fromCm({1, 1, 5, 5})}}});
        QCOMPARE(test::joinedText(test::pdfWords(with)), test::joinedText(test::pdfWords(without)));
    }
};

QTEST_MAIN(tst_TextOnPage)
#include "tst_TextOnPage.moc"

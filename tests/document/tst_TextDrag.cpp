#include "catalogue/CoverCatalogue.h"
#include "document/CoverDocument.h"
#include "document/CoverHistory.h"
#include "document/TextDrag.h"

#include <QtTest>

using namespace tessaly;

namespace {

constexpr double SlotW = 27.5; // the DVD wrap of slot 1: back 0-13.05 | spine | front 14.45-27.5
constexpr double SlotH = 18.3;

TextItem text(const QString& words, int face, std::optional<QRectF> box = std::nullopt)
{
    TextItem item;
    item.text = words;
    item.face = face;
    if (box)
        item.box = SlotGeometry::fromCm(*box);
    return item;
}

struct DvdCover {
    DvdCover()
    {
        const CoverType* dvd = CoverCatalogue::find(QStringLiteral("DVD Normal {0005}"));
        CoverLayout layout;
        dvd->writeGeometry(layout);
        document.setCoverType(*dvd, layout);
        // Back, front, a box over the front, and an empty item over the whole front on top.
        document.setTexts(1, {text("back", 0), text("front", 2), text("boxed", 2, QRectF(16, 2, 4, 2)),
                              text(" ", 2)});
        history.reset();
    }
    QPointF at(double xCm, double yCm) const { return {xCm / SlotW, yCm / SlotH}; }

    CoverDocument document;
    CoverHistory history{document};
    TextEditing editing{document, false};
};

} // namespace

// A text's box dragged over the slot picture: what is under the pointer, and where it goes.
class tst_TextDrag : public QObject {
    Q_OBJECT

private slots:
    void itemUnderThePointer_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("item"); // -1 for none
        // Text on a face stands in the face's middle, 9.15 cm down.
        QTest::newRow("back panel's text") << 3.0 << 9.0 << 0;
        QTest::newRow("front panel's text") << 20.0 << 9.15 << 1;
        QTest::newRow("front panel, below its text") << 20.0 << 16.0 << -1;
        QTest::newRow("the box drawn over the front") << 18.0 << 3.0 << 2;
        QTest::newRow("the spine holds no text") << 13.7 << 9.0 << -1;
    }
    void itemUnderThePointer()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(int, item);
        DvdCover cover;
        const std::optional<int> found = TextDrag::itemAt(cover.document, 1, cover.at(x, y));
        QCOMPARE(found.value_or(-1), item);
    }

    // The box moves by the pointer's way in centimetres of the slot and stays inside it; the
    // moves of one drag make one step. Text on a face leaves it in a box round its lines.
    void boxFollowsThePointer_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QPointF>("by"); // cm
        QTest::addColumn<QRectF>("box"); // no height: round the lines, centred this far down
        QTest::newRow("own box down and right") << 2 << QPointF(2.75, 1.83) << QRectF(18.75, 3.83, 4, 2);
        QTest::newRow("own box past the right edge") << 2 << QPointF(20, 0) << QRectF(23.5, 2, 4, 2);
        QTest::newRow("face text") << 1 << QPointF(-2.75, 2) << QRectF(11.7, 11.15, 13.05, 0);
        QTest::newRow("face text kept in the slot") << 0 << QPointF(-5, 3) << QRectF(0, 12.15, 13.05, 0);
    }
    void boxFollowsThePointer()
    {
        QFETCH(int, item);
        QFETCH(QPointF, by);
        QFETCH(QRectF, box);
        DvdCover cover;
        TextDrag drag(cover.document, cover.editing, 1, item);
        drag.moveBy(cover.at(by.x() / 3, by.y() / 3));
        drag.moveBy(cover.at(by.x(), by.y()));
        const TextItem& moved = cover.document.texts(1).at(size_t(item));
        QVERIFY(moved.box);
        const QRectF got = moved.box->toCm();
        const QString said = QStringLiteral("%1 %2 %3 %4").arg(got.x()).arg(got.y()).arg(got.width()).arg(got.height());
        QVERIFY2(qAbs(got.x() - box.x()) < 1e-9 && qAbs(got.width() - box.width()) < 1e-9, qPrintable(said));
        if (box.height() > 0)
            QVERIFY2(qAbs(got.y() - box.y()) < 1e-9 && qAbs(got.height() - box.height()) < 1e-9, qPrintable(said));
        else
            QVERIFY2(qAbs(got.center().y() - box.y()) < 0.05 && got.height() > 1 && got.height() < 3, qPrintable(said));
        QCOMPARE(cover.history.stack().count(), 1);
        cover.history.stack().undo();
        QCOMPARE(cover.document.texts(1).at(size_t(item)).box.has_value(), item == 2);
    }

    // The extent of a line of text lies against the edge its top faces, whichever way it is turned.
    void extentFollowsTheTurn_data()
    {
        QTest::addColumn<int>("rotation");
        QTest::addColumn<QString>("edge");
        QTest::newRow("upright") << 0 << "top";
        QTest::newRow("a quarter clockwise") << 90 << "right";
        QTest::newRow("upside down") << 180 << "bottom";
        QTest::newRow("a quarter anticlockwise") << 270 << "left";
    }
    void extentFollowsTheTurn()
    {
        QFETCH(int, rotation);
        QFETCH(QString, edge);
        TextItem item = text("Holiday", 0);
        item.size = TextItem::Size::Fixed;
        item.points = 20;
        item.margin = Length();
        item.vertical = TextItem::Vertical::Top;
        item.rotation = rotation;
        const QRectF box(1, 2, 10, 10);
        const QRectF got = TextDrag::extent(item, box);
        // One line of 20 pt: a little more than 20 pt (0.71 cm) from line to line.
        const double line = rotation % 180 ? got.width() : got.height();
        QVERIFY2(line > 0.7 && line < 1.0, qPrintable(QString::number(line)));
        const QMap<QString, QRectF> wanted{{"top", QRectF(1, 2, 10, line)},
                                           {"right", QRectF(11 - line, 2, line, 10)},
                                           {"bottom", QRectF(1, 12 - line, 10, line)},
                                           {"left", QRectF(1, 2, line, 10)}};
        QCOMPARE(got, wanted.value(edge));
    }

    // Holding an item that is gone moves nothing.
    void itemGoneMovesNothing()
    {
        DvdCover cover;
        TextDrag drag(cover.document, cover.editing, 1, 9);
        drag.moveBy(cover.at(1, 1));
        QCOMPARE(cover.history.stack().count(), 0);
    }
};

QTEST_MAIN(tst_TextDrag)
#include "tst_TextDrag.moc"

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
        QTest::newRow("back panel") << 3.0 << 9.0 << 0;
        QTest::newRow("front panel, below the box") << 20.0 << 12.0 << 1;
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
    // moves of one drag make one step.
    void boxFollowsThePointer_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QPointF>("by"); // cm
        QTest::addColumn<QRectF>("box");
        QTest::newRow("own box down and right") << 2 << QPointF(2.75, 1.83) << QRectF(18.75, 3.83, 4, 2);
        QTest::newRow("own box past the right edge") << 2 << QPointF(20, 0) << QRectF(23.5, 2, 4, 2);
        QTest::newRow("face text takes an own box") << 1 << QPointF(-2.75, 0) << QRectF(11.7, 0, 13.05, 18.3);
        QTest::newRow("face text cannot leave the slot") << 0 << QPointF(-5, 3) << QRectF(0, 0, 13.05, 18.3);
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
        QVERIFY2(qAbs(got.x() - box.x()) < 1e-9 && qAbs(got.y() - box.y()) < 1e-9 && got.size() == box.size(),
                 qPrintable(QStringLiteral("%1 %2").arg(got.x()).arg(got.y())));
        QCOMPARE(cover.history.stack().count(), 1);
        cover.history.stack().undo();
        QCOMPARE(cover.document.texts(1).at(size_t(item)).box.has_value(), item == 2);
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

#include "catalogue/CoverCatalogue.h"
#include "document/CoverDocument.h"
#include "document/FaceTexts.h"

#include <QtTest>

using namespace tessaly;

// Text items reach printing with their boxes on the sheet, whatever layout the cover has now.
class tst_DocumentTexts : public QObject {
    Q_OBJECT

    static void chooseType(CoverDocument& document, const char* entry)
    {
        CoverLayout layout;
        const CoverType* type = CoverCatalogue::find(QLatin1String(entry));
        type->writeGeometry(layout);
        document.setCoverType(*type, layout);
    }

private slots:
    void placedOnTheSheet_data()
    {
        QTest::addColumn<int>("face");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRectF>("expectedCm"); // empty: the item is left out
        // DVD Normal's slot 1 lies at (0.4, 1.0), 27.5 x 18.3: back, spine, front.
        QTest::newRow("back face") << 0 << "Tracks" << QRectF(0.4, 1.0, 13.05, 18.3);
        QTest::newRow("spine") << 1 << "Spine" << QRectF(13.45, 1.0, 1.4, 18.3);
        QTest::newRow("front face") << 2 << "Title" << QRectF(14.85, 1.0, 13.05, 18.3);
        // A face the layout no longer has (another cover type was chosen): the whole slot.
        QTest::newRow("face gone") << 7 << "Kept" << QRectF(0.4, 1.0, 27.5, 18.3);
        QTest::newRow("blank text") << 2 << " \n " << QRectF();
    }
    void placedOnTheSheet()
    {
        QFETCH(int, face);
        QFETCH(QString, text);
        QFETCH(QRectF, expectedCm);
        CoverDocument document;
        chooseType(document, "DVD Normal {0005}");
        TextItem item;
        item.text = text;
        item.face = face;
        document.setTexts(1, {item});
        const std::vector<PlacedText> placed = document.placedTexts(1);
        if (expectedCm.isNull()) {
            QVERIFY(placed.empty());
            return;
        }
        QCOMPARE(placed.size(), size_t(1));
        const SlotGeometry& at = placed.front().onSheet;
        const QRectF got(at.x.toCm(), at.y.toCm(), at.w.toCm(), at.h.toCm());
        QVERIFY2(qAbs(got.x() - expectedCm.x()) < 1e-6 && qAbs(got.y() - expectedCm.y()) < 1e-6 &&
                     qAbs(got.width() - expectedCm.width()) < 1e-6 && qAbs(got.height() - expectedCm.height()) < 1e-6,
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(got.x()).arg(got.y()).arg(got.width()).arg(got.height())));
    }

    // Spine text goes on every spine, turned to read along an upright one in the direction asked.
    void spineTextOnEverySpine_data()
    {
        QTest::addColumn<bool>("bottomToTop");
        QTest::addColumn<int>("rotation");
        QTest::newRow("top to bottom") << false << 90;
        QTest::newRow("bottom to top") << true << 270;
    }
    void spineTextOnEverySpine()
    {
        QFETCH(bool, bottomToTop);
        QFETCH(int, rotation);
        CoverDocument document;
        chooseType(document, "CD Jewel Case Front/Back");
        QVERIFY(FaceTexts::add(document, FaceKind::Spine, FaceTexts::spine(QStringLiteral("Artist")), true, bottomToTop));
        QVERIFY(document.texts(1).empty());
        QCOMPARE(document.texts(2).size(), size_t(2));
        for (const TextItem& item : document.texts(2)) {
            QCOMPARE(document.faces(2).at(size_t(item.face)).kind, FaceKind::Spine);
            QCOMPARE(item.rotation, rotation);
        }
        // No face of the kind: nothing changes.
        QVERIFY(!FaceTexts::add(document, FaceKind::Disc, FaceTexts::title(QStringLiteral("x")), false));
        QCOMPARE(document.texts(2).size(), size_t(2));
    }

    // A title at the top of a disc label stays inside the round label: every corner of its box
    // lies within the disc and outside the hub.
    void discTitleStaysOnTheDisc()
    {
        CoverDocument document;
        chooseType(document, "CD/DVD Sticky Label (Off Set)");
        QVERIFY(FaceTexts::add(document, FaceKind::Disc, FaceTexts::title(QStringLiteral("A long title for a disc")), false));
        const CoverFace disc = document.faces(1).front();
        const std::optional<SlotGeometry> box = document.texts(1).front().box;
        QVERIFY(box);
        const double r = disc.box.w.toCm() / 2;
        const QPointF centre(disc.box.x.toCm() + r, disc.box.y.toCm() + r);
        const QRectF b(box->x.toCm(), box->y.toCm(), box->w.toCm(), box->h.toCm());
        for (const QPointF& corner : {b.topLeft(), b.topRight(), b.bottomLeft(), b.bottomRight()}) {
            const double distance = std::hypot(corner.x() - centre.x(), corner.y() - centre.y());
            QVERIFY2(distance <= r && distance >= disc.hubHole.toCm() / 2, qPrintable(QString::number(distance)));
        }
        QVERIFY(b.width() > r); // still a usable width
    }
};

QTEST_GUILESS_MAIN(tst_DocumentTexts)
#include "tst_DocumentTexts.moc"

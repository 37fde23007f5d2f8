/*
 * Tests how CoverDocument divides each slot into faces of kinds such as back, spine, front and
 * disc. The layout that decides this can come from a catalogue cover type, an edited slot size, or
 * a loaded template. choose() applies a catalogue entry by writing its geometry into a copy of the
 * document's current layout and then calling setCoverType. tray() builds a two-slot template with
 * or without its own face list for slot 2. The checks compare face kinds and box widths, and use
 * layoutChanged to confirm that one change sends one signal.
 */
#include "base/RuntimeError.h"
#include "catalogue/CoverCatalogue.h"
#include "document/CoverDocument.h"
#include "templates/TemplateFile.h"
#include "templates/TemplateLoad.h"

#include <QSignalSpy>
#include <QtTest>

using namespace tessaly;

namespace {

using K = FaceKind;

// Flattens the faces to their kinds, so a whole list can be compared with an expected one in a
// single QCOMPARE.
QList<FaceKind> kindsOf(const SlotFaces& faces)
{
    QList<FaceKind> kinds;
    for (const CoverFace& f : faces)
        kinds << f.kind;
    return kinds;
}

void choose(CoverDocument& document, const char* entry)
{
    // If the entry is not found, QVERIFY returns from choose only. The calling test then goes on
    // to its own checks.
    const CoverType* type = CoverCatalogue::find(QString::fromUtf8(entry));
    QVERIFY(type);
    // Starting from the current layout lets slots the type does not write keep their geometry,
    // which is what stickyLabelKeepsSlot2Faces checks.
    CoverLayout layout = document.layout();
    type->writeGeometry(layout);
    document.setCoverType(*type, layout);
}

TemplateFile tray(bool withFaces)
{
    TemplateFile f;
    f.X1 = "1";
    f.Y1 = "2";
    f.W1 = "12";
    f.H1 = "12";
    f.X2 = "1";
    f.Y2 = "15";
    f.W2 = "11.8";
    f.H2 = "15";
    f.TEMPNAME = "Tray";
    f.PRINTORT = "1";
    f.COVERS = "2";
    // The two faces' widths, 1 and 14, add up to 15. That is the same width the single Back face
    // spans when the template lists no faces of its own.
    if (withFaces)
        f.faces2 = {{"Spine", "0", "0", "1", "11.8", ""}, {"Back", "1", "0", "14", "11.8", ""}};
    return f;
}

} // namespace

class tst_DocumentFaces : public QObject {
    Q_OBJECT
private slots:
    void beforeAnyCoverType()
    {
        CoverDocument document;
        // Before any cover type is chosen, slot 1 has no size and so no faces, while asking for
        // slot 3 throws.
        QVERIFY(document.faces(1).empty()); // no size yet
        QVERIFY_THROWS_EXCEPTION(RuntimeError, document.faces(3));
    }

    void coverTypeFaces()
    {
        CoverDocument document;
        QSignalSpy layoutChanged(&document, &CoverDocument::layoutChanged);
        choose(document, CoverCatalogue::QuickDvd);
        // Choosing a type must send exactly one layoutChanged signal.
        QCOMPARE(layoutChanged.count(), 1);
        QCOMPARE(kindsOf(document.faces(1)), (QList<FaceKind>{K::Back, K::Spine, K::Front}));
        QCOMPARE(document.faces(1)[1].box.w, Length::mm(14));
        QCOMPARE(kindsOf(document.faces(2)), QList<FaceKind>{K::Front});
        // Switching to the CD type rebuilds slot 2 as spine, back, spine.
        choose(document, CoverCatalogue::QuickCd);
        QCOMPARE(kindsOf(document.faces(2)), (QList<FaceKind>{K::Spine, K::Back, K::Spine}));
    }

    void stickyLabelKeepsSlot2Faces()
    {
        CoverDocument document;
        choose(document, CoverCatalogue::QuickCd);
        choose(document, CoverCatalogue::StickyLabel);
        QCOMPARE(kindsOf(document.faces(1)), QList<FaceKind>{K::Disc});
        // Slot 2 keeps what the jewel case left, faces and all.
        QCOMPARE(kindsOf(document.faces(2)), (QList<FaceKind>{K::Spine, K::Back, K::Spine}));
    }

    void editSizeScalesFaces()
    {
        CoverDocument document;
        choose(document, CoverCatalogue::QuickDvd);
        QSignalSpy layoutChanged(&document, &CoverDocument::layoutChanged);
        // The new width is 29.5 cm. The spine keeps its 14 mm, and the remaining 28.1 cm is split
        // evenly, giving back and front 14.05 cm each.
        document.setSlotGeometry(1, {"0.4", "1.0", "29.5", "18.0"});
        QCOMPARE(layoutChanged.count(), 1);
        const SlotFaces faces = document.faces(1);
        QCOMPARE(kindsOf(faces), (QList<FaceKind>{K::Back, K::Spine, K::Front}));
        QCOMPARE(faces[1].box.w, Length::mm(14));
        QVERIFY(qAbs(faces[0].box.w.toCm() - 14.05) < 1e-9);
        QCOMPARE(faces[0].box.h, Length::cm(18));
        QVERIFY(CoverFaces::tiles(faces, Length::cm(29.5), Length::cm(18), 1e-9));
        // A size that is no number: no faces until it is one again.
        document.setSlotGeometry(1, {"0.4", "1.0", "wide", "18.0"});
        QVERIFY(document.faces(1).empty());
    }

    void templateFaces()
    {
        CoverDocument document;
        choose(document, CoverCatalogue::QuickDvd);
        TemplateLoad::plan(tray(false), document.layout()).applyTo(document, "tray.tsy");
        QCOMPARE(kindsOf(document.faces(1)), QList<FaceKind>{K::Front});
        QCOMPARE(kindsOf(document.faces(2)), QList<FaceKind>{K::Back});
        QCOMPARE(document.faces(2)[0].box.w, Length::cm(15));

        TemplateLoad::plan(tray(true), document.layout()).applyTo(document, "tray.tsy");
        QCOMPARE(kindsOf(document.faces(2)), (QList<FaceKind>{K::Spine, K::Back}));
        // Edit Size on the template's slot keeps its faces, the spine its width.
        document.setSlotGeometry(2, {"1", "15", "20", "11.8"});
        QCOMPARE(document.faces(2)[0].box.w, Length::cm(1));
        QVERIFY(qAbs(document.faces(2)[1].box.w.toCm() - 19) < 1e-9);

        // A cover type again ends the template and brings its own faces back.
        choose(document, CoverCatalogue::QuickDvd);
        QCOMPARE(kindsOf(document.faces(1)), (QList<FaceKind>{K::Back, K::Spine, K::Front}));
    }
};

QTEST_GUILESS_MAIN(tst_DocumentFaces)
#include "tst_DocumentFaces.moc"

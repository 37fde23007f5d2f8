#include "catalogue/CoverCatalogue.h"
#include "document/CoverDocument.h"
#include "document/CoverHistory.h"
#include "document/TextEditing.h"

#include <QtTest>

using namespace tessaly;

namespace {

const char* const Dvd = "DVD Normal {0005}";        // slot 1: back | spine | front, 27.5 x 18.3 cm
const char* const Jewel = "CD Jewel Case Front/Back"; // slot 2: spine | back | spine
const char* const Label = "CD/DVD Sticky Label (Off Set)";

// A cover of a catalogue type with its history, changed the way the Text window changes it.
struct Cover {
    explicit Cover(const char* type, bool spineReadsUp = false)
        : editing(document, spineReadsUp)
    {
        const CoverType* found = CoverCatalogue::find(QLatin1String(type));
        CoverLayout layout;
        found->writeGeometry(layout);
        document.setCoverType(*found, layout);
        history.reset();
    }
    // Items named by their text, in list order.
    QStringList names(int slot = 1) const
    {
        QStringList list;
        for (const TextItem& item : document.texts(slot))
            list << item.text;
        return list;
    }
    void fill(const QStringList& texts, int slot = 1)
    {
        std::vector<TextItem> items;
        for (const QString& text : texts) {
            TextItem item;
            item.text = text;
            items.push_back(item);
        }
        document.setTexts(slot, items);
        history.reset();
    }
    int steps() { return history.stack().count(); }

    CoverDocument document;
    CoverHistory history{document};
    TextEditing editing;
};

QRectF boxOf(const TextItem& item)
{
    return item.box ? item.box->toCm() : QRectF();
}

bool near(const QRectF& a, const QRectF& b)
{
    return qAbs(a.x() - b.x()) < 1e-9 && qAbs(a.y() - b.y()) < 1e-9 && qAbs(a.width() - b.width()) < 1e-9 &&
           qAbs(a.height() - b.height()) < 1e-9;
}

} // namespace

class tst_TextEditing : public QObject {
    Q_OBJECT

private slots:
    // A new item starts empty with the defaults of its kind, on the face where such text is looked
    // for, as one undo step.
    void newItemsGoToTheirFaces_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("slot");
        QTest::addColumn<bool>("tracks");
        QTest::addColumn<int>("face");
        QTest::addColumn<bool>("ownBox");
        QTest::newRow("DVD title on the front") << Dvd << 1 << false << 2 << false;
        QTest::newRow("DVD track list on the back") << Dvd << 1 << true << 0 << false;
        QTest::newRow("DVD inlay has a front only") << Dvd << 2 << true << 0 << false;
        QTest::newRow("tray card title on its back, not a spine") << Jewel << 2 << false << 1 << false;
        QTest::newRow("disc title in a band inside the disc") << Label << 1 << false << 0 << true;
        QTest::newRow("disc track list over the disc") << Label << 1 << true << 0 << false;
    }
    void newItemsGoToTheirFaces()
    {
        QFETCH(QString, type);
        QFETCH(int, slot);
        QFETCH(bool, tracks);
        QFETCH(int, face);
        QFETCH(bool, ownBox);
        Cover cover(qPrintable(type));
        cover.fill({QStringLiteral("already there")}, slot);
        const int index = cover.editing.add(slot, tracks ? TextItem::Kind::TrackList : TextItem::Kind::Plain);
        QCOMPARE(index, 1);
        const TextItem& item = cover.document.texts(slot).at(1);
        QCOMPARE(item.kind, tracks ? TextItem::Kind::TrackList : TextItem::Kind::Plain);
        QCOMPARE(item.face, face);
        QCOMPARE(item.box.has_value(), ownBox);
        QVERIFY(item.text.isEmpty());
        QCOMPARE(item.family, QStringLiteral("DejaVu Sans"));
        QCOMPARE(item.margin.toMm(), 3.0);
        QCOMPARE(item.rotation, 0);
        QCOMPARE(cover.steps(), 1);
        if (ownBox) {
            // Inside the round label: within the disc's square and clear of its top edge.
            const QRectF band = boxOf(item);
            const QRectF disc = cover.document.faces(slot).at(0).box.toCm();
            QVERIFY(disc.contains(band) && band.top() > disc.top());
        }
    }

    // Imported tracks fill the cover's track list, or start one on a back face, in one undo step.
    void fillTracks_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("listInSlot"); // 0: no track list yet
        QTest::addColumn<int>("filled");
        QTest::addColumn<int>("face");
        QTest::newRow("DVD: a new list on the back") << Dvd << 0 << 1 << 0;
        QTest::newRow("DVD: the list there, wherever it is") << Dvd << 2 << 2 << 0;
        QTest::newRow("jewel case: the tray card's back") << Jewel << 0 << 2 << 1;
        QTest::newRow("sticky label: no back face") << Label << 0 << 0 << 0;
    }
    void fillTracks()
    {
        QFETCH(QString, type);
        QFETCH(int, listInSlot);
        QFETCH(int, filled);
        QFETCH(int, face);
        Cover cover(qPrintable(type));
        if (listInSlot) {
            cover.editing.add(listInSlot, TextItem::Kind::TrackList);
            cover.history.reset();
        }
        const TrackList tracks = TrackList::fromText(QStringLiteral("One\t3:00\nTwo\t4:10"));
        QCOMPARE(cover.editing.fillTracks(tracks), filled);
        if (!filled) {
            QVERIFY(cover.document.texts(1).empty());
            QCOMPARE(cover.steps(), 0);
            return;
        }
        const std::vector<TextItem>& texts = cover.document.texts(filled);
        QCOMPARE(texts.size(), size_t(1));
        QCOMPARE(texts[0].kind, TextItem::Kind::TrackList);
        QCOMPARE(texts[0].face, face);
        QCOMPARE(texts[0].text, tracks.toText());
        QCOMPARE(cover.steps(), 1);
    }

    // Moving onto a face drops an own box; along an upright spine the text turns the way the
    // SpineText setting reads, and stands up again when it leaves the spine.
    void placeOnFace_data()
    {
        QTest::addColumn<QList<int>>("faces");
        QTest::addColumn<bool>("readsUp");
        QTest::addColumn<int>("face");
        QTest::addColumn<int>("rotation");
        QTest::addColumn<int>("steps");
        QTest::newRow("onto the spine, top to bottom") << QList<int>{1} << false << 1 << 90 << 1;
        QTest::newRow("onto the spine, bottom to top") << QList<int>{1} << true << 1 << 270 << 1;
        QTest::newRow("onto the back") << QList<int>{0} << false << 0 << 0 << 1;
        QTest::newRow("off the spine again") << QList<int>{1, 0} << false << 0 << 0 << 2;
        QTest::newRow("a face the slot lacks") << QList<int>{3} << false << 2 << 0 << 0;
        QTest::newRow("the face it is on") << QList<int>{2} << false << 2 << 0 << 0;
    }
    void placeOnFace()
    {
        QFETCH(QList<int>, faces);
        QFETCH(bool, readsUp);
        QFETCH(int, face);
        QFETCH(int, rotation);
        QFETCH(int, steps);
        Cover cover(Dvd, readsUp);
        cover.editing.add(1, TextItem::Kind::Plain);
        cover.history.reset();
        for (int to : faces)
            cover.editing.placeOnFace(1, 0, to);
        const TextItem& item = cover.document.texts(1).at(0);
        QCOMPARE(item.face, face);
        QCOMPARE(item.rotation, rotation);
        QVERIFY(!item.box);
        QCOMPARE(cover.steps(), steps);
    }

    // An own box starts where the face put the text; a face takes it back.
    void ownBoxStartsWhereTheTextLies()
    {
        Cover cover(Dvd);
        cover.editing.add(1, TextItem::Kind::Plain);
        cover.editing.placeInOwnBox(1, 0);
        // The front panel: right of the 1.4 cm spine, half of what the spine leaves of 27.5 cm.
        QVERIFY(near(boxOf(cover.document.texts(1).at(0)), QRectF(14.45, 0, 13.05, 18.3)));
        cover.editing.placeOnFace(1, 0, 0);
        QVERIFY(!cover.document.texts(1).at(0).box);
        QCOMPARE(cover.document.texts(1).at(0).face, 0);
    }

    // A box typed or dragged past the slot's edge stays inside the 27.5 x 18.3 cm slot.
    void boxKeptInsideTheSlot_data()
    {
        QTest::addColumn<QRectF>("wanted");
        QTest::addColumn<QRectF>("kept");
        QTest::newRow("inside") << QRectF(2, 3, 4, 2) << QRectF(2, 3, 4, 2);
        QTest::newRow("past the right edge") << QRectF(26, 3, 4, 2) << QRectF(23.5, 3, 4, 2);
        QTest::newRow("past the bottom edge") << QRectF(2, 17.5, 4, 2) << QRectF(2, 16.3, 4, 2);
        QTest::newRow("above and left") << QRectF(-1, -2, 4, 2) << QRectF(0, 0, 4, 2);
        QTest::newRow("wider than the slot") << QRectF(5, 1, 40, 2) << QRectF(0, 1, 27.5, 2);
        QTest::newRow("size typed negative") << QRectF(6, 3, -4, -2) << QRectF(2, 1, 4, 2);
    }
    void boxKeptInsideTheSlot()
    {
        QFETCH(QRectF, wanted);
        QFETCH(QRectF, kept);
        Cover cover(Dvd);
        cover.fill({QStringLiteral("A")});
        cover.editing.setBox(1, 0, wanted);
        const QRectF box = boxOf(cover.document.texts(1).at(0));
        QVERIFY2(near(box, kept), qPrintable(QStringLiteral("%1 %2 %3 %4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));
    }

    // Reordering and removing: each change one step that undo takes back whole; an index outside
    // the list, or a move past an end, changes nothing and makes no step.
    void listChanges_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("by");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("result");
        const QStringList abc{"A", "B", "C"};
        QTest::newRow("down one") << "move" << 0 << 1 << QStringList{"B", "A", "C"} << 1;
        QTest::newRow("up one") << "move" << 2 << -1 << QStringList{"A", "C", "B"} << 1;
        QTest::newRow("up past the top") << "move" << 1 << -5 << QStringList{"B", "A", "C"} << 0;
        QTest::newRow("down from the last") << "move" << 2 << 1 << abc << 2;
        QTest::newRow("move outside the list") << "move" << 7 << 1 << abc << 7;
        QTest::newRow("remove the middle") << "remove" << 1 << 0 << QStringList{"A", "C"} << 0;
        QTest::newRow("remove outside the list") << "remove" << 3 << 0 << abc << 0;
        QTest::newRow("remove before the first") << "remove" << -1 << 0 << abc << 0;
        QTest::newRow("change outside the list") << "change" << 3 << 0 << abc << 0;
    }
    void listChanges()
    {
        QFETCH(QString, change);
        QFETCH(int, index);
        QFETCH(int, by);
        QFETCH(QStringList, after);
        QFETCH(int, result);
        Cover cover(Dvd);
        const QStringList before{"A", "B", "C"};
        cover.fill(before);
        int got = 0;
        if (change == QLatin1String("move"))
            got = cover.editing.move(1, index, by);
        else if (change == QLatin1String("remove"))
            cover.editing.remove(1, index);
        else
            cover.editing.change(1, index, TextItem());
        QCOMPARE(cover.names(), after);
        QCOMPARE(got, result);
        QCOMPARE(cover.steps(), after == before ? 0 : 1);
        cover.history.stack().undo();
        QCOMPARE(cover.names(), before);
    }

    // Each property the window offers is one change of the item; typing merges into one step.
    void propertyChangesAreSteps()
    {
        Cover cover(Dvd);
        cover.editing.add(1, TextItem::Kind::Plain);
        cover.history.reset();
        TextItem item = cover.document.texts(1).at(0);
        for (const char* typed : {"H", "Ho", "Hol"}) {
            item.text = QLatin1String(typed);
            cover.editing.change(1, 0, item);
        }
        QCOMPARE(cover.steps(), 1);
        item.italic = true;
        cover.editing.change(1, 0, item);
        item.colour = Qt::red;
        cover.editing.change(1, 0, item);
        cover.editing.change(1, 0, item); // the same again is no change
        QCOMPARE(cover.steps(), 3);
        QCOMPARE(cover.document.texts(1).at(0), item);
        cover.history.stack().undo();
        QCOMPARE(cover.document.texts(1).at(0).colour, QColor(Qt::black));
        QVERIFY(cover.document.texts(1).at(0).italic);
    }

    // The face list names each face by its kind in the reader's language, numbered where a kind
    // comes twice.
    void faceNames_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("slot");
        QTest::addColumn<bool>("french");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("DVD wrap") << Dvd << 1 << false << QStringList{"Back", "Spine", "Front"};
        QTest::newRow("tray card") << Jewel << 2 << false << QStringList{"Spine 1", "Back", "Spine 2"};
        QTest::newRow("tray card in French") << Jewel << 2 << true << QStringList{"Dos 1", "Verso", "Dos 2"};
        QTest::newRow("disc label") << Label << 1 << false << QStringList{"Disc"};
    }
    void faceNames()
    {
        QFETCH(QString, type);
        QFETCH(int, slot);
        QFETCH(bool, french);
        QFETCH(QStringList, names);
        Cover cover(qPrintable(type));
        const TextReader reader = [](const QString& key) {
            return key == QLatin1String("FaceSpine") ? QStringLiteral("Dos")
                   : key == QLatin1String("FaceBack") ? QStringLiteral("Verso")
                                                      : QString();
        };
        QCOMPARE(cover.editing.faceNames(slot, french ? reader : TextReader()), names);
    }
};

QTEST_MAIN(tst_TextEditing)
#include "tst_TextEditing.moc"

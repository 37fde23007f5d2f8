/*
 * Tests modRotate's quarter turns. RotatePicture is checked pixel by pixel and by round trips on
 * its own. RotateSlot is the command that turns one slot of a CoverDocument while a working
 * message shows on the StatusLine. RotateSlot takes a callback that runs where the command lets
 * pending events run, and the tests use it to read the status mid-turn or to put a new picture
 * into the slot. Further tests check that an empty slot stays empty and that a failed allocation
 * leaves the slot unchanged.
 */
#include "MemoryLimit.h"
#include "RandomPicture.h"
#include "document/CoverDocument.h"
#include "document/StatusLine.h"
#include "base/StatusText.h"
#include "catalogue/CoverCatalogue.h"
#include "document/RotateSlot.h"
#include "imaging/modRotate.h"

#include <QtTest>

using namespace tessaly;
using namespace tessaly::test;
using modRotate::Turn;

namespace {

// A one-colour RGB32 picture, for a slot whose pixels do not matter.
QImage flat(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

// Registers Turn so it can be used in the data columns.
Q_DECLARE_METATYPE(Turn)

class tst_modRotate : public QObject {
    Q_OBJECT
private slots:
    void everyPixelInItsPlace_data();
    void everyPixelInItsPlace();
    void roundTripIsIdentity_data();
    void roundTripIsIdentity();
    void slotCommandReplacesOnlyItsSlot_data();
    void slotCommandReplacesOnlyItsSlot();
    void pictureArrivingDuringTheEventsIsTheOneTurned();
    void emptySlotStaysEmpty();
    void pictureTooLargeForMemoryLeavesTheSlot();
};

void tst_modRotate::everyPixelInItsPlace_data()
{
    QTest::addColumn<Turn>("turn");
    QTest::addColumn<QSize>("size");
    for (Turn t : {Turn::Clockwise, Turn::Anticlockwise}) {
        const char* name = t == Turn::Clockwise ? "cw" : "ccw";
        QTest::addRow("%s 800x600", name) << t << QSize(800, 600);
        // A side of one pixel makes the turned picture a single row or a single column.
        QTest::addRow("%s one pixel wide", name) << t << QSize(1, 37);
        QTest::addRow("%s one pixel high", name) << t << QSize(41, 1);
        QTest::addRow("%s single pixel", name) << t << QSize(1, 1);
        // Not a multiple of the block size, and big enough to be split between threads.
        QTest::addRow("%s 1100x1031", name) << t << QSize(1100, 1031);
    }
}

void tst_modRotate::everyPixelInItsPlace()
{
    QFETCH(Turn, turn);
    QFETCH(QSize, size);
    // The seed comes from the size, so each row has its own picture and any failure repeats.
    const QImage source = randomPicture(size.width(), size.height(), quint32(size.width() * 31 + size.height()));
    const QImage result = modRotate::RotatePicture(source, turn);
    const int ws = source.width();
    const int hs = source.height();
    QCOMPARE(result.size(), QSize(hs, ws));
    for (int y = 0; y < result.height(); ++y) {
        for (int x = 0; x < result.width(); ++x) {
            // Clockwise, result x,y comes from source column y, row hs - 1 - x; for an 800x600
            // source, result 0,0 is source 0,599, the bottom-left corner. Anticlockwise it comes
            // from column ws - 1 - y, row x.
            const QRgb expected = turn == Turn::Clockwise ? source.pixel(y, hs - 1 - x) : source.pixel(ws - 1 - y, x);
            if (result.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is wrong").arg(x).arg(y)));
        }
    }
}

void tst_modRotate::roundTripIsIdentity_data()
{
    QTest::addColumn<Turn>("first");
    QTest::addColumn<Turn>("second");
    QTest::newRow("cw then ccw") << Turn::Clockwise << Turn::Anticlockwise;
    QTest::newRow("ccw then cw") << Turn::Anticlockwise << Turn::Clockwise;
}

void tst_modRotate::roundTripIsIdentity()
{
    QFETCH(Turn, first);
    QFETCH(Turn, second);
    const QImage source = randomPicture(333, 129, 9);
    // A turn followed by its opposite must give back the same size and pixels.
    QCOMPARE(modRotate::RotatePicture(modRotate::RotatePicture(source, first), second), source);
    // Four turns one way come back too.
    QImage image = source;
    for (int i = 0; i < 4; ++i)
        image = modRotate::RotatePicture(image, first);
    QCOMPARE(image, source);
}

void tst_modRotate::slotCommandReplacesOnlyItsSlot_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<Turn>("turn");
    QTest::addColumn<QString>("working");
    // The status shown while the command works names the direction.
    QTest::newRow("slot 1 cw") << 1 << Turn::Clockwise << "Status: Rotating 90 Degrees CW";
    QTest::newRow("slot 2 ccw") << 2 << Turn::Anticlockwise << "Status: Rotating 90 Degrees CCW";
}

void tst_modRotate::slotCommandReplacesOnlyItsSlot()
{
    QFETCH(int, slot);
    QFETCH(Turn, turn);
    QFETCH(QString, working);
    CoverDocument document;
    StatusLine status;
    CoverLayout layout;
    layout.slot1.w = "13.0", layout.slot1.h = "18.4";
    layout.slot2.w = "12.0", layout.slot2.h = "12.0";
    document.setCoverType(*CoverCatalogue::find(CoverCatalogue::QuickDvd), layout);
    const QImage mine = randomPicture(800, 600, 3);
    const QImage other = randomPicture(20, 30, 4);
    // With two slots, 3 - slot is the other one: 1 gives 2, and 2 gives 1.
    const int otherSlot = 3 - slot;
    document.loadPicture(slot, mine, QStringLiteral("800x600  24bit"));
    document.loadPicture(otherSlot, other, QStringLiteral("20x30  24bit"));
    // pictureChanged must fire once, and only for the turned slot.
    QSignalSpy changed(&document, &CoverDocument::pictureChanged);

    QString shownWhileTurning;
    bool replacedBeforeEvents = false;
    // The callback runs while the working status shows, and the slot must still hold the unturned
    // picture then.
    modRotate::RotateSlot(document, status, slot, turn, [&] {
        shownWhileTurning = status.text();
        replacedBeforeEvents = document.picture(slot).size() != mine.size();
    });

    QCOMPARE(shownWhileTurning, working);
    QVERIFY(!replacedBeforeEvents);
    QCOMPARE(status.text(), StatusText::Ready);
    QCOMPARE(document.picture(slot), modRotate::RotatePicture(mine, turn));
    // 800x600 turned either way is 600x800, and the information line is rewritten to match while
    // keeping its depth text.
    QCOMPARE(document.picture(slot).size(), QSize(600, 800));
    QCOMPARE(document.infoLine(slot), QStringLiteral("600x800  24bit"));
    QCOMPARE(document.picture(otherSlot), other);
    QCOMPARE(document.infoLine(otherSlot), QStringLiteral("20x30  24bit"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toInt(), slot);
    // The printed rectangle keeps its size; the turned picture is stretched into it.
    QCOMPARE(document.layout().slot1.w.text(), QStringLiteral("13.0"));
    QCOMPARE(document.layout().slot1.h.text(), QStringLiteral("18.4"));
    QCOMPARE(document.layout().slot2.w.text(), QStringLiteral("12.0"));
    QCOMPARE(document.layout().slot2.h.text(), QStringLiteral("12.0"));
}

void tst_modRotate::pictureArrivingDuringTheEventsIsTheOneTurned()
{
    // The command lets pending events run; a picture dropped in that moment must not be lost.
    CoverDocument document;
    StatusLine status;
    document.loadPicture(1, flat(10, 20, qRgb(1, 2, 3)), QString());
    const QImage dropped = randomPicture(7, 5, 8);
    // The callback puts in a new 7x5 picture, and that is the one turned, so the slot is read
    // after the events run.
    modRotate::RotateSlot(document, status, 1, Turn::Clockwise, [&] { document.setPicture(1, dropped); });
    QCOMPARE(document.picture(1), modRotate::RotatePicture(dropped, Turn::Clockwise));
}

void tst_modRotate::emptySlotStaysEmpty()
{
    CoverDocument document;
    StatusLine status;
    // Turning an empty slot puts nothing there and still ends at Ready.
    modRotate::RotateSlot(document, status, 2, Turn::Anticlockwise, {});
    QVERIFY(!document.hasPicture(2));
    QCOMPARE(status.text(), StatusText::Ready);
}

void tst_modRotate::pictureTooLargeForMemoryLeavesTheSlot()
{
    CoverDocument document;
    StatusLine status;
    const QImage big = randomPicture(3000, 3000, 2); // 36 MB
    document.loadPicture(1, big, QStringLiteral("info"));
    {
        // 16 MiB of address space is less than the picture needs, so the turn cannot allocate; the
        // scope lifts the limit before the checks.
        MemoryLimit limit(16 << 20);
        if (!limit.active())
            QSKIP("the address space cannot be limited here");
        modRotate::RotateSlot(document, status, 1, Turn::Clockwise, {});
    }
    // The failure shows as an error with code 7, and the slot keeps the unturned picture.
    QCOMPARE(status.text(), QStringLiteral("Status: Error! 7 Out of memory"));
    QCOMPARE(document.picture(1), big);
    QVERIFY(status.isError());
}

QTEST_APPLESS_MAIN(tst_modRotate)
#include "tst_modRotate.moc"

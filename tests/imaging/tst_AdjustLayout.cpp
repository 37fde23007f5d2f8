/*
 * Checks the window geometry AdjustLayout derives from an effect, a slot number, a cover family
 * and a slot size. The data-driven test compares the preview size and the window size in twips and
 * in pixels. It then checks that every control rectangle lies inside the pixel window. The other
 * two tests check placement: level controls stack under the preview, and the colour effect's three
 * labelled bars sit left of the frame.
 */
#include "catalogue/CoverCatalogue.h"
#include "imaging/AdjustLayout.h"

#include <QtTest>

using namespace tessaly;

// Registers the enum so it can serve as a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(AdjustEffect)

class tst_AdjustLayout : public QObject {
    Q_OBJECT
private slots:
    void sizesFollowTheSlot_data();
    void sizesFollowTheSlot();
    void levelControlsStackUnderThePreview();
    void colourBarsStandLeftOfTheButtons_data();
    void colourBarsStandLeftOfTheButtons();
};

void tst_AdjustLayout::sizesFollowTheSlot_data()
{
    QTest::addColumn<AdjustEffect>("effect");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QSize>("slotSize");
    QTest::addColumn<QSizeF>("preview");
    QTest::addColumn<QSizeF>("twips");
    QTest::addColumn<QSize>("windowPixels");
    // Most previews here are 1.5 times the slot, so 241 x 145 gives 361.5 x 217.5; colour in slot
    // 2 of a DVD is 2.5 times. Each row's pixel size is its twips divided by 15 and rounded: 5784
    // / 15 = 385.6 gives 386, and 6000.9 / 15 = 400.06 gives 400.
    const QSize wide(241, 145), narrow(121, 145);
    QTest::newRow("brightness slot 1") << AdjustEffect::Brightness << 1 << "DVD" << wide << QSizeF(361.5, 217.5)
                                       << QSizeF(5784, 4785) << QSize(386, 319);
    QTest::newRow("brightness slot 2 is wider") << AdjustEffect::Brightness << 2 << "DVD" << wide
                                                << QSizeF(361.5, 217.5) << QSizeF(6000.9, 4785) << QSize(400, 319);
    QTest::newRow("contrast slot 2") << AdjustEffect::Contrast << 2 << "DVD" << narrow << QSizeF(181.5, 217.5)
                                     << QSizeF(3012.9, 4785) << QSize(201, 319);
    QTest::newRow("colour slot 2 DVD is 2.5 times") << AdjustEffect::Colour << 2 << "DVD" << narrow
                                                    << QSizeF(302.5, 362.5) << QSizeF(4840, 6960) << QSize(323, 464);
    QTest::newRow("colour slot 2 CD is 1.5 times") << AdjustEffect::Colour << 2 << "CD" << narrow
                                                   << QSizeF(181.5, 217.5) << QSizeF(2904, 4785) << QSize(194, 319);
    QTest::newRow("colour slot 1 DVD") << AdjustEffect::Colour << 1 << "DVD" << wide << QSizeF(361.5, 217.5)
                                       << QSizeF(5784, 4785) << QSize(386, 319);
}

void tst_AdjustLayout::sizesFollowTheSlot()
{
    QFETCH(AdjustEffect, effect);
    QFETCH(int, slot);
    QFETCH(QString, family);
    QFETCH(QSize, slotSize);
    QFETCH(QSizeF, preview);
    QFETCH(QSizeF, twips);
    QFETCH(QSize, windowPixels);
    const AdjustLayout layout(effect, slot, CoverCatalogue::familyNamed(family), slotSize);
    QCOMPARE(layout.preview(), preview);
    // Twips can be fractional, such as 6000.9, so they are compared within 1e-6 rather than
    // exactly, and on failure the actual width is printed.
    QVERIFY2(qAbs(layout.windowTwips().width() - twips.width()) < 1e-6, qPrintable(QString::number(layout.windowTwips().width())));
    QVERIFY(qAbs(layout.windowTwips().height() - twips.height()) < 1e-6);
    QCOMPARE(layout.windowPixels(), windowPixels);
    // Everything fits in the window.
    const QRectF window(QPointF(0, 0), QSizeF(windowPixels));
    QVERIFY(window.contains(layout.frameRect()));
    // The colour effect has three bars, each with a label, indexed 0 to 2; brightness and contrast
    // have a single level bar instead.
    if (effect == AdjustEffect::Colour) {
        for (int i = 0; i < 3; ++i) {
            QVERIFY(window.contains(layout.colourBarRect(i)));
            QVERIFY(window.contains(layout.colourLabelRect(i)));
        }
    } else {
        QVERIFY(window.contains(layout.levelBarRect()));
    }
}

// For contrast in slot 1 of a DVD, each control's top equals the bottom of the one above it:
// preview, effect, level bar, then the frame, which lines up on the right with the level bar.
void tst_AdjustLayout::levelControlsStackUnderThePreview()
{
    const AdjustLayout layout(AdjustEffect::Contrast, 1, CoverFamily::DVD, QSize(241, 145));
    const QRectF preview = layout.previewRect();
    QCOMPARE(layout.effectRect().top(), preview.bottom());
    QCOMPARE(layout.effectRect().left(), preview.left());
    QCOMPARE(layout.effectRect().width(), preview.width());
    QCOMPARE(layout.levelBarRect().top(), layout.effectRect().bottom());
    QCOMPARE(layout.levelBarRect().width(), preview.width());
    QCOMPARE(layout.frameRect().top(), layout.levelBarRect().bottom());
    QCOMPARE(layout.frameRect().right(), layout.levelBarRect().right());
}

void tst_AdjustLayout::colourBarsStandLeftOfTheButtons_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("narrow");
    // Only slot 1 of a DVD keeps the designed bar width; every other slot and family combination
    // gets narrowed bars.
    QTest::newRow("slot 1 DVD keeps the designed width") << 1 << "DVD" << false;
    QTest::newRow("slot 1 CD") << 1 << "CD" << true;
    QTest::newRow("slot 2 DVD") << 2 << "DVD" << true;
    QTest::newRow("slot 2 CD") << 2 << "CD" << true;
}

void tst_AdjustLayout::colourBarsStandLeftOfTheButtons()
{
    QFETCH(int, slot);
    QFETCH(QString, family);
    QFETCH(bool, narrow);
    // One default AdjustParts is both passed to the layout and kept, so the expected bar width
    // comes from the same values the layout used.
    const AdjustParts parts;
    const AdjustLayout layout(AdjustEffect::Colour, slot, CoverCatalogue::familyNamed(family), QSize(225, 145),
                              parts);
    const QRectF effect = layout.effectRect();
    // The frame starts one and a half effect heights below the effect's top and shares the
    // preview's right edge.
    QCOMPARE(layout.frameRect().top(), effect.top() + 1.5 * effect.height());
    QCOMPARE(layout.frameRect().right(), layout.previewRect().right());
    // Narrowed bars are a third of the preview width; otherwise the designed width from the parts
    // applies.
    const double width = narrow ? layout.preview().width() / 3 : parts.barWidth;
    for (int i = 0; i < 3; ++i) {
        const QRectF bar = layout.colourBarRect(i);
        QCOMPARE(bar.width(), width);
        // Each bar ends 10 units left of the frame; the first starts at the effect's bottom and
        // each later one starts 3 units below the previous bar.
        QCOMPARE(bar.right(), layout.frameRect().left() - 10);
        QCOMPARE(bar.top(), i == 0 ? effect.bottom() : layout.colourBarRect(i - 1).bottom() + 3);
        const QRectF label = layout.colourLabelRect(i);
        QCOMPARE(label.top(), bar.top());
        // A label ends where its bar begins, except that beside narrowed bars it overlaps the bar
        // by 5 units.
        QCOMPARE(label.left(), bar.left() - label.width() + (narrow ? 5 : 0));
    }
}

// Runs the tests without creating an application object, since only geometry is computed.
QTEST_APPLESS_MAIN(tst_AdjustLayout)
#include "tst_AdjustLayout.moc"

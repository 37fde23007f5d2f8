/*
 * Checks InspectXClose, the zoom window that shows a picture one to one in the zoominlay view,
 * scrolled by HScroll1 and VScroll1. Each bar is shown only when the picture overhangs the view in
 * its direction. fill sets the picture, caption and window size and resets scrolling. A resize
 * keeps the view at a fixed margin inside the window and puts both bars back at 0. The test
 * pictures are coded so each pixel names its own position, so grabbing the view shows exactly
 * which part of the picture is on screen.
 */
#include "Patience.h"
#include "ui/PictureButton.h"
#include "preview/ui/ZoomWindow.h"
#include "preview/ui/ZoomView.h"

#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QtTest>

using namespace tessaly;

namespace {

// Every pixel tells where it is: red and green the position modulo 256, blue which block of 256.
QImage coded(int w, int h)
{
    // RGB32 keeps every channel exact, so a grabbed colour can be compared to the picture's own.
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = qRgb(x % 256, y % 256, (x / 256 + y / 256 * 16) % 256);
    }
    return image;
}

// The preview's outer size for the DVD front and back slot, at which open makes the zoom window by
// default.
const QSize PreviewOuter(474, 348);
// The view takes the window less 33 x 58 px, and its 1 px border.
QSize viewInner(QSize window)
{
    return window - QSize(35, 60);
}

} // namespace

class tst_ZoomWindow : public QObject {
    Q_OBJECT

    QPointer<InspectXClose> m_window;

    // Kept in a QPointer, so cleanup deletes the window only if its own close button has not
    // already done so.
    InspectXClose& open(const QImage& picture, QSize outer = PreviewOuter)
    {
        m_window = new InspectXClose(std::nullopt);
        m_window->fill(picture, QStringLiteral("DVD Front\\Back Cover"), outer);
        m_window->show();
        return *m_window;
    }
    QColor shownAt(QPoint inView)
    {
        const QImage grabbed = m_window->zoominlay->grab().toImage();
        // The grab includes the view's 1 px border, so a point in the view is shifted by 1, 1 to
        // reach the matching pixel of the image.
        return grabbed.pixelColor(inView + QPoint(1, 1));
    }

private slots:
    void cleanup() { delete m_window.data(); }

    void rangesReachTheWholePicture_data();
    void rangesReachTheWholePicture();
    void scrolledViewShowsThatPartOneToOne_data();
    void scrolledViewShowsThatPartOneToOne();
    void resizeResetsPositionsAndKeepsWholeOverhang_data();
    void resizeResetsPositionsAndKeepsWholeOverhang();
    void shrinkingToNothingAndMinimisingDoNoHarm();
    void fillingAnOpenWindowAgain();
    void ownButtonsCloseAndMinimise();
};

void tst_ZoomWindow::rangesReachTheWholePicture_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<bool>("across");
    QTest::addColumn<bool>("down");
    QTest::newRow("larger both ways") << QSize(1000, 800) << true << true;
    QTest::newRow("narrower than the view") << QSize(300, 800) << false << true;
    QTest::newRow("lower than the view") << QSize(1000, 100) << true << false;
    QTest::newRow("one pixel") << QSize(1, 1) << false << false;
    // Window less frame (offscreen: 2 px a side) less the view's margins and border.
    const QSize view = viewInner(PreviewOuter - QSize(4, 4));
    QTest::newRow("exactly the view") << view << false << false;
    // One pixel beyond the view still needs its bar, or that pixel is never seen.
    QTest::newRow("one pixel more than the view") << view + QSize(1, 1) << true << true;
    // The bar's maximum is compared exactly below, so an overhang past 32767 must be kept whole.
    QTest::newRow("beyond 32767 pixels of overhang") << QSize(40000, 300) << true << true;
}

void tst_ZoomWindow::rangesReachTheWholePicture()
{
    QFETCH(QSize, picture);
    QFETCH(bool, across);
    QFETCH(bool, down);
    InspectXClose& w = open(coded(picture.width(), picture.height()));

    QCOMPARE(w.frameGeometry().size(), PreviewOuter);
    QCOMPARE(w.inlaybuffer->size(), picture);
    QVERIFY(w.zoominlay->isVisibleTo(&w));
    // inlaybuffer holds the full-size picture but stays hidden; only the zoominlay view is drawn.
    QVERIFY(!w.inlaybuffer->isVisibleTo(&w));
    const QSize inner = viewInner(w.size());
    QCOMPARE(w.zoominlay->contentsRect().size(), inner);
    QCOMPARE(w.HScroll1->minimum(), 0);
    QCOMPARE(w.VScroll1->minimum(), 0);
    // Each maximum is the overhang and never goes below 0. With the offscreen 2 px frame, the 474
    // x 348 window is 470 x 344 inside and the view 435 x 284, so a 1000 x 800 picture gives 565
    // and 516.
    QCOMPARE(w.HScroll1->maximum(), std::max(0, picture.width() - inner.width()));
    QCOMPARE(w.VScroll1->maximum(), std::max(0, picture.height() - inner.height()));
    QCOMPARE(w.HScroll1->value(), 0);
    QCOMPARE(w.VScroll1->value(), 0);
    QCOMPARE(w.HScroll1->isVisibleTo(&w), across);
    QCOMPARE(w.VScroll1->isVisibleTo(&w), down);
    // The picture starts at the view's top left corner.
    QCOMPARE(shownAt({0, 0}), QColor(0, 0, 0));
    QCOMPARE(w.Typetxt->text(), QStringLiteral("DVD Front\\Back Cover"));
}

void tst_ZoomWindow::scrolledViewShowsThatPartOneToOne_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::newRow("1000 x 800") << QSize(1000, 800);
    QTest::newRow("40000 x 600") << QSize(40000, 600);
}

void tst_ZoomWindow::scrolledViewShowsThatPartOneToOne()
{
    QFETCH(QSize, picture);
    const QImage image = coded(picture.width(), picture.height());
    InspectXClose& w = open(image);
    const QSize inner = viewInner(w.size());

    // Bars at 123 and 45 must put picture pixel 123, 45 at the view's top left, and offsets inside
    // the view carry over one to one.
    w.HScroll1->setValue(123);
    w.VScroll1->setValue(45);
    QCOMPARE(shownAt({0, 0}), image.pixelColor(123, 45));
    QCOMPARE(shownAt({10, 7}), image.pixelColor(133, 52));

    // Scrolled to the end of both bars, the last row and column are in view.
    w.HScroll1->setValue(w.HScroll1->maximum());
    w.VScroll1->setValue(w.VScroll1->maximum());
    QCOMPARE(shownAt({inner.width() - 1, inner.height() - 1}), image.pixelColor(picture.width() - 1, picture.height() - 1));
    // At the maxima the top left shows picture pixel width - view width, height - view height, so
    // the whole overhang can be reached and no more.
    QCOMPARE(shownAt({0, 0}), image.pixelColor(picture.width() - inner.width(), picture.height() - inner.height()));
}

void tst_ZoomWindow::resizeResetsPositionsAndKeepsWholeOverhang_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("larger") << QSize(700, 600);
    QTest::newRow("smaller") << QSize(300, 200);
    QTest::newRow("odd") << QSize(517, 333);
}

void tst_ZoomWindow::resizeResetsPositionsAndKeepsWholeOverhang()
{
    QFETCH(QSize, size);
    const QImage image = coded(1000, 800);
    InspectXClose& w = open(image);
    w.HScroll1->setValue(200);
    w.VScroll1->setValue(100);

    // A resize resets the position to 0 whatever it was and recomputes the maxima from the new
    // view: for 300 x 200 the view is 265 x 140, giving 735 and 660.
    w.resize(size);
    const QSize inner = viewInner(size);
    QCOMPARE(w.zoominlay->contentsRect().size(), inner);
    QCOMPARE(w.HScroll1->value(), 0);
    QCOMPARE(w.VScroll1->value(), 0);
    QCOMPARE(w.HScroll1->maximum(), 1000 - inner.width());
    QCOMPARE(w.VScroll1->maximum(), 800 - inner.height());
    QCOMPARE(shownAt({0, 0}), image.pixelColor(0, 0));
    // The corner picture sits in the bottom right corner; the bars run along the view.
    QCOMPARE(w.Image1->geometry().bottomRight(), w.rect().bottomRight());
    QCOMPARE(w.HScroll1->y(), w.zoominlay->geometry().bottom() + 1);
    QCOMPARE(w.VScroll1->x(), w.zoominlay->geometry().right() + 1);
    QVERIFY(!w.HScroll1->geometry().intersects(w.Image1->geometry()));
    QVERIFY(!w.VScroll1->geometry().intersects(w.Image1->geometry()));
    QVERIFY(w.rect().contains(w.Picture2->geometry()));
    QVERIFY(w.Picture3->geometry().right() < w.Picture2->x());
}

void tst_ZoomWindow::shrinkingToNothingAndMinimisingDoNoHarm()
{
    InspectXClose& w = open(coded(1000, 800));
    // From 20 x 20 down, the window is smaller than the view's 35 x 60 margins, so the view's size
    // and both maxima must stay at 0 or more, and grabbing the view must still work.
    for (const QSize s : {QSize(20, 20), QSize(1, 1), QSize(0, 0)}) {
        w.resize(s);
        QVERIFY(w.zoominlay->width() >= 0 && w.zoominlay->height() >= 0);
        QVERIFY(w.HScroll1->maximum() >= 0 && w.VScroll1->maximum() >= 0);
        w.zoominlay->grab();
    }
    w.resize(500, 400);
    // Minimising and restoring must leave the 500 x 400 layout as it was: a 465 x 340 view, maxima
    // 535 and 460, and the horizontal bar shown.
    w.showMinimized();
    TRY_VERIFY(w.isMinimized());
    w.showNormal();
    TRY_VERIFY(!w.isMinimized());
    const QSize inner = viewInner(w.size());
    QCOMPARE(w.HScroll1->maximum(), 1000 - inner.width());
    QCOMPARE(w.VScroll1->maximum(), 800 - inner.height());
    QVERIFY(w.HScroll1->isVisibleTo(&w));
}

void tst_ZoomWindow::fillingAnOpenWindowAgain()
{
    InspectXClose& w = open(coded(1000, 800));
    w.HScroll1->setValue(300);
    const QImage small = coded(100, 90);
    // Refilling with a smaller picture and window resets scrolling; 100 x 90 fits the view of a
    // 400 x 300 window, so both bars are hidden.
    w.fill(small, QStringLiteral("CD Inlay"), {400, 300});
    QCOMPARE(w.inlaybuffer->size(), QSize(100, 90));
    QCOMPARE(w.HScroll1->value(), 0);
    QVERIFY(!w.HScroll1->isVisibleTo(&w));
    QVERIFY(!w.VScroll1->isVisibleTo(&w));
    QCOMPARE(w.Typetxt->text(), QStringLiteral("CD Inlay"));
    // The picture's last pixel shows at 99, 89 of the unscrolled view.
    QCOMPARE(shownAt({99, 89}), small.pixelColor(99, 89));
}

void tst_ZoomWindow::ownButtonsCloseAndMinimise()
{
    InspectXClose& w = open(coded(50, 50));
    QVERIFY(QTest::qWaitForWindowExposed(&w, test::Patience));
    // With no system menu, minimise (Picture3) and close (Picture2) are the window's own buttons.
    QCOMPARE(w.Picture2->size(), QSize(17, 17));
    QVERIFY(!w.windowFlags().testFlag(Qt::WindowSystemMenuHint));
    QTest::mouseClick(w.Picture3, Qt::LeftButton);
    TRY_VERIFY(w.isMinimized());
    w.showNormal();
    QTest::mouseClick(w.Picture2, Qt::LeftButton);
    // Closing deletes the window, which empties m_window.
    TRY_VERIFY(!m_window);
}

QTEST_MAIN(tst_ZoomWindow)
#include "tst_ZoomWindow.moc"

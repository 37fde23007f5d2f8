/*
 * Checks InspectX on its own. fill gives it a picture, a slot size and a caption, and the window
 * is laid out around the picture drawn at twice the slot size. A left click on the picture emits
 * zoomRequested with the picture, the caption and the window's outer size. The window's own two 17
 * px buttons close and minimise it. The constructor takes the optional topmost setting and a
 * TextReader for the tooltips, which stay empty when no reader is given.
 */
#include "Patience.h"
#include "SolidPicture.h"
#include "ui/PictureButton.h"
#include "ui/PictureDisplay.h"
#include "preview/ui/PreviewWindow.h"
#include "settings/OptionSettings.h"
#include "settings/SettingsFile.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;
using test::solidPicture;

class tst_PreviewWindow : public QObject {
    Q_OBJECT

private slots:
    void sizesFollowTheSlot_data();
    void sizesFollowTheSlot();
    void openPreviewIsFilledAnew();
    void leftClickOnPictureAsksForZoom();
    void toolTipsComeFromTheLanguage_data();
    void toolTipsComeFromTheLanguage();
    void frameAndTopmost_data();
    void frameAndTopmost();
    void ownButtonsCloseAndMinimise();
};

void tst_PreviewWindow::sizesFollowTheSlot_data()
{
    QTest::addColumn<QSize>("slot");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("outer");
    // 15.8 and 18 twips for each picture pixel, 15 twips to the screen pixel.
    QTest::newRow("DVD front and back") << QSize(225, 145) << QSize(450, 290) << QSize(474, 348);
    // The outer width is the picture width times 15.8 / 15 and the outer height the picture height
    // times 18 / 15. For the inlay that is 258 x 15.8 / 15 = 271.8, which becomes 272, and 290 x
    // 18 / 15 = 348; the square label's 305.5 becomes 305.
    QTest::newRow("DVD inlay") << QSize(129, 145) << QSize(258, 290) << QSize(272, 348);
    QTest::newRow("square CD label") << QSize(145, 145) << QSize(290, 290) << QSize(305, 348);
}

void tst_PreviewWindow::sizesFollowTheSlot()
{
    QFETCH(QSize, slot);
    QFETCH(QSize, picture);
    QFETCH(QSize, outer);

    // No topmost setting and an empty reader keep the window plain.
    InspectX window(std::nullopt, {});
    // The picture's own proportions play no part: the slot's do.
    const QImage shown = solidPicture(1000, 100, Qt::red);
    window.fill(shown, slot, QStringLiteral("DVD Front\\Back Cover"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, test::Patience));

    // The picture sits at 8, 24 inside the window, with the caption starting at the same x.
    QCOMPARE(window.Image1->geometry(), QRect(QPoint(8, 24), picture));
    QCOMPARE(window.Image1->picture(), shown);
    QCOMPARE(window.outerSize(), outer);
    QCOMPARE(window.frameGeometry().size(), outer);
    QCOMPARE(window.Typetxt->text(), QStringLiteral("DVD Front\\Back Cover"));
    QCOMPARE(window.Typetxt->x(), window.Image1->x());
    // Close flush with the picture's right edge, minimise 3 px to its left.
    QCOMPARE(window.Picture2->geometry().right(), window.Image1->geometry().right());
    QCOMPARE(window.Picture2->size(), QSize(17, 17));
    QCOMPARE(window.Picture3->size(), QSize(17, 17));
    // QRect::right is one less than x + width, hence the - 1 when counting the 3 px gap between
    // minimise's right edge and close's left edge.
    QCOMPARE(window.Picture2->x() - window.Picture3->geometry().right() - 1, 3);
    QCOMPARE(window.Picture3->y(), window.Picture2->y());
    QVERIFY(window.rect().contains(window.Image1->geometry()));
}

void tst_PreviewWindow::openPreviewIsFilledAnew()
{
    InspectX window(std::nullopt, {});
    window.fill(solidPicture(40, 30, Qt::red), {225, 145}, QStringLiteral("DVD Front\\Back Cover"));
    window.show();
    const QImage second = solidPicture(30, 40, Qt::blue);
    // Refilling an open window resizes it at once to the new slot; 272 x 348 is the inlay's outer
    // size from the table above.
    window.fill(second, {129, 145}, QStringLiteral("CD Inlay"));
    QCOMPARE(window.Image1->picture(), second);
    QCOMPARE(window.Image1->size(), QSize(258, 290));
    QCOMPARE(window.frameGeometry().size(), QSize(272, 348));
    QCOMPARE(window.Typetxt->text(), QStringLiteral("CD Inlay"));
    QCOMPARE(window.Picture2->geometry().right(), window.Image1->geometry().right());
}

void tst_PreviewWindow::leftClickOnPictureAsksForZoom()
{
    InspectX window(std::nullopt, {});
    const QImage picture = solidPicture(64, 48, Qt::green);
    window.fill(picture, {225, 145}, QStringLiteral("Front"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, test::Patience));
    // The picture carries its own bitmap cursor and not a standard shape.
    QCOMPARE(window.Image1->cursor().shape(), Qt::BitmapCursor);

    QSignalSpy zoom(&window, &InspectX::zoomRequested);
    // A right click is ignored; only the left button asks for zoom.
    QTest::mouseClick(window.Image1, Qt::RightButton);
    QCOMPARE(zoom.count(), 0);
    QTest::mouseClick(window.Image1, Qt::LeftButton);
    QCOMPARE(zoom.count(), 1);
    QCOMPARE(zoom.at(0).at(0).value<QImage>(), picture);
    QCOMPARE(zoom.at(0).at(1).toString(), QStringLiteral("Front"));
    // The third argument is the window's outer size for the 225 x 145 slot, which the controller
    // tests show the zoom window opening at.
    QCOMPARE(zoom.at(0).at(2).toSize(), QSize(474, 348));
}

void tst_PreviewWindow::toolTipsComeFromTheLanguage_data()
{
    QTest::addColumn<bool>("language");
    QTest::addColumn<QString>("close");
    QTest::addColumn<QString>("minimise");
    QTest::newRow("language with both texts") << true << QStringLiteral("Schliessen") << QStringLiteral("Minimieren");
    // A missing key is an empty text, applied as it is.
    QTest::newRow("language without the keys") << true << QString() << QString();
    QTest::newRow("no language") << false << QString() << QString();
}

void tst_PreviewWindow::toolTipsComeFromTheLanguage()
{
    QFETCH(bool, language);
    QFETCH(QString, close);
    QFETCH(QString, minimise);
    QStringList asked;
    TextReader reader;
    // With a reader the window must ask for exactly Close and then Minimize, in that order; any
    // other key would get "?" and show it in a tooltip.
    if (language)
        reader = [&](const QString& key) {
            asked << key;
            return key == QLatin1String("Close") ? close : key == QLatin1String("Minimize") ? minimise : QStringLiteral("?");
        };
    InspectX window(std::nullopt, reader);
    QCOMPARE(window.Picture2->toolTip(), close);
    QCOMPARE(window.Picture3->toolTip(), minimise);
    QCOMPARE(asked, language ? QStringList({"Close", "Minimize"}) : QStringList());
}

void tst_PreviewWindow::frameAndTopmost_data()
{
    QTest::addColumn<QString>("alwaysOnTop");
    QTest::addColumn<bool>("topmost");
    QTest::newRow("1") << QStringLiteral("1") << true;
    QTest::newRow("0") << QStringLiteral("0") << false;
    QTest::newRow("missing") << QString() << false;
    QTest::newRow("other") << QStringLiteral("yes") << false;
}

void tst_PreviewWindow::frameAndTopmost()
{
    QFETCH(QString, alwaysOnTop);
    QFETCH(bool, topmost);
    QTemporaryDir home;
    SettingsFile settings(home.filePath(QStringLiteral("Settings.ini")));
    if (!alwaysOnTop.isNull())
        QVERIFY(settings.write(QStringLiteral("AlwaysOnTop"), alwaysOnTop));
    // OptionSettings::topmost turns the stored AlwaysOnTop text into the window's option; only "1"
    // means on top, and missing or other text does not.
    InspectX window(OptionSettings::topmost(settings), {});
    const Qt::WindowFlags flags = window.windowFlags();
    QCOMPARE(flags.testFlag(Qt::WindowStaysOnTopHint), topmost);
    // The title bar stays but every system button is removed, so closing and minimising are left
    // to the window's own buttons.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
}

void tst_PreviewWindow::ownButtonsCloseAndMinimise()
{
    // Made on the heap with no parent and watched through a QPointer, since clicking close is
    // expected to delete it.
    QPointer<InspectX> window = new InspectX(std::nullopt, {});
    window->fill(solidPicture(10, 10, Qt::red), {100, 100}, QStringLiteral("Front"));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window, test::Patience));
    QTest::mouseClick(window->Picture3, Qt::LeftButton);
    TRY_VERIFY(window->isMinimized());
    window->showNormal();
    QTest::mouseClick(window->Picture2, Qt::LeftButton);
    TRY_VERIFY(!window);
}

QTEST_MAIN(tst_PreviewWindow)
#include "tst_PreviewWindow.moc"

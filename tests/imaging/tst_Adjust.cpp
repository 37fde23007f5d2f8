/*
 * Tests the adjust dialog for brightness, contrast and colour on either slot, and the rotate
 * entries, by triggering the real menu actions on a main window. Desk builds a temporary program
 * folder with settings and the language file, a document with history, a status line, a PDF
 * printer and the form, then puts the AdjustController under test on the window. fixturePicture
 * gives a left half of one known colour, so the expected colours can be worked out by hand, and a
 * right half of seeded noise. The tests check the dialog's size and layout, that the preview
 * matches what Apply writes, that Cancel leaves the slot untouched, and the error, language and
 * replaced-picture cases.
 */
#include "MemoryLimit.h"
#include "document/CoverDocument.h"
#include "document/CoverHistory.h"
#include "base/ProgramFolder.h"
#include "base/ShippedData.h"
#include "document/StatusLine.h"
#include "ui/ModeForm.h"
#include "ui/PictureDisplay.h"
#include "app/ui/mode.h"
#include "base/StatusText.h"
#include "catalogue/CoverCatalogue.h"
#include "imaging/modRotate.h"
#include "imaging/ui/Adjust.h"
#include "imaging/ui/AdjustController.h"
#include "print/QtPrinter.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;
using namespace tessaly::test;

namespace {

const QRgb Known = qRgb(100, 200, 50);

// Left half one known colour, right half noise: the known half gives expected colours worked
// out by hand, the noise shows that no pixel anywhere goes astray.
QImage fixturePicture(int width = 300, int height = 200)
{
    // A fixed seed gives the same noise on every run, so the pictures compare equal across runs.
    QRandomGenerator random(11);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = x < width / 2 ? Known : 0xff000000u | (random.generate() & 0xffffffu);
    }
    return image;
}

// A main window with the real menus and slot controls, and the controller under test on it.
struct Desk {
    // Members are built in declaration order: folder needs dir, settings needs folder, history
    // needs document and printer needs dir, so this order must stay.
    QTemporaryDir dir;
    ProgramFolder folder{dir.path()};
    SettingsFile settings{folder.settingsFile()};
    CoverDocument document;
    CoverHistory history{document};
    StatusLine status;
    std::unique_ptr<QtPrinter> printer = QtPrinter::forPdf(dir.filePath(QStringLiteral("unused.pdf")));
    QMainWindow window;
    ModeForm form;
    // The controller is created with the window as its Qt parent, so the window deletes it.
    AdjustController* controller = nullptr;

    explicit Desk(const QString& family = QStringLiteral("DVD"))
    {
        // The form is set up on the window before the controller is built, since the controller
        // takes the form.
        form.setupForm(&window);
        ShippedData::copyIfMissing(folder, QStringLiteral("Language.dll"));
        settings.write(SettingsKeys::Lang, QStringLiteral("English"));
        const bool cd = CoverCatalogue::familyNamed(family) == CoverFamily::CD;
        // A CD family picks the quick CD cover type; any other family picks the quick DVD type.
        document.setCoverType(*CoverCatalogue::find(cd ? CoverCatalogue::QuickCd : CoverCatalogue::QuickDvd), {});
        controller = new AdjustController({form, window, document, history, status, settings, folder, *printer}, &window);
        window.show();
    }

    Adjust* trigger(const char* entry)
    {
        // A closed dialog lingers until deferred deletes run; it must not be taken for the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The entry is the object name of a menu action; the result is null when no dialog opened.
        window.findChild<QAction*>(QLatin1String(entry))->trigger();
        return window.findChild<Adjust*>();
    }
};

void moveBar(Adjust* dialog, const QString& bar, int value)
{
    dialog->findChild<QScrollBar*>(bar)->setValue(value);
}

} // namespace

class tst_Adjust : public QObject {
    Q_OBJECT
private slots:
    void openingSizesTheWindowFromTheSlot_data();
    void openingSizesTheWindowFromTheSlot();
    void previewShowsWhatApplyDoes_data();
    void previewShowsWhatApplyDoes();
    void cancelAfterPreviewsLeavesTheSlotBitForBit();
    void applyOnSlot2LeavesSlot1();
    void applyingShowsTheWorkingCaption_data();
    void applyingShowsTheWorkingCaption();
    void withoutALanguageNothingOpens();
    void textsComeFromTheLanguageFile();
    void slotGivenAnotherPictureMeanwhileKeepsIt();
    void pictureTooLargeForMemory();
    void rotateEntriesTurnTheirSlot_data();
    void rotateEntriesTurnTheirSlot();
    void hundredMegapixelPicture();
    void mainWindowOffersTheEntries();
};

void tst_Adjust::openingSizesTheWindowFromTheSlot_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QSize>("slotSize");
    QTest::addColumn<QSize>("windowSize");
    QTest::addColumn<QSize>("previewSize");
    QTest::addColumn<QString>("effectText");
    // Expected previews are the slot size times 1.5, rounded: 241 x 145 gives 362 x 218. Colour on
    // a DVD's slot 2 expects 2.5 times: 121 x 145 gives 303 x 363.
    QTest::newRow("brightness, 241 x 145 slot") << "Brightness" << "DVD" << QSize(241, 145) << QSize(386, 319)
                                                << QSize(362, 218) << "Brightness";
    QTest::newRow("colour, slot 2 DVD") << "Colour2" << "DVD" << QSize(121, 145) << QSize(323, 464)
                                        << QSize(303, 363) << "Colour";
    QTest::newRow("colour, slot 2 CD") << "Colour2" << "CD" << QSize(121, 145) << QSize(194, 319) << QSize(182, 218)
                                       << "Colour";
    QTest::newRow("contrast, slot 2") << "contrast2" << "DVD" << QSize(121, 145) << QSize(201, 319)
                                      << QSize(182, 218) << "Contrast";
}

void tst_Adjust::openingSizesTheWindowFromTheSlot()
{
    QFETCH(QString, entry);
    QFETCH(QString, family);
    QFETCH(QSize, slotSize);
    QFETCH(QSize, windowSize);
    QFETCH(QSize, previewSize);
    QFETCH(QString, effectText);
    Desk desk(family);
    // Written before the dialog opens so that the stay-on-top flag checked below is set.
    desk.settings.write(SettingsKeys::AlwaysOnTop, QStringLiteral("1"));
    // Entries ending in 2 act on slot 2.
    const int slot = entry.endsWith(QLatin1Char('2')) ? 2 : 1;
    (slot == 1 ? desk.form.Image1 : desk.form.Image2)->resize(slotSize);
    desk.document.loadPicture(slot, fixturePicture(), QString());

    Adjust* dialog = desk.trigger(entry.toLatin1().constData());
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    // While the dialog is open the main window is hidden; Cancel at the end must bring it back.
    QVERIFY(!desk.window.isVisible());
    QCOMPARE(dialog->size(), windowSize);
    // Centred on the main window, but never off the screen, however tall the preview.
    QVERIFY(dialog->screen()->availableGeometry().contains(dialog->geometry()));
    QCOMPARE(dialog->picture2->size(), previewSize);
    QCOMPARE(dialog->previewPicture().size(), previewSize);
    QCOMPARE(dialog->effect->text(), effectText);
    QCOMPARE(dialog->covnumber->text(), QString::number(slot));
    QCOMPARE(dialog->EffectTXT->text(), effectText);
    QCOMPARE(dialog->effect->geometry().top(), dialog->picture2->geometry().bottom() + 1);
    const bool colour = effectText == QLatin1String("Colour");
    // Brightness and contrast show the single bar; colour shows the three colour bars and their
    // labels instead.
    QCOMPARE(dialog->HScroll1->isVisible(), !colour);
    for (QWidget* w : std::initializer_list<QWidget*>{dialog->RedScroll, dialog->GreenScroll, dialog->BlueScroll,
                                                      dialog->Redlabel, dialog->GreenLabel, dialog->Bluelabel})
        QCOMPARE(w->isVisible(), colour);
    if (colour)
        QCOMPARE(dialog->Redlabel->text(), QStringLiteral("Red"));
    const QRect inside(QPoint(0, 0), windowSize);
    QVERIFY(inside.contains(dialog->Frame->geometry()));
    QVERIFY(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    for (QScrollBar* bar : {dialog->HScroll1, dialog->RedScroll, dialog->GreenScroll, dialog->BlueScroll}) {
        QCOMPARE(bar->value(), 0);
        QCOMPARE(bar->minimum(), -100);
        QCOMPARE(bar->maximum(), 100);
    }
    dialog->Command1->click();
    QVERIFY(desk.window.isVisible());
}

void tst_Adjust::previewShowsWhatApplyDoes_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("bars");     // moved in this order
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QRgb>("known");            // Known after the adjustment
    // Brightness moves every channel by the bar value: 30 turns (100, 200, 50) into (130, 230,
    // 80). Moving to 70 and back to 0 must leave Known as it was.
    QTest::newRow("brightness") << "Brightness" << QStringList{"HScroll1"} << QList<int>{30} << qRgb(130, 230, 80);
    QTest::newRow("brightness back to 0") << "Brightness" << QStringList{"HScroll1", "HScroll1"} << QList<int>{70, 0}
                                          << Known;
    // The row names give the step taken: bar 50 moves each channel 10 away from the middle, 100 to
    // 90, 200 to 210 and 50 to 40. Bar 3 gives a step of 1, bar 2 none.
    QTest::newRow("contrast 50 applies -10") << "contrast" << QStringList{"HScroll1"} << QList<int>{50}
                                             << qRgb(90, 210, 40);
    QTest::newRow("contrast 3 applies -1") << "contrast" << QStringList{"HScroll1"} << QList<int>{3}
                                           << qRgb(99, 201, 49);
    QTest::newRow("contrast 2 changes nothing") << "contrast" << QStringList{"HScroll1"} << QList<int>{2} << Known;
    // Each colour bar moves its own channel: red 40 and green -30 give (140, 170, 50), and blue 15
    // then adds 15 to blue as well. On slot 2, red -100 and green 100 clamp to 0 and 255.
    QTest::newRow("colour red then green, both shown")
        << "Colour" << QStringList{"RedScroll", "GreenScroll"} << QList<int>{40, -30} << qRgb(140, 170, 50);
    QTest::newRow("colour with the blue bar too")
        << "Colour" << QStringList{"BlueScroll", "RedScroll", "GreenScroll"} << QList<int>{15, 40, -30}
        << qRgb(140, 170, 65);
    QTest::newRow("colour, slot 2") << "Colour2" << QStringList{"RedScroll", "GreenScroll"} << QList<int>{-100, 100}
                                    << qRgb(0, 255, 50);
}

void tst_Adjust::previewShowsWhatApplyDoes()
{
    QFETCH(QString, entry);
    QFETCH(QStringList, bars);
    QFETCH(QList<int>, values);
    QFETCH(QRgb, known);
    Desk desk;
    const int slot = entry.endsWith(QLatin1Char('2')) ? 2 : 1;
    const QImage source = fixturePicture();
    // The info line is set here so that Apply can be shown to leave it as it was.
    desk.document.loadPicture(slot, source, QStringLiteral("300x200  24bit"));
    Adjust* dialog = desk.trigger(entry.toLatin1().constData());
    QVERIFY(dialog);
    for (int i = 0; i < bars.size(); ++i)
        moveBar(dialog, bars[i], values[i]);
    const QImage preview = dialog->previewPicture();
    QCOMPARE(preview.pixel(0, 0), known);

    // Apply may delete the dialog, so it is watched through a QPointer and not kept as a raw
    // pointer.
    QPointer<Adjust> watch(dialog);
    dialog->Command2->click();
    QVERIFY(watch.isNull() || !watch->isVisible());
    QVERIFY(desk.window.isVisible());
    const QImage applied = desk.document.picture(slot);
    QCOMPARE(applied.size(), source.size());
    QCOMPARE(applied.pixel(0, 0), known);
    // (149, 199) is the last pixel of the known half of a 300 x 200 picture, so the whole known
    // half is checked to its far corner.
    QCOMPARE(applied.pixel(149, 199), known);
    QCOMPARE(desk.document.infoLine(slot), QStringLiteral("300x200  24bit"));
    // The preview is the applied picture at preview size, pixel for pixel.
    QCOMPARE(preview, applied.scaled(preview.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

void tst_Adjust::cancelAfterPreviewsLeavesTheSlotBitForBit()
{
    Desk desk;
    const QImage source = fixturePicture();
    const QImage copy = source.copy();
    desk.document.loadPicture(1, source, QString());
    Adjust* dialog = desk.trigger("Colour");
    // The spy starts after the dialog has opened, so it counts only changes made by previews or
    // Cancel.
    QSignalSpy changed(&desk.document, &CoverDocument::pictureChanged);
    // Each pass moves all three bars, the last to 37, -37 and 18, so the preview is surely changed
    // before Cancel.
    for (int v : {10, -50, 100, -100, 37}) {
        moveBar(dialog, QStringLiteral("RedScroll"), v);
        moveBar(dialog, QStringLiteral("GreenScroll"), -v);
        moveBar(dialog, QStringLiteral("BlueScroll"), v / 2);
    }
    QVERIFY(dialog->previewPicture().pixel(0, 0) != Known);
    dialog->Command1->click();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(desk.document.picture(1), copy);
    QVERIFY(desk.window.isVisible());
    QVERIFY(!desk.window.findChild<Adjust*>() || !desk.window.findChild<Adjust*>()->isVisible());
}

void tst_Adjust::applyOnSlot2LeavesSlot1()
{
    Desk desk;
    const QImage one = fixturePicture(40, 30);
    desk.document.loadPicture(1, one, QStringLiteral("one"));
    desk.document.loadPicture(2, fixturePicture(), QStringLiteral("two"));
    Adjust* dialog = desk.trigger("Brightness2");
    moveBar(dialog, QStringLiteral("HScroll1"), -60);
    dialog->Command2->click();
    QCOMPARE(desk.document.picture(1), one);
    QCOMPARE(desk.document.infoLine(1), QStringLiteral("one"));
    // Brightness -60 on Known: 100 - 60 = 40, 200 - 60 = 140, and 50 - 60 clamps to 0.
    QCOMPARE(desk.document.picture(2).pixel(0, 0), qRgb(40, 140, 0));
    QCOMPARE(desk.document.infoLine(2), QStringLiteral("two"));
}

void tst_Adjust::applyingShowsTheWorkingCaption_data()
{
    QTest::addColumn<QString>("langDuringDialog");
    QTest::addColumn<QString>("caption");
    QTest::newRow("language set") << "English" << "Making Adjustments : Please Wait ...";
    // The settings file changed from outside: Apply still applies, the main window comes back.
    QTest::newRow("language emptied meanwhile") << "" << " :  ...";
}

void tst_Adjust::applyingShowsTheWorkingCaption()
{
    QFETCH(QString, langDuringDialog);
    QFETCH(QString, caption);
    Desk desk;
    desk.document.loadPicture(1, fixturePicture(), QString());
    Adjust* dialog = desk.trigger("Brightness");
    moveBar(dialog, QStringLiteral("HScroll1"), 10);
    // The language is changed after the dialog has opened, so only the caption shown during Apply
    // reads the new value.
    desk.settings.write(SettingsKeys::Lang, langDuringDialog);
    QString seenCaption;
    bool buttonsOff = false;
    // The caption and button states are read while the picture change is being signalled, that is
    // in the middle of Apply.
    connect(&desk.document, &CoverDocument::pictureChanged, this, [&] {
        seenCaption = dialog->windowTitle();
        buttonsOff = !dialog->Command1->isEnabled() && !dialog->Command2->isEnabled() && !dialog->HScroll1->isEnabled();
    });
    dialog->Command2->click();
    QCOMPARE(seenCaption, caption);
    QVERIFY(buttonsOff);
    // Brightness 10 on Known gives (110, 210, 60), so Apply still applies when the language has
    // gone.
    QCOMPARE(desk.document.picture(1).pixel(0, 0), qRgb(110, 210, 60));
    QVERIFY(desk.window.isVisible());
}

void tst_Adjust::withoutALanguageNothingOpens()
{
    Desk desk;
    desk.settings.write(SettingsKeys::Lang, QString());
    desk.document.loadPicture(1, fixturePicture(), QString());
    for (const char* entry : {"Brightness", "contrast", "Colour"})
        QVERIFY(!desk.trigger(entry));
    QVERIFY(desk.window.isVisible());
}

void tst_Adjust::textsComeFromTheLanguageFile()
{
    Desk desk;
    QFile language(desk.folder.file(QStringLiteral("Language.dll")));
    QVERIFY(language.open(QIODevice::WriteOnly));
    // Windows-1252 on disk: "Luminosit\xe9".
    language.write("[English]\r\nColour=Colour\r\n[French]\r\nColour=Couleur\r\nRed=Rouge\r\nBlue=Bleu\r\n"
                   "Brightness=Luminosit\xe9\r\n");
    language.close();
    desk.settings.write(SettingsKeys::Lang, QStringLiteral("French"));
    desk.document.loadPicture(2, fixturePicture(), QString());
    Adjust* dialog = desk.trigger("Colour2");
    QCOMPARE(dialog->effect->text(), QStringLiteral("Couleur"));
    QCOMPARE(dialog->Redlabel->text(), QStringLiteral("Rouge"));
    // Green has no key in the French section, so its label is empty and does not fall back to
    // English.
    QCOMPARE(dialog->GreenLabel->text(), QString()); // missing key: empty, as the file says
    QCOMPARE(dialog->Bluelabel->text(), QStringLiteral("Bleu"));
    dialog->Command1->click();
    dialog = desk.trigger("Brightness2");
    QCOMPARE(dialog->effect->text(), QStringLiteral("Luminosité"));
    dialog->Command1->click();
}

void tst_Adjust::slotGivenAnotherPictureMeanwhileKeepsIt()
{
    Desk desk;
    desk.document.loadPicture(1, fixturePicture(), QString());
    Adjust* dialog = desk.trigger("Brightness");
    moveBar(dialog, QStringLiteral("HScroll1"), 50);
    QImage other(10, 10, QImage::Format_RGB32);
    other.fill(Qt::red);
    // The slot gets a new picture while the dialog is still open; Apply must not overwrite it with
    // the adjusted old one.
    desk.document.loadPicture(1, other, QStringLiteral("new"));
    dialog->Command2->click();
    QCOMPARE(desk.document.picture(1), other);
    QVERIFY(desk.window.isVisible());
}

void tst_Adjust::pictureTooLargeForMemory()
{
    Desk desk;
    const QImage big = fixturePicture(3000, 3000); // 36 MB
    desk.document.loadPicture(1, big, QStringLiteral("big"));
    Adjust* dialog = desk.trigger("contrast");
    moveBar(dialog, QStringLiteral("HScroll1"), 40);
    {
        // 16 << 20 is 16 MiB of address space, less than the 36 MB picture, so Apply runs out of
        // memory. Only the click happens under the limit, and the limit ends at the closing brace.
        MemoryLimit limit(16 << 20);
        if (!limit.active())
            QSKIP("the address space cannot be limited here");
        dialog->Command2->click();
    }
    QCOMPARE(desk.status.text(), QStringLiteral("Status: Error! 7 Out of memory"));
    // An equal cache key shows that the slot still holds the very same image object, not a copy.
    QCOMPARE(desk.document.picture(1).cacheKey(), big.cacheKey());
    QVERIFY(desk.window.isVisible());
}

void tst_Adjust::rotateEntriesTurnTheirSlot_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("clockwise");
    QTest::newRow("RotateCW") << "RotateCW" << 1 << true;
    QTest::newRow("RotateCCW") << "RotateCCW" << 1 << false;
    QTest::newRow("RotateCW2") << "RotateCW2" << 2 << true;
    QTest::newRow("RotateCCW2") << "RotateCCW2" << 2 << false;
}

void tst_Adjust::rotateEntriesTurnTheirSlot()
{
    QFETCH(QString, entry);
    QFETCH(int, slot);
    QFETCH(bool, clockwise);
    Desk desk;
    const QImage mine = fixturePicture(80, 60);
    const QImage other = fixturePicture(20, 10);
    desk.document.loadPicture(slot, mine, QString());
    // 3 - slot is the other slot, loaded with a smaller picture so that any change to it shows.
    desk.document.loadPicture(3 - slot, other, QString());
    QAction* action = desk.window.findChild<QAction*>(entry);
    QVERIFY(action->isEnabled());
    action->trigger();
    const QImage turned = desk.document.picture(slot);
    // Rotating by a quarter turn swaps 80 x 60 to 60 x 80.
    QCOMPARE(turned.size(), QSize(60, 80));
    // Top-left of the result: the source's bottom-left (clockwise) or top-right (anticlockwise).
    QCOMPARE(turned.pixel(0, 0), clockwise ? mine.pixel(0, 59) : mine.pixel(79, 0));
    QCOMPARE(desk.document.picture(3 - slot), other);
    QCOMPARE(desk.status.text(), StatusText::Ready);
    QVERIFY(desk.window.isVisible());
}

void tst_Adjust::hundredMegapixelPicture()
{
    Desk desk;
    {
        QImage big(10000, 10000, QImage::Format_RGB32);
        QVERIFY(!big.isNull());
        big.fill(Known);
        big.setPixel(9999, 9999, qRgb(250, 5, 128));
        desk.document.loadPicture(1, big, QStringLiteral("10000x10000  24bit"));
    }
    Adjust* dialog = desk.trigger("Colour");
    moveBar(dialog, QStringLiteral("BlueScroll"), 100);
    moveBar(dialog, QStringLiteral("RedScroll"), -20);
    // Blue 100 and red -20 on Known give (80, 200, 150); the corner (250, 5, 128) becomes (230, 5,
    // 228).
    QCOMPARE(dialog->previewPicture().pixel(0, 0), qRgb(80, 200, 150));
    dialog->Command2->click();
    const QImage& result = desk.document.picture(1);
    QCOMPARE(result.size(), QSize(10000, 10000));
    QCOMPARE(result.pixel(0, 0), qRgb(80, 200, 150));
    QCOMPARE(result.pixel(9999, 9999), qRgb(230, 5, 228));
    QCOMPARE(desk.status.text(), QString());
    QVERIFY(desk.window.isVisible());
    desk.window.findChild<QAction*>(QStringLiteral("RotateCCW"))->trigger();
    // Anticlockwise, the pixel at (x, y) moves to (y, width - 1 - x), so the corner (9999, 9999)
    // ends up at (9999, 0).
    QCOMPARE(desk.document.picture(1).pixel(9999, 0), qRgb(230, 5, 228));
    QCOMPARE(desk.status.text(), StatusText::Ready);
}

void tst_Adjust::mainWindowOffersTheEntries()
{
    QTemporaryDir dir;
    const ProgramFolder folder(dir.path());
    SettingsFile(folder.settingsFile()).write(SettingsKeys::Lang, QStringLiteral("English"));
    auto printer = QtPrinter::forPdf(dir.filePath(QStringLiteral("unused.pdf")));
    // The full main window replaces Desk here, to show that all ten entries exist and are enabled
    // on it.
    auto* window = new mode(folder, *printer);
    window->show();
    for (const char* entry : {"Brightness", "contrast", "Colour", "Brightness2", "contrast2", "Colour2", "RotateCW",
                              "RotateCCW", "RotateCW2", "RotateCCW2"})
        QVERIFY2(window->findChild<QAction*>(QLatin1String(entry))->isEnabled(), entry);
    window->document().loadPicture(2, fixturePicture(), QString());
    window->findChild<QAction*>(QStringLiteral("contrast2"))->trigger();
    auto* dialog = window->findChild<Adjust*>();
    QVERIFY(dialog && dialog->isVisible());
    QVERIFY(!window->isVisible());
    // Cancel on a dialog opened from the real window must bring that window back as well.
    dialog->Command1->click();
    QVERIFY(window->isVisible());
    delete window;
}

QTEST_MAIN(tst_Adjust)
#include "tst_Adjust.moc"

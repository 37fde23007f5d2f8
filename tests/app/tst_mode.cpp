/*
 * Drives the main window class mode from end to end, with a fresh temporary program folder and
 * printer for every test. open() builds the window from that folder, optionally writing a
 * Settings.ini first, and calls load(). Tests then act through widgets, actions, simulated
 * dialogs, drops and key presses. They check the window state, the document's two picture slots,
 * the status line and the settings file on disk. Printing tests need a CUPS server and skip
 * themselves otherwise. cleanup deletes the window before the printer and the folder it uses.
 */
#include "DropHelper.h"
#include "ModalHelper.h"
#include "ModeControls.h"
#include "Patience.h"
#include "TestSupport.h"
#include "app/ui/AboutX.h"
#include "ui/PictureButton.h"
#include "ui/PictureDisplay.h"
#include "app/ui/mode.h"
#include "catalogue/CoverCatalogue.h"
#include "print/QtPrinter.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QProcess>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QDir>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;

namespace {
// Builds a new ModeControls view over the window on every call, so each access looks the widgets
// up again from the window.
test::ModeControls ui(const QWidget& w)
{
    return test::ModeControls(w);
}
} // namespace

namespace {

// Returns the settings file as Latin-1 lines with empty lines dropped. A missing or unreadable
// file gives an empty list, so comparisons fail instead of crashing.
QStringList settingsLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Writes the section header and then one entry per line. Because QVERIFY returns from this helper,
// a failed open ends only the helper, and the calling test carries on.
void writeSettings(const QString& path, const QStringList& entries)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[SETTINGS]\n");
    for (const QString& e : entries)
        f.write(e.toLatin1() + '\n');
}

// A uniform RGB32 picture is used as fixture content, so pixel colours can be checked exactly
// after loading.
QImage solid(int w, int h, QColor c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

} // namespace

// Each test starts from an empty temporary folder. Settings, templates and fixture pictures of one
// test never reach the next.
class tst_mode : public QObject {
    Q_OBJECT

    static int jobsOn(const QString& queue)
    {
        // Each queued job is one output line of "lpstat -o"; no output, or an lpstat that cannot
        // start, counts as zero.
        QProcess lpstat;
        lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue});
        lpstat.waitForFinished();
        return QString::fromLocal8Bit(lpstat.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).size();
    }

    // Both are recreated in init, so every test gets its own folder and printer object.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QtPrinter> m_printer;
    // The test owns this window and deletes it in cleanup. settingsPersistAcrossRestart deletes it
    // earlier to simulate a restart.
    mode* m_window = nullptr;

    // The home folder is one level below the temporary directory and does not exist at first, so
    // the program must create it.
    QString home() const { return m_dir->path() + QStringLiteral("/home"); }
    QString settingsPath() const { return home() + QStringLiteral("/Settings.ini"); }

    // The folder must exist before the settings file can be written into it. withFile separates
    // "no file at all" from a file that holds only the header and the given entries. load() must
    // run before any check, since it reads the settings and lays out the window.
    mode& open(const QStringList& settings = {}, bool withFile = false)
    {
        ProgramFolder folder(home());
        folder.ensureExists();
        if (withFile)
            writeSettings(settingsPath(), settings);
        m_window = new mode(folder, *m_printer);
        m_window->load();
        return *m_window;
    }
    QAction* action(const char* name) { return m_window->findChild<QAction*>(QLatin1String(name)); }
    void pick(const QString& entry)
    {
        // The test stops if the entry is not in the list, so a renamed cover type shows up as a
        // failure here.
        const int index = ui(*m_window).CoverType->findText(entry);
        QVERIFY(index >= 0);
        ui(*m_window).CoverType->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, which Qt raises only for user choices.
        // The window applies a cover type on activated, so the signal is emitted by hand to act
        // like the user.
        emit ui(*m_window).CoverType->activated(index);
    }
    void openThroughDialog(int slot, const QString& path)
    {
        // The answer is queued before the click because the dialog is modal, and the click does
        // not return until the dialog is answered.
        test::chooseFileInNextDialog(path);
        QTest::mouseClick(slot == 1 ? ui(*m_window).Image1 : ui(*m_window).Image2, Qt::LeftButton);
    }
    QString fixturePicture(const QString& name, const QImage& image)
    {
        const QString path = m_dir->path() + QLatin1Char('/') + name;
        // A ".jpg" name is saved as JPEG explicitly. Any other name is saved in the format Qt
        // infers from its suffix.
        image.save(path, QFileInfo(name).suffix().toLatin1() == "jpg" ? "JPEG" : nullptr);
        return path;
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_printer = std::make_unique<QtPrinter>();
    }
    void cleanup()
    {
        // The window is deleted before the printer it was given at construction, and the folder
        // goes last.
        delete m_window;
        m_window = nullptr;
        m_printer.reset();
        m_dir.reset();
    }

    // With no settings file, load creates the Templates folder and writes every default in a fixed
    // order. The cover-type list holds 30 entries, "-" separators included.
    void firstStartInEmptyFolder()
    {
        mode& w = open();
        QVERIFY(QFileInfo(home() + QStringLiteral("/Templates")).isDir());
        // PrintQuality=-3 is what the Normal entry writes, as qualityEntriesAreExclusive shows, so
        // it matches the Normal caption below.
        QCOMPARE(settingsLines(settingsPath()),
                 (QStringList{"[SETTINGS]", "LastTemplateUsed=DVD Normal {0005}", "PrintQuality=-3", "AlwaysOnTop=1",
                              "SpineGuide=1", "ShowFileInfo=1", "BoxAroundCover=1", "PrintInB/W=0", "Lang=English"}));
        QCOMPARE(w.windowTitle(), QStringLiteral("Tessaly v2.2.0"));
        QCOMPARE(ui(w).CoverType->count(), 30);
        // The box shows the type that is laid out, so the first start is ready to print.
        QCOMPARE(ui(w).CoverType->currentText(), QStringLiteral("DVD Normal {0005}"));
        QCOMPARE(ui(w).QualityCap->text(), QStringLiteral("Normal"));
        QVERIFY(ui(w).coversprinted->isHidden());
        QVERIFY(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // The window carries no system menu hint.
        QVERIFY(!w.windowFlags().testFlag(Qt::WindowSystemMenuHint));
        CoverLayout dvd;
        CoverCatalogue::find(QStringLiteral("DVD Normal {0005}"))->writeGeometry(dvd);
        // The laid-out geometry equals the catalogue's DVD entry written into a fresh layout, so
        // nothing else alters it at start.
        QCOMPARE(w.layout(), dvd);
        for (const char* checked : {"NormalQual", "ShowFileInfo", "SpineGuide", "princount", "AlwaysOnTop",
                                    "BoxAroundCover"})
            QVERIFY2(action(checked)->isChecked(), checked);
        for (const char* unchecked : {"LowQual", "BestQual", "menu150dpi", "menu1200dpi", "BlackAndWhitePrint"})
            QVERIFY2(!action(unchecked)->isChecked(), unchecked);
        // With both slots empty, every per-slot button is off, while PrintBoth stays available.
        for (auto* b : {ui(w).Settings1, ui(w).inspect1, ui(w).print1, ui(w).settings2, ui(w).inspect2, ui(w).print2})
            QVERIFY(!b->isEnabled());
        QVERIFY(ui(w).PrintBoth->isEnabled());
    }

    void storedSettings_data()
    {
        QTest::addColumn<QStringList>("file");
        QTest::addColumn<QString>("qualityCap");
        QTest::addColumn<QString>("checkedQuality");
        QTest::addColumn<bool>("flagsChecked");
        QTest::addColumn<bool>("counterVisible");
        QTest::addColumn<QString>("counterCaption");
        // Zero turns every flag off and hides the counter. Quality 0 names no known entry, so the
        // caption falls back to Normal and no quality entry is checked.
        QTest::newRow("all zero") << QStringList{"PrintQuality=0", "AlwaysOnTop=0", "SpineGuide=0", "ShowFileInfo=0",
                                                 "BoxAroundCover=0", "PrintInB/W=0", "ShowPrintCount=0",
                                                 "PrintedToDate=12"}
                                  << "Normal" << "" << false << false << "Covers Printed : 12";
        // Values that are not exactly 1, such as 2, -1 or words, read as off for the four window
        // flags. ShowPrintCount=7 still shows the counter, so that key is read by a different
        // rule.
        QTest::newRow("odd values") << QStringList{"PrintQuality=abc", "AlwaysOnTop=2", "SpineGuide=yes",
                                                   "ShowFileInfo=2", "BoxAroundCover=-1", "PrintInB/W=x",
                                                   "ShowPrintCount=7", "PrintedToDate=5"}
                                    << "Normal" << "" << false << true << "Covers Printed : 5";
        // A stored dpi of 600 checks the menu600dpi entry and names it in the caption.
        QTest::newRow("dpi and count") << QStringList{"PrintQuality=600", "AlwaysOnTop=1", "SpineGuide=1",
                                                      "ShowFileInfo=1", "BoxAroundCover=1", "PrintInB/W=1",
                                                      "ShowPrintCount=1", "PrintedToDate=3"}
                                       << "600 DPI" << "menu600dpi" << true << true << "Covers Printed : 3";
        // A 254-digit quality is not accepted as a dpi and falls back to Normal. The keys that are
        // missing take their defaults: the flags come on, the counter stays hidden and the printed
        // count is empty.
        QTest::newRow("long value") << QStringList{"PrintQuality=" + QString(254, QLatin1Char('9'))}
                                    << "Normal" << "" << true << false << "Covers Printed : ";
    }
    void storedSettings()
    {
        QFETCH(QStringList, file);
        QFETCH(QString, qualityCap);
        QFETCH(QString, checkedQuality);
        QFETCH(bool, flagsChecked);
        QFETCH(bool, counterVisible);
        QFETCH(QString, counterCaption);
        mode& w = open(file, true);
        QCOMPARE(ui(w).QualityCap->text(), qualityCap);
        // Every quality entry is checked against the row: only the one named may be checked, and
        // an empty name means none is.
        for (QAction* a : ui(w).qualityEntries)
            QCOMPARE(a->isChecked(), a->objectName() == checkedQuality);
        for (const char* flag : {"AlwaysOnTop", "SpineGuide", "ShowFileInfo", "BoxAroundCover"})
            QVERIFY2(action(flag)->isChecked() == flagsChecked, flag);
        QCOMPARE(!ui(w).coversprinted->isHidden(), counterVisible);
        QCOMPARE(ui(w).coversprinted->text(), counterCaption);
        // The topmost window hint follows the AlwaysOnTop flag, so it agrees with the flag check
        // above.
        QCOMPARE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint), flagsChecked);
        // Stored values are left as they are; only missing ones get their default.
        QCOMPARE(settingsLines(settingsPath()).mid(1, file.size()), file);
    }

    void unwritableSettingsFile()
    {
        // A folder where the file belongs: every read finds nothing and every write fails, as in a
        // read-only program folder (which root, running the tests, would still write to).
        QVERIFY(QDir().mkpath(settingsPath()));
        mode& w = open();
        QVERIFY(action("NormalQual")->isChecked());
        // The start-up defaults are held for the run, so the label agrees with the checked entry,
        // and the status line says once why the file cannot be saved.
        QCOMPARE(ui(w).QualityCap->text(), QStringLiteral("Normal"));
        QVERIFY(ui(w).status->text().contains(settingsPath()));
        // Actions still change the held settings and the widgets even though nothing can be saved.
        action("menu300dpi")->trigger();
        QCOMPARE(ui(w).QualityCap->text(), QStringLiteral("300 DPI"));
        action("BlackAndWhitePrint")->trigger();
        QVERIFY(action("BlackAndWhitePrint")->isChecked());
        action("SpineGuide")->trigger();
        QVERIFY(ui(w).SpineRep->isHidden());
        // The directory is still there afterwards, so no write replaced it with a file.
        QVERIFY(QFileInfo(settingsPath()).isDir());
    }

    void lastTemplateRestoredAtStart()
    {
        // The SpineGuide entry stands before LastTemplateUsed, which shows that the template is
        // found wherever it sits in the file.
        mode& w = open({"SpineGuide=1", "LastTemplateUsed=CD Jewel Case Front/Back"}, true);
        QCOMPARE(ui(w).CoverType->currentText(), QStringLiteral("CD Jewel Case Front/Back"));
        QCOMPARE(w.layout().orientation, Orientation::Portrait);
        QCOMPARE(w.layout().slot2.x.text(), QStringLiteral("3.1"));
        // The slot geometry comes from the CD entry's arrangement, not from the DVD default.
        QCOMPARE(ui(w).Image1->geometry(), QRect(28, 144, 177, 177));
        QCOMPARE(ui(w).DType->text(), QStringLiteral("CD"));
        // A portrait CD case shows no spine guide even though SpineGuide is on.
        QVERIFY(ui(w).SpineRep->isHidden());
        QCOMPARE(ui(w).cover2->text(), QStringLiteral("CD Jewel Case Back With Sides"));
    }

    void pickingCoverTypes()
    {
        mode& w = open();
        pick(QStringLiteral("VHS Standard Size"));
        // These rectangles are the VHS arrangement as placed on screen. Slot 2 is the narrow spine
        // strip at the top right.
        QCOMPARE(ui(w).Image1->geometry(), QRect(24, 144, 241, 177));
        QCOMPARE(ui(w).Image2->geometry(), QRect(360, 144, 169, 33));
        QCOMPARE(ui(w).Settings1->geometry(), QRect(24, 328, 41, 33));
        QCOMPARE(ui(w).inspect1->geometry(), QRect(65, 328, 41, 33));
        // The same size as print2, so the row lines up.
        QCOMPARE(ui(w).print1->geometry(), QRect(224, 328, 41, 33));
        QCOMPARE(ui(w).print2->geometry(), QRect(488, 184, 41, 33));
        // PrintBoth is 65 wide and starts 32 left of the divider at 310. It spans 278 to 342, so
        // it is centred on the divider.
        QCOMPARE(ui(w).PrintBoth->geometry(), QRect(310 - 32, 264, 65, 57));
        QCOMPARE(ui(w).divider->x(), 310);
        QCOMPARE(ui(w).SpineRep->geometry(), QRect(137, 144, 15, 177));
        QVERIFY(!ui(w).SpineRep->isHidden());
        QCOMPARE(ui(w).DType->text(), QStringLiteral("DVD"));
        QCOMPARE(ui(w).Fileinfo2->x(), 360);
        QCOMPARE(w.layout().slot2.h.text(), QStringLiteral("2.0"));

        const CoverLayout before = w.layout();
        const QRect image1 = ui(w).Image1->geometry();
        // Picking a separator changes neither the layout nor the slot geometry. The stored
        // template stays the last real choice, VHS.
        pick(QStringLiteral("-"));
        QCOMPARE(w.layout(), before);
        QCOMPARE(ui(w).Image1->geometry(), image1);
        QVERIFY(settingsLines(settingsPath()).contains(QStringLiteral("LastTemplateUsed=VHS Standard Size")));

        // The layout values compare as text, as the catalogue writes them: "12" and not "12.0".
        pick(QStringLiteral("CD/DVD Sticky Label (Off Set)"));
        QCOMPARE(w.layout().slot1.x.text(), QStringLiteral("1.2"));
        QCOMPARE(w.layout().slot1.w.text(), QStringLiteral("12"));
        QCOMPARE(w.layout().slot2.x.text(), QStringLiteral("0.4"));
        QCOMPARE(w.layout().slot2.w.text(), QStringLiteral("14.9"));
        QCOMPARE(w.layout().orientation, Orientation::Portrait);
        QVERIFY(ui(w).SpineRep->isHidden());
    }

    void typingACoverTypeAppliesNothing()
    {
        mode& w = open();
        w.show();
        ui(w).CoverType->lineEdit()->selectAll();
        // Typing a valid name into the editable box and pressing Return does not count as a
        // choice.
        QTest::keyClicks(ui(w).CoverType->lineEdit(), QStringLiteral("VHS Standard Size"));
        QTest::keyClick(ui(w).CoverType->lineEdit(), Qt::Key_Return);
        CoverLayout dvd;
        CoverCatalogue::find(QStringLiteral("DVD Normal {0005}"))->writeGeometry(dvd);
        QCOMPARE(w.layout(), dvd);
        // Slot 2 keeps the DVD arrangement's rectangle, so no layout was applied, not even partly.
        QCOMPARE(ui(w).Image2->geometry(), CoverCatalogue::find(QStringLiteral("DVD Normal {0005}"))->arrangement.image2);
    }

    void lostFocusReadsTopmostAgain()
    {
        mode& w = open();
        w.show();
        QVERIFY(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // Another window of the program, or another instance, changed the setting meanwhile.
        SettingsFile(settingsPath()).write(QStringLiteral("AlwaysOnTop"), QStringLiteral("0"));
        // The event is sent directly, so no real window manager or focus change is needed.
        QEvent deactivated(QEvent::ActivationChange);
        QApplication::sendEvent(&w, &deactivated);
        QVERIFY(!w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // Changing window flags hides a Qt widget, so the window must show itself again after
        // taking the new flag.
        QVERIFY(w.isVisible());
    }

    void quickSelect_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<Orientation>("orientation");
        // Each radio button stands for a fixed cover type, with the orientation that type gives.
        QTest::newRow("DVD") << "Option1_1" << "DVD Normal {0005}" << Orientation::Landscape;
        QTest::newRow("CD") << "Option1_0" << "CD Jewel Case Front/Back" << Orientation::Portrait;
    }
    void quickSelect()
    {
        QFETCH(QString, button);
        QFETCH(QString, entry);
        QFETCH(Orientation, orientation);
        // Starting from VHS ensures that the button really changes the type, both in the box and
        // in the stored template.
        mode& w = open({"LastTemplateUsed=VHS Standard Size"}, true);
        QTest::mouseClick(w.findChild<QRadioButton*>(button), Qt::LeftButton);
        QCOMPARE(ui(w).CoverType->currentText(), entry);
        QCOMPARE(w.layout().orientation, orientation);
        QVERIFY(settingsLines(settingsPath()).contains(QStringLiteral("LastTemplateUsed=") + entry));
    }

    void copiesBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        // The box already holds "1" and the cursor starts at its end. Typed digits are appended:
        // "42" gives "142".
        QTest::newRow("digits") << "42" << "142";
        QTest::newRow("letters refused") << "a7b" << "17";
        // At most three characters: typing "2345" after "1" keeps "23", giving "123".
        QTest::newRow("at most three") << "2345" << "123";
        // Signs, spaces and the decimal point are refused, so the box stays "1".
        QTest::newRow("signs and spaces") << "-+ ." << "1";
    }
    void copiesBox()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        mode& w = open();
        ui(w).Text1->setFocus();
        ui(w).Text1->end(false);
        QTest::keyClicks(ui(w).Text1, typed);
        QCOMPARE(ui(w).Text1->text(), expected);
    }
    void copiesBoxEditing()
    {
        mode& w = open();
        ui(w).Text1->setText(QStringLiteral("25"));
        ui(w).Text1->end(false);
        // Backspace at the end removes the last digit, so "25" becomes "2".
        QTest::keyClick(ui(w).Text1, Qt::Key_Backspace);
        QCOMPARE(ui(w).Text1->text(), QStringLiteral("2"));
        ui(w).Text1->home(false);
        QTest::keyClick(ui(w).Text1, Qt::Key_Delete);
        // The box may be emptied completely, and nothing puts a default back.
        QCOMPARE(ui(w).Text1->text(), QString());
        QTest::mouseDClick(ui(w).Text1, Qt::LeftButton);
        // A double-click on the empty box does not refill it.
        QCOMPARE(ui(w).Text1->text(), QString());
    }

    void qualityEntriesAreExclusive()
    {
        mode& w = open();
        // BestQual is triggered first so that the later check shows 300 dpi clears a previous
        // choice other than Normal.
        action("BestQual")->trigger();
        action("menu300dpi")->trigger();
        for (QAction* a : ui(w).qualityEntries)
            QCOMPARE(a->isChecked(), a->objectName() == QLatin1String("menu300dpi"));
        QCOMPARE(ui(w).QualityCap->text(), QStringLiteral("300 DPI"));
        // A dpi entry is stored as its number; Normal is stored as -3, as checked below.
        QVERIFY(settingsLines(settingsPath()).contains(QStringLiteral("PrintQuality=300")));
        action("NormalQual")->trigger();
        for (QAction* a : ui(w).qualityEntries)
            QCOMPARE(a->isChecked(), a->objectName() == QLatin1String("NormalQual"));
        QCOMPARE(ui(w).QualityCap->text(), QStringLiteral("Normal"));
        QVERIFY(settingsLines(settingsPath()).contains(QStringLiteral("PrintQuality=-3")));
    }

    void toggles_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("key");
        // The first column is the action's object name and the second its settings key. They
        // differ for print count and black-and-white.
        QTest::newRow("file info") << "ShowFileInfo" << "ShowFileInfo";
        QTest::newRow("spine guide") << "SpineGuide" << "SpineGuide";
        QTest::newRow("print count") << "princount" << "ShowPrintCount";
        QTest::newRow("on top") << "AlwaysOnTop" << "AlwaysOnTop";
        QTest::newRow("box") << "BoxAroundCover" << "BoxAroundCover";
        QTest::newRow("black and white") << "BlackAndWhitePrint" << "PrintInB/W";
    }
    void toggles()
    {
        QFETCH(QString, entry);
        QFETCH(QString, key);
        // The file is written with real values, so the toggles start from those values and not
        // from a missing file.
        mode& w = open({"PrintedToDate=4", "LastTemplateUsed=DVD Normal {0005}"}, true);
        QAction* a = action(entry.toLatin1().constData());
        const bool before = a->isChecked();
        // Each action is triggered twice. The second trigger restores the starting state, and it
        // must be saved too.
        for (bool expected : {!before, before}) {
            a->trigger();
            QCOMPARE(a->isChecked(), expected);
            QVERIFY(settingsLines(settingsPath()).contains(key + (expected ? "=1" : "=0")));
            // Three toggles also change the window at once: the spine guide, the printed counter
            // and the topmost hint.
            if (entry == QLatin1String("SpineGuide"))
                QCOMPARE(!ui(w).SpineRep->isHidden(), expected);
            if (entry == QLatin1String("princount"))
                QCOMPARE(!ui(w).coversprinted->isHidden(), expected);
            if (entry == QLatin1String("AlwaysOnTop"))
                QCOMPARE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint), expected);
        }
    }

    void settingsPersistAcrossRestart()
    {
        open();
        action("menu1200dpi")->trigger();
        action("BlackAndWhitePrint")->trigger();
        action("AlwaysOnTop")->trigger();
        // Deleting the window and opening a new one on the same home simulates a restart that
        // rereads only the file.
        delete m_window;
        mode& w = open();
        QCOMPARE(ui(w).QualityCap->text(), QStringLiteral("1200 DPI"));
        QVERIFY(action("menu1200dpi")->isChecked());
        QVERIFY(action("BlackAndWhitePrint")->isChecked());
        // AlwaysOnTop starts on by default, so one trigger turns it off, and the reopened window
        // must stay off.
        QVERIFY(!action("AlwaysOnTop")->isChecked());
        QVERIFY(!w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    void printerField()
    {
        // Skips unless the tests' CUPS server is reachable.
        TESSALY_REQUIRE_CUPS();
        mode& w = open();
        // The field names the default queue, which the test server provides as a PDF queue,
        // followed by its device port.
        QVERIFY2(ui(w).FoundPrinter->text().startsWith(QStringLiteral(" PDF (")), qPrintable(ui(w).FoundPrinter->text()));
        QVERIFY(ui(w).FoundPrinter->text().endsWith(QStringLiteral(") Port:cups-pdf:/")));
        // The tooltip is filled in on mouse movement and repeats the field's full text.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(ui(w).FoundPrinter, &move);
        QCOMPARE(ui(w).FoundPrinter->toolTip(), ui(w).FoundPrinter->text());
    }

    void exitAsksFirst()
    {
        mode& w = open();
        QString asked;
        // The modal helper answers the question box that the click below opens. Answering No keeps
        // the window open.
        test::answerNextModal([&asked](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            asked = box->text();
            box->button(QMessageBox::No)->click();
        });
        // The close button is clicked with the mouse, so the same question is asked as for the
        // menu and the shortcut.
        QTest::mouseClick(ui(w).CloseProg, Qt::LeftButton);
        QCOMPARE(asked, QStringLiteral("Are Your Sure You Want to Close Tessaly"));
    }

    void aboutHidesAndRestoresMainWindow()
    {
        mode& w = open();
        w.show();
        // Opening About hides the main window until the About window closes.
        action("About")->trigger();
        QVERIFY(w.isHidden());
        // The About window may be a child of the application object or a top-level widget of its
        // own, so both places are searched.
        auto* about = qApp->findChild<AboutX*>();
        if (!about)
            for (QWidget* t : QApplication::topLevelWidgets())
                if ((about = qobject_cast<AboutX*>(t)))
                    break;
        QVERIFY(about);
        QCOMPARE(about->Version->text(), QStringLiteral("Version : 2.2.0"));
        about->close();
        QVERIFY(w.isVisible());
    }

    void popupsAndMenuEntries()
    {
        mode& w = open();
        w.show();
        // A right-click on slot 2 opens that slot's popup menu, even with no picture loaded.
        QTest::mouseClick(ui(w).Image2, Qt::RightButton);
        QVERIFY(ui(w).TSYMenu2->isVisible());
        ui(w).TSYMenu2->hide();
        // The settings button does nothing while disabled.
        QTest::mouseClick(ui(w).Settings1, Qt::LeftButton);
        QVERIFY(!ui(w).menu->isVisible());
        // All of these entries stay enabled with empty slots, so a fresh window offers every menu
        // command.
        for (const char* name : {"TSYOpen", "TSYSavCoverA", "OpenCoverB", "SaveTSYCoverB", "Exitt", "Website",
                                 "About", "PrintSet", "FrScanner", "FrDigitcam", "Brightness", "RotateCW2",
                                 "Editsize1", "Editsize2", "mnutemp_0", "SaveTemplate", "CoverSite", "Liveupdate",
                                 "Calibration"})
            QVERIFY2(action(name)->isEnabled(), name);
    }

    // Slots --------------------------------------------------------------------------------

    void openThroughDialogFramesAndInforms()
    {
        // The DVD type is picked so that its rules, a frame drawn and file info shown, apply to
        // the loaded picture.
        mode& w = open();
        pick(QStringLiteral("DVD Normal {0005}"));
        const QString path = fixturePicture(QStringLiteral("cover.bmp"), solid(40, 30, Qt::red));
        openThroughDialog(1, path);
        QCOMPARE(w.statusLine().text(), QStringLiteral("Status: Ready....."));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The bit depth is read from the saved file's header rather than assumed, so the expected
        // line matches whatever depth Qt wrote.
        const int bitCount = quint8(file.read(30).at(28));
        // The info line has the form "<width>x<height>  <depth>bit", with two spaces.
        QCOMPARE(ui(w).FileInfo1->text(), QStringLiteral("40x30  %1bit").arg(bitCount));
        const QImage shown = w.document().picture(1);
        QCOMPARE(shown.size(), QSize(40, 30));
        // The frame is drawn on the screen's pixels, a line round the stretched picture; the
        // picture itself keeps its colour to the edge.
        QCOMPARE(shown.pixelColor(0, 0), QColor(Qt::red));
        QVERIFY(w.document().framed(1));
        const QImage screen = ui(w).Image1->grab().toImage();
        const QRect inside = ui(w).Image1->contentsRect();
        // The corners of the contents rectangle are black and the pixel inside them is red, so the
        // frame is a one-pixel line drawn over the picture.
        QCOMPARE(screen.pixelColor(inside.topLeft()), QColor(Qt::black));
        QCOMPARE(screen.pixelColor(inside.bottomRight()), QColor(Qt::black));
        QCOMPARE(screen.pixelColor(inside.topLeft() + QPoint(1, 1)), QColor(Qt::red));
        // Loading a file enables only the buttons of slot 1; slot 2's print stays off.
        QVERIFY(ui(w).Settings1->isEnabled());
        QVERIFY(ui(w).print1->isEnabled());
        QVERIFY(!ui(w).print2->isEnabled());
    }

    void stickyLabelAndSettingsRules()
    {
        // The sticky label type draws no frame even with BoxAroundCover on. ShowFileInfo off
        // leaves both info lines empty.
        mode& w = open({"ShowFileInfo=0", "BoxAroundCover=1", "LastTemplateUsed=CD/DVD Sticky Label (Off Set)"}, true);
        ui(w).Fileinfo2->setText(QStringLiteral("old"));
        const QString path = fixturePicture(QStringLiteral("label.png"), solid(20, 20, Qt::blue));
        openThroughDialog(1, path);
        QVERIFY(!w.document().framed(1));
        QCOMPARE(ui(w).FileInfo1->text(), QString());
        // Slot 2's info line is cleared too, though it was set by hand and slot 2 was never
        // loaded.
        QCOMPARE(ui(w).Fileinfo2->text(), QString());
        // The frame belongs to the loaded picture: changing the cover type adds none.
        pick(QStringLiteral("DVD Normal {0005}"));
        QVERIFY(!w.document().framed(1));
    }

    void brokenFileKeepsSlot()
    {
        mode& w = open();
        const QString good = fixturePicture(QStringLiteral("good.bmp"), solid(10, 10, Qt::green));
        // Slot 2 is loaded first so there is a good picture and info line that the failed load
        // must keep.
        openThroughDialog(2, good);
        const QImage before = w.document().picture(2);
        const QString bad = m_dir->path() + QStringLiteral("/broken.jpg");
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file has a short header followed by text, so Qt cannot decode it as a picture,
        // whatever its name says.
        f.write("\xFF\xD8\xFF\xE0 this is not a picture");
        f.close();
        const QString infoBefore = ui(w).Fileinfo2->text();
        QVERIFY(!infoBefore.isEmpty());
        openThroughDialog(2, bad);
        // Error 481 is the status shown for a file that exists but does not decode.
        QCOMPARE(w.statusLine().text(), QStringLiteral("Status: Error! 481 Invalid picture: ") + bad);
        QCOMPARE(w.document().picture(2), before);
        QCOMPARE(ui(w).Fileinfo2->text(), infoBefore);
        // Into the empty slot, by open and by drop: its buttons stay off, its line empty.
        openThroughDialog(1, bad);
        w.show();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(bad)});
        // Dropping the broken file is refused outright, and the drop reports the same 481 error as
        // the dialog.
        QCOMPARE(test::dropOn(ui(w).Image1, data), Qt::IgnoreAction);
        QCOMPARE(w.statusLine().text(), QStringLiteral("Status: Error! 481 Invalid picture: ") + bad);
        // Both failed loads leave the empty slot empty: no picture, no info line and all its
        // buttons off.
        QVERIFY(w.document().picture(1).isNull());
        QCOMPARE(ui(w).FileInfo1->text(), QString());
        for (PictureButton* b : {ui(w).Settings1, ui(w).inspect1, ui(w).print1})
            QVERIFY(!b->isEnabled());
    }

    void cancelledDialogIsSilent()
    {
        mode& w = open();
        // Setting the status first shows that a cancelled dialog resets it to Ready.
        w.statusLine().setText(QStringLiteral("Status: something"));
        test::answerNextModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
        QTest::mouseClick(ui(w).Image1, Qt::LeftButton);
        QCOMPARE(w.statusLine().text(), QStringLiteral("Status: Ready....."));
        QVERIFY(w.document().picture(1).isNull());
        // Cancelling loads nothing and enables nothing.
        QVERIFY(!ui(w).Settings1->isEnabled());
    }

    void drops_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QColor>("inside");
        // The suffix check ignores case, so "A.JPG" is taken.
        QTest::newRow("upper-case JPG") << QStringList{"A.JPG"} << true << QColor(Qt::red);
        QTest::newRow("jpeg") << QStringList{"b.jpeg"} << true << QColor(Qt::red);
        QTest::newRow("png") << QStringList{"c.png"} << true << QColor(Qt::red);
        QTest::newRow("text refused") << QStringList{"c.txt"} << false << QColor();
        // Only the first URL is loaded: the first file is red and the second is blue, and the slot
        // must be red.
        QTest::newRow("first of several") << QStringList{"d.bmp", "e.jpg"} << true << QColor(Qt::red);
        // The whole drop is refused when the first file is not a picture, even though the next one
        // is.
        QTest::newRow("first refused") << QStringList{"f.txt", "g.bmp"} << false << QColor();
    }
    void drops()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, accepted);
        QFETCH(QColor, inside);
        mode& w = open();
        QList<QUrl> urls;
        for (int i = 0; i < names.size(); ++i) {
            const QString n = names.at(i);
            const QString path = m_dir->path() + QLatin1Char('/') + n;
            // The format follows the name: "png" at the end gives PNG, ".j" anywhere gives JPEG,
            // and everything else is written as BMP. "c.txt" is thus a real bitmap under a text
            // name.
            const QString format = n.endsWith(QStringLiteral("png"), Qt::CaseInsensitive) ? "PNG"
                                   : n.contains(QStringLiteral(".j"), Qt::CaseInsensitive) ? "JPEG"
                                                                                            : "BMP";
            // The first file is red and every later one blue, which tells which file ended up in
            // the slot.
            QVERIFY(solid(30, 20, i == 0 ? Qt::red : Qt::blue).save(path, format.toLatin1().constData()));
            urls << QUrl::fromLocalFile(path);
        }
        w.show();
        QMimeData data;
        data.setUrls(urls);
        w.statusLine().setText(QStringLiteral("Status: before"));
        QCOMPARE(test::dropOn(ui(w).Image2, data), accepted ? Qt::CopyAction : Qt::IgnoreAction);
        if (!accepted) {
            // A refused drop names the first file in the status and leaves the slot empty.
            QCOMPARE(w.statusLine().text(), QStringLiteral("Status: Not A Picture Format: ") + names.constFirst());
            QVERIFY(w.document().picture(2).isNull());
            return;
        }
        QCOMPARE(w.statusLine().text(), QStringLiteral("Status: Ready....."));
        const QImage shown = w.document().picture(2);
        QVERIFY(w.document().framed(2));
        // JPEG is lossy, so the middle pixel is compared within a tolerance of 8.
        const QColor middle = shown.pixelColor(15, 10);
        QVERIFY2(qAbs(middle.red() - inside.red()) < 8 && middle.blue() < 8, qPrintable(middle.name()));
        QVERIFY(ui(w).print2->isEnabled());
        // The info line starts with the picture size, as after a dialog load.
        QVERIFY(ui(w).Fileinfo2->text().startsWith(QStringLiteral("30x20  ")));
    }

    void droppedBitmapFillsSlotOnly()
    {
        mode& w = open();
        w.show();
        QMimeData data;
        // Bitmap data without a file behind it is still accepted by the slot.
        data.setImageData(solid(8, 8, Qt::yellow));
        QCOMPARE(test::dropOn(ui(w).Image1, data), Qt::CopyAction);
        QCOMPARE(w.document().picture(1).pixelColor(0, 0), QColor(Qt::yellow));
        // A picture that did not come from a file leaves print1 off and shows no file info.
        QVERIFY(!ui(w).print1->isEnabled());
        QCOMPARE(w.statusLine().text(), QStringLiteral("Status: Ready....."));
        QCOMPARE(ui(w).FileInfo1->text(), QString());
    }

    // Printing ------------------------------------------------------------------------------

    void printingCountsAndReenables()
    {
        TESSALY_REQUIRE_CUPS();
        mode& w = open();
        // Printing needs a cover type with a slot 1 and a loaded picture to send.
        pick(QStringLiteral("CD Jewel Case Front x2"));
        openThroughDialog(1, fixturePicture(QStringLiteral("front.bmp"), solid(50, 50, Qt::red)));
        QVERIFY(ui(w).coversprinted->isHidden()); // nothing printed yet
        QTest::mouseClick(ui(w).print1, Qt::LeftButton);
        // "Send Complete..." shows the job reached the queue, and print1 is enabled again
        // afterwards.
        QCOMPARE(w.statusLine().text(), QStringLiteral("Status: Send Complete..."));
        QVERIFY(ui(w).print1->isEnabled());
        // The count is saved at once, and the counter becomes visible after the first printed
        // cover.
        QCOMPARE(settingsLines(settingsPath()).filter("PrintedToDate="), QStringList{"PrintedToDate=1"});
        QCOMPARE(ui(w).coversprinted->text(), QStringLiteral("Covers Printed : 1"));
        QVERIFY(!ui(w).coversprinted->isHidden());

        openThroughDialog(2, fixturePicture(QStringLiteral("second.bmp"), solid(50, 50, Qt::blue)));
        // A copies value of "000" is replaced by "1" when printing both slots.
        ui(w).Text1->setText(QStringLiteral("000"));
        QTest::mouseClick(ui(w).PrintBoth, Qt::LeftButton);
        QCOMPARE(ui(w).Text1->text(), QStringLiteral("1"));
        QCOMPARE(w.statusLine().text(), QStringLiteral("Status: Send Complete..."));
        // The count goes from 1 to 3: PrintBoth adds two covers, one per slot.
        QCOMPARE(ui(w).coversprinted->text(), QStringLiteral("Covers Printed : 3"));
    }

    void failedPrintGivesButtonBack()
    {
        mode& w = open();
        pick(QStringLiteral("DVD Normal {0005}"));
        // With both slots empty the job cannot run, so the status reports an error whose code
        // starts with 4.
        QTest::mouseClick(ui(w).PrintBoth, Qt::LeftButton);
        QVERIFY2(w.statusLine().text().startsWith(QStringLiteral("Status: 4")), qPrintable(w.statusLine().text()));
        QVERIFY(ui(w).PrintBoth->isEnabled());
        // A failed job writes no printed count to the file.
        QVERIFY(settingsLines(settingsPath()).filter("PrintedToDate=").isEmpty());
    }

    void exportPdfThroughDialog()
    {
        mode& w = open();
        pick(QStringLiteral("VHS Standard Size"));
        openThroughDialog(1, fixturePicture(QStringLiteral("front.bmp"), solid(50, 50, Qt::red)));
        openThroughDialog(2, fixturePicture(QStringLiteral("spine.bmp"), solid(50, 10, Qt::blue)));
        const QString target = m_dir->path() + QStringLiteral("/cover");
        // The question what to export comes first; its preselection stands.
        test::answerNextModal([target](QWidget* choice) {
            test::chooseFileInNextDialog(target);
            static_cast<QDialog*>(choice)->accept();
        });
        action("ExportPdf")->trigger();
        QCOMPARE(w.statusLine().text(), QStringLiteral("Status: Export Complete..."));
        // The target name has no suffix, and the export adds ".pdf".
        QFile pdf(target + QStringLiteral(".pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
        // Exporting to PDF does not count as printing.
        QVERIFY(settingsLines(settingsPath()).filter("PrintedToDate=").isEmpty());
    }

    void save_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("format");
        // The format column is what QImageReader reports when it reads the file's content, not its
        // name.
        QTest::newRow("jpg") << "out.jpg" << "out.jpg" << QByteArray("jpeg");
        // The suffix is matched without regard to case, and the name is written exactly as typed.
        QTest::newRow("bmp") << "out.BMP" << "out.BMP" << QByteArray("bmp");
        QTest::newRow("png") << "out.png" << "out.png" << QByteArray("png");
        // A name with no suffix is saved as a bitmap with ".bmp" added.
        QTest::newRow("no extension") << "cover" << "cover.bmp" << QByteArray("bmp");
    }
    void save()
    {
        QFETCH(QString, name);
        QFETCH(QString, written);
        QFETCH(QByteArray, format);
        mode& w = open();
        openThroughDialog(1, fixturePicture(QStringLiteral("in.bmp"), solid(16, 12, Qt::cyan)));
        const QString target = m_dir->path() + QLatin1Char('/') + name;
        test::chooseFileInNextDialog(target);
        action("TSYSavCoverA")->trigger();
        QCOMPARE(w.statusLine().text(), QStringLiteral("Status: Save Complete"));
        QImageReader reader(m_dir->path() + QLatin1Char('/') + written);
        // Reading by content shows that the written format matches the suffix chosen, not just the
        // name.
        reader.setDecideFormatFromContent(true);
        QCOMPARE(reader.format(), format);
        // The saved picture keeps the loaded picture's 16 by 12 size.
        QCOMPARE(reader.size(), QSize(16, 12));
    }

    // Keyboard ------------------------------------------------------------------------------

    void shortcuts_data()
    {
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("open into slot 1") << QKeySequence(QKeySequence::Open) << "slot 1";
        QTest::newRow("open into slot 2") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O) << "slot 2";
        QTest::newRow("print both") << QKeySequence(QKeySequence::Print) << "print";
        QTest::newRow("export PDF") << QKeySequence(Qt::CTRL | Qt::Key_E) << "Export PDF";
        // The quit shortcut asks the same question as the close button.
        QTest::newRow("quit asks") << QKeySequence(Qt::CTRL | Qt::Key_Q) << "Are Your Sure You Want to Close Tessaly";
    }
    void shortcuts()
    {
        QFETCH(QKeySequence, key);
        QFETCH(QString, expected);
        mode& w = open();
        w.show();
        // Shortcuts reach only an active window, so the test waits for activation before sending
        // keys.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w, test::Patience));
        const QString path = fixturePicture(QStringLiteral("k.bmp"), solid(12, 8, Qt::red));
        QString seen;
        // The open shortcuts get the file dialog answered with the picture. Other modal shortcuts
        // get their text or title recorded and are then closed. Print opens no modal because both
        // slots are empty.
        if (expected.startsWith(QLatin1String("slot"))) {
            test::chooseFileInNextDialog(path);
        } else if (expected != QLatin1String("print")) {
            test::answerNextModal([&seen](QWidget* modal) {
                if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                    seen = box->text();
                    box->button(QMessageBox::No)->click();
                } else {
                    seen = modal->windowTitle();
                    qobject_cast<QDialog*>(modal)->reject();
                }
            });
        }
        QTest::keySequence(&w, key);
        if (expected == QLatin1String("slot 1") || expected == QLatin1String("slot 2")) {
            // The row name ends in the slot digit. 3 - slot is then the other slot, which must
            // stay empty.
            const int slot = expected.back().digitValue();
            QCOMPARE(w.document().picture(slot).size(), QSize(12, 8));
            QVERIFY(w.document().picture(3 - slot).isNull());
        } else if (expected == QLatin1String("print")) {
            // Both slots are empty, so the job stops at once; that it ran shows in the status.
            QVERIFY2(w.statusLine().text() != QStringLiteral("Status: Ready....."), qPrintable(w.statusLine().text()));
        } else {
            QCOMPARE(seen, expected);
            // Answering No to the quit question leaves the window shown.
            QVERIFY(w.isVisible());
        }
    }

    void keyboardReachesAndPressesTheSlotControls()
    {
        mode& w = open();
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w, test::Patience));
        const test::ModeControls c = ui(w);
        // Tab walks from the cover type through the copies box to the slots and their buttons.
        c.CoverType->setFocus();
        QList<QWidget*> visited;
        // The walk follows the focus chain for thirteen stops. It skips widgets that take no
        // focus, widgets not shown in the window, and the combo box's own line edit, which shares
        // its stop.
        for (QWidget* next = c.CoverType; visited.size() < 13; ) {
            visited << next;
            next = next->nextInFocusChain();
            while (next->focusPolicy() == Qt::NoFocus || !next->isVisibleTo(&w) || next->parentWidget() == c.CoverType)
                next = next->nextInFocusChain();
        }
        // The tab order runs from the cover type through the two quick-select buttons and the
        // copies box, then through slot 1 and its buttons, slot 2 and its buttons, and ends at
        // PrintBoth.
        const QList<QWidget*> expected = {c.CoverType, w.findChild<QWidget*>("Option1_0"), w.findChild<QWidget*>("Option1_1"),
                                          c.Text1,     c.Image1,  c.Settings1, c.inspect1, c.print1, c.Image2,
                                          c.settings2, c.inspect2, c.print2, c.PrintBoth};
        QCOMPARE(visited, expected);
        // Enter on a slot opens a picture; Space on its settings button opens the popup.
        const QString path = fixturePicture(QStringLiteral("e.bmp"), solid(12, 8, Qt::red));
        test::chooseFileInNextDialog(path);
        c.Image1->setFocus();
        // Return on a focused slot opens the file dialog, as a click does.
        QTest::keyClick(c.Image1, Qt::Key_Return);
        QCOMPARE(w.document().picture(1).size(), QSize(12, 8));
        c.Settings1->setFocus();
        // Space on a focused settings button opens the slot's popup. The popup opens
        // asynchronously, so the test waits for it.
        QTest::keyClick(c.Settings1, Qt::Key_Space);
        TRY_VERIFY(c.menu->isVisible());
        c.menu->hide();
    }

    // Look and placement --------------------------------------------------------------------

    void measuredPositions()
    {
        mode& w = open();
        const test::ModeControls c = ui(w);
        // Both quick-select buttons sit at y 64.
        for (const char* name : {"Option1_0", "Option1_1"})
            QCOMPARE(w.findChild<QWidget*>(name)->y(), 64);
        // "999" fits the copies box: neither end of the text is scrolled out of sight.
        c.Text1->setText(QStringLiteral("999"));
        const auto cursorAt = [&c](int position) {
            c.Text1->setCursorPosition(position);
            return c.Text1->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        };
        // The cursor rectangle is wider than the cursor; its middle is where the cursor stands.
        QVERIFY(cursorAt(0).center().x() >= 1);
        // With "999" in the box, the cursor after the last digit must still fall inside the box's
        // width, or the text would scroll.
        QVERIFY2(cursorAt(3).center().x() < c.Text1->width() - 1, qPrintable(QString::number(cursorAt(3).center().x())));
        QVERIFY(cursorAt(0).center().x() >= 1);
        // In every cover type both print buttons sit in their row, the same size, and overlap nothing.
        for (int i = 0; i < c.CoverType->count(); ++i) {
            const QString entry = c.CoverType->itemText(i);
            if (entry == QLatin1String("-"))
                continue;
            pick(entry);
            QCOMPARE(c.print1->size(), c.print2->size());
            // In every cover type each print button shares its bottom edge with that slot's
            // inspect button and does not overlap it.
            QCOMPARE(c.print1->geometry().bottom(), c.inspect1->geometry().bottom());
            QCOMPARE(c.print2->geometry().bottom(), c.inspect2->geometry().bottom());
            QVERIFY2(!c.print1->geometry().intersects(c.inspect1->geometry()), qPrintable(entry));
            QVERIFY2(!c.print2->geometry().intersects(c.inspect2->geometry()), qPrintable(entry));
        }
        // A fixed-size window offers no maximise button.
        QVERIFY(!w.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    }

    void slotShowsWhetherADragWillBeTaken_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("lit");
        // No file of these names exists: the highlight is decided from the name alone.
        QTest::newRow("jpeg") << "a.jpg" << true;
        // Case does not matter for the suffix, so "WEBP" counts as readable.
        QTest::newRow("webp") << "a.WEBP" << true;
        QTest::newRow("text") << "a.txt" << false;
    }
    void slotShowsWhetherADragWillBeTaken()
    {
        QFETCH(QString, name);
        QFETCH(bool, lit);
        mode& w = open();
        w.show();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(m_dir->filePath(name))});
        PictureDisplay* slot = ui(w).Image1;
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(slot, &enter);
        // The drag enter is accepted even for a type that cannot be dropped. Only the highlight
        // shows whether the drop will be taken.
        QVERIFY(enter.isAccepted());
        QCOMPARE(slot->dropHighlighted(), lit);
        QDragLeaveEvent leave;
        QApplication::sendEvent(slot, &leave);
        // Leaving clears the highlight in every case.
        QVERIFY(!slot->dropHighlighted());
    }

    // Printer Settings sets up, it does not print: the printer chosen there takes the next job,
    // whose copies still come from the copies box.
    void printerSettingsChooseTheNextJobsPrinter()
    {
        TESSALY_REQUIRE_CUPS();
        QProcess lpstat;
        // The test needs a second queue, named Second, on the test server; without it the test
        // skips.
        lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-p"), QStringLiteral("Second")});
        if (!lpstat.waitForFinished() || lpstat.exitCode() != 0)
            QSKIP("The test CUPS server has no queue Second");
        // Old jobs on Second are cancelled so that the job counts below start from zero.
        QProcess::execute(QStringLiteral("cancel"), {QStringLiteral("-a"), QStringLiteral("Second")});
        mode& w = open();
        w.show();
        bool copiesOffered = true;
        QString okText;
        test::answerNextModal([&](QWidget* modal) {
            auto* printers = modal->findChild<QComboBox*>(QStringLiteral("printers"));
            QVERIFY(printers);
            const int second = printers->findText(QStringLiteral("Second"));
            QVERIFY(second >= 0);
            printers->setCurrentIndex(second);
            auto* copies = modal->findChild<QSpinBox*>(QStringLiteral("copies"));
            // The copies spin box is absent or hidden in this dialog, because copies come from the
            // main window's box.
            copiesOffered = copies && copies->isVisibleTo(modal);
            auto* buttons = modal->findChild<QDialogButtonBox*>();
            QVERIFY(buttons);
            okText = buttons->button(QDialogButtonBox::Ok)->text();
            // OK closes the settings dialog and keeps the chosen printer, without starting any
            // job.
            buttons->button(QDialogButtonBox::Ok)->click();
        });
        action("PrintSet")->trigger();
        QCOMPARE(okText, QStringLiteral("OK"));
        QVERIFY(!copiesOffered);
        QCOMPARE(m_printer->qprinter().printerName(), QStringLiteral("Second"));
        // Choosing the printer queues nothing by itself.
        QCOMPARE(jobsOn(QStringLiteral("Second")), 0);

        pick(QStringLiteral("DVD Normal {0005}"));
        openThroughDialog(1, fixturePicture(QStringLiteral("p.bmp"), solid(20, 20, Qt::red)));
        // Two copies in the box still make exactly one job on Second, so the copies travel inside
        // a single job.
        ui(w).Text1->setText(QStringLiteral("2"));
        QTest::mouseClick(ui(w).print1, Qt::LeftButton);
        QCOMPARE(w.statusLine().text(), QStringLiteral("Status: Send Complete..."));
        // CUPS queues jobs asynchronously, so the count is retried.
        TRY_COMPARE(jobsOn(QStringLiteral("Second")), 1);
        // Jobs are cancelled again so that nothing is left on the test server.
        QProcess::execute(QStringLiteral("cancel"), {QStringLiteral("-a"), QStringLiteral("Second")});
    }

    // The classic filter stays first; the second entry lists what the image plugins read and is
    // the one chosen. The dialog starts in the Pictures folder, then where the last picture came from.
    void openDialogFiltersAndFolder()
    {
        mode& w = open();
        QStringList filters;
        QString chosen;
        QString folder;
        // The look function records what the dialog offers and rejects it, so no picture is
        // loaded.
        const auto look = [&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            filters = dialog->nameFilters();
            chosen = dialog->selectedNameFilter();
            folder = dialog->directory().absolutePath();
            dialog->reject();
        };
        test::answerNextModal(look);
        QTest::mouseClick(ui(w).Image1, Qt::LeftButton);
        QCOMPARE(filters.size(), 2);
        QVERIFY(filters.at(0).startsWith(QStringLiteral("Covers\\Labels (*.bmp,*.jpg,*.jpeg,*.gif,*.wmf)")));
        QVERIFY(filters.at(1).startsWith(QStringLiteral("All Pictures (")));
        QCOMPARE(chosen, QStringLiteral("All Pictures"));
        for (const char* pattern : {"*.bmp", "*.wmf", "*.png", "*.webp", "*.tiff"})
            QVERIFY2(filters.at(1).contains(QLatin1String(pattern)), pattern);
        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        // When the Pictures folder does not exist, the dialog falls back to the home folder.
        QCOMPARE(folder, QFileInfo::exists(pictures) ? pictures : QDir::homePath());

        // The subfolder must exist before fixturePicture can save into it.
        QDir(m_dir->path()).mkpath(QStringLiteral("covers"));
        openThroughDialog(2, fixturePicture(QStringLiteral("covers/c.bmp"), solid(8, 8, Qt::red)));
        test::answerNextModal(look);
        QTest::mouseClick(ui(w).Image1, Qt::LeftButton);
        // The folder of a picture loaded into slot 2 becomes the start of the next dialog, even
        // when that dialog is opened from slot 1.
        QCOMPARE(folder, QDir(m_dir->path()).absoluteFilePath(QStringLiteral("covers")));
    }
};

// QTEST_MAIN creates a full QApplication, which the window, its dialogs and drops need.
QTEST_MAIN(tst_mode)
#include "tst_mode.moc"

/*
 * Qt Test suite for opening, saving and listing cover files in the main window, driven through the
 * window's menu actions and through direct calls on the controller it returns from coverFiles().
 * Each test builds a fresh test::ModeSession through open(), and cleanup() destroys it, so no test
 * inherits another's window, settings or program folder. Shown captures the window's visible
 * arrangement and verifySameCover compares two documents field by field, so a cover opened from
 * disk can be checked against the cover that was saved. Message boxes and file dialogs are
 * answered before the action that shows them. The last tests rewrite saved archives by hand or run
 * the program as a separate process.
 */
#include "FileBytes.h"
#include "ModalHelper.h"
#include "ModalScript.h"
#include "ModeControls.h"
#include "ModeSession.h"
#include "Patience.h"
#include "Quadrants.h"
#include "TestSupport.h"
#include "app/ui/mode.h"
#include "coverfile/CoverFile.h"
#include "coverfile/CoverManifest.h"
#include "coverfile/CoverZip.h"
#include "coverfile/ui/CoverFileController.h"
#include "document/FaceTexts.h"
#include "document/StatusLine.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QSignalSpy>
#include <QUrl>
#include <QtTest>

using namespace tessaly;

namespace {

// Jewel and Vhs are looked up with findText in the cover type box; Slimline is used instead as the
// text of a template menu entry.
const QString Jewel = QStringLiteral("CD Jewel Case Front/Back");
const QString Vhs = QStringLiteral("VHS Standard Size");
const QString Slimline = QStringLiteral("CD Slimline Case Insert.tsy");

// Where the window shows a cover: what follows the cover type or template when a file replaces it.
struct Shown {
    QString typeBox;
    QRect image1, image2, printBoth;
    // Only the horizontal position of the divider is kept, since the cover types move it sideways.
    int divider;
    // spineGuide uses isVisibleTo(&w), so it reflects the widget's own visibility even while the
    // window has never been shown.
    bool spineGuide, print2, normalTicked;
    QString caption1, caption2;

    // The defaulted comparison needs every field equal, in declaration order, so any one differing
    // control makes two snapshots unequal.
    bool operator==(const Shown&) const = default;
};

// The "Normal" action is looked up by object name and dereferenced unchecked, so the window must
// contain it.
Shown shown(const mode& w)
{
    const test::ModeControls ui(w);
    return {ui.CoverType->currentText(), ui.Image1->geometry(), ui.Image2->geometry(), ui.PrintBoth->geometry(),
            ui.divider->x(), ui.SpineRep->isVisibleTo(&w), ui.print2->isEnabled(),
            w.findChild<QAction*>(QStringLiteral("Normal"))->isChecked(), ui.Cover1->text(), ui.cover2->text()};
}

QString describe(const Shown& s)
{
    // A rectangle at x 10, y 20 with size 30 by 40 is written as "(10,20 30x40)".
    const auto rect = [](const QRect& r) { return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); };
    // The four-argument arg fills %1 to %4, and each later single arg fills the lowest placeholder
    // still left.
    return QStringLiteral("%1 %2 %3 %4 divider %5 spine %6 print2 %7 normal %8 [%9|%10]")
        .arg(s.typeBox, rect(s.image1), rect(s.image2), rect(s.printBoth))
        .arg(s.divider)
        .arg(s.spineGuide)
        .arg(s.print2)
        .arg(s.normalTicked)
        .arg(s.caption1, s.caption2);
}

// QCOMPARE and QVERIFY return from this helper on the first mismatch and mark the test failed, but
// the caller keeps running after it returns.
void verifySameCover(const CoverFile& actual, const CoverFile& expected)
{
    QCOMPARE(actual.type, expected.type);
    QCOMPARE(actual.templateName, expected.templateName);
    QCOMPARE(actual.slotCount, expected.slotCount);
    QVERIFY(actual.layout == expected.layout);
    // Both layout equality and sameFaces must hold; the test relies on each check separately.
    QVERIFY(actual.layout.sameFaces(expected.layout));
    // Both slots are compared even when only slot 1 holds a picture, so text or state leaking into
    // slot 2 is caught.
    for (int slot : {1, 2}) {
        QCOMPARE(actual.slot(slot).picture, expected.slot(slot).picture);
        QVERIFY(actual.slot(slot).texts == expected.slot(slot).texts);
        QCOMPARE(actual.slot(slot).infoLine, expected.slot(slot).infoLine);
        QCOMPARE(actual.slot(slot).caption, expected.slot(slot).caption);
        QCOMPARE(actual.slot(slot).opened, expected.slot(slot).opened);
    }
}

} // namespace

// File > Open Cover…, Recent Covers, Save Cover and Save Cover As… in the main window.
class tst_CoverFileController : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ModeSession> m_session;

    // The previous session is destroyed first, so the returned window reference stays valid only
    // until the next open() or cleanup().
    mode& open(const QByteArray& settings = {})
    {
        m_session = std::make_unique<test::ModeSession>(settings);
        return *m_session->window;
    }
    // Resolves the name inside the session's own folder, so it needs open() to have run.
    QString file(const QString& name) const { return m_session->dir.filePath(name); }
    static CoverFileController& controller(mode& w) { return w.coverFiles(); }
    // The text of the one message box the action shows.
    static QString messageOf(const std::function<void()>& action)
    {
        QString text;
        // The answer is registered before the action runs because the box is modal and would
        // otherwise block it; if no box appears, the returned text stays empty.
        test::answerNextMessageBox([&text](QMessageBox* box) {
            text = box->text();
            box->accept();
        });
        action();
        return text;
    }

    static void chooseCoverType(mode& w, const QString& entry)
    {
        QComboBox* box = test::ModeControls(w).CoverType;
        // Setting the index alone does not change the cover, so ApplyCoverType is called
        // explicitly afterwards.
        box->setCurrentIndex(box->findText(entry));
        w.ApplyCoverType();
    }
    static void chooseTemplate(mode& w, const QString& name)
    {
        // Every action with a matching text is triggered; the QCOMPARE after the loop proves the
        // document took the template.
        for (QAction* a : w.findChild<QMenu*>(QStringLiteral("Temps"))->actions())
            if (a->text() == name)
                a->trigger();
        QCOMPARE(w.document().templateName(), name);
    }
    // A picture in slot 1 and a title on the front: enough that another cover differs everywhere.
    static void fill(mode& w, QColor colour, const QString& title)
    {
        // Each call loads a 60 by 40 picture into slot 1 and adds a front title, so two calls with
        // different colours and titles leave differing covers.
        w.document().loadPicture(1, test::quadrants(60, 40, colour), QStringLiteral("60x40  24bit"), true);
        FaceTexts::add(w.document(), FaceKind::Front, FaceTexts::title(title), false);
    }

private slots:
    // Runs after every test function and after every data row, so each row starts with a new
    // window.
    void cleanup() { m_session.reset(); }

    void entriesInTheFileMenu_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QKeySequence>("key");
        // Each row pairs an action's object name with the shortcut it must carry.
        QTest::newRow("open") << "OpenCoverFile" << QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_O);
        QTest::newRow("save") << "SaveCoverFile" << QKeySequence(Qt::CTRL | Qt::Key_S);
        QTest::newRow("save as") << "SaveCoverFileAs" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    }
    void entriesInTheFileMenu()
    {
        QFETCH(QString, entry);
        QFETCH(QKeySequence, key);
        mode& w = open();
        QAction* action = w.findChild<QAction*>(entry);
        QVERIFY(action);
        QVERIFY(action->isEnabled());
        QCOMPARE(action->shortcut(), key);
        QVERIFY(w.findChild<QMenu*>(QStringLiteral("Filez"))->actions().contains(action));
        // No cover file has been saved in a fresh program folder.
        QVERIFY(!w.findChild<QMenu*>(QStringLiteral("RecentCovers"))->menuAction()->isEnabled());
    }

    // A saved cover opened over another brings back everything: the document whole, and the
    // window as the cover type or template arranged it.
    void openedFileReplacesTheWholeCover_data()
    {
        QTest::addColumn<QString>("coverType");
        QTest::addColumn<QString>("layoutTemplate");
        // An empty template column means only the cover type is chosen.
        QTest::newRow("cover type") << Jewel << "";
        QTest::newRow("template over a cover type") << Vhs << Slimline;
    }
    void openedFileReplacesTheWholeCover()
    {
        QFETCH(QString, coverType);
        QFETCH(QString, layoutTemplate);
        mode& w = open();
        chooseCoverType(w, coverType);
        if (!layoutTemplate.isEmpty())
            chooseTemplate(w, layoutTemplate);
        fill(w, Qt::yellow, QStringLiteral("Saved"));
        // Both snapshots are taken before saving, so the comparison after opening is against the
        // state that was written.
        const Shown saved = shown(w);
        const CoverFile cover = CoverFile::of(w.document());
        const QString path = file(QStringLiteral("saved.tessaly"));
        QVERIFY(controller(w).save(path));

        // Another cover in the window, in every respect.
        chooseCoverType(w, QStringLiteral("DVD Normal {0005}"));
        fill(w, Qt::cyan, QStringLiteral("Other"));
        w.document().placeBitmap(2, test::quadrants(20, 20, Qt::black));
        // Confirms the window really differs, without which the equality check after opening would
        // prove nothing.
        QVERIFY(shown(w) != saved);

        QSignalSpy opened(&controller(w), &CoverFileController::coverOpened);
        QVERIFY(controller(w).open(path));
        QCOMPARE(opened.count(), 1);
        // The signal's first argument carries the opened path.
        QCOMPARE(opened.constFirst().constFirst().toString(), path);
        verifySameCover(CoverFile::of(w.document()), cover);
        QVERIFY2(shown(w) == saved, qPrintable(describe(shown(w)) + QStringLiteral("\nsaved ") + describe(saved)));
        QVERIFY(w.windowTitle().startsWith(QStringLiteral("saved.tessaly - Tessaly")));
        // Undo starts at the cover opened: nothing of the one before comes back through it.
        QVERIFY(!w.findChild<QAction*>(QStringLiteral("UndoEntry"))->isEnabled());
    }

    // Save Cover asks for a file the first time only; after that it saves where the cover went.
    void saveAsksForAFileOnce()
    {
        mode& w = open();
        fill(w, Qt::yellow, QStringLiteral("First"));
        const QString path = file(QStringLiteral("kept.tessaly"));
        QAction* save = w.findChild<QAction*>(QStringLiteral("SaveCoverFile"));
        // Typed without its ending, as users do.
        test::chooseFileInNextDialog(file(QStringLiteral("kept")));
        save->trigger();
        QVERIFY(QFileInfo::exists(path));
        QCOMPARE(controller(w).file(), path);

        w.document().setTexts(1, {FaceTexts::title(QStringLiteral("Second"))});
        // A dialog now would be closed unanswered and nothing saved.
        QCOMPARE(test::runAnsweringModals([save] { save->trigger(); }), QStringList());
        // Reloading from disk shows that the second save overwrote the first file.
        QCOMPARE(CoverFile::load(path).slot(1).texts, w.document().texts(1));
    }

    // A file that does not open says why; the cover in the window stays exactly as it was.
    void damagedFileKeepsTheCover_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("says");
        // Each row pairs file contents with a code the error message must contain.
        QTest::newRow("not a cover file") << QByteArray("hello") << "321";
        // A well-formed manifest naming slot1.png, while that entry's bytes cannot be decoded as a
        // picture, so the failure comes only after the manifest is read.
        QTest::newRow("damaged picture")
            << CoverZip::pack({{CoverManifest::Name,
                                QJsonDocument(QJsonObject{{"format", 1},
                                                          {"coverType", "VHS Standard Size"},
                                                          {"layout", QJsonObject{{"slots", QJsonArray{QJsonObject{}, QJsonObject{}}}}},
                                                          {"slots", QJsonArray{QJsonObject{{"picture", "slot1.png"}}, QJsonObject{}}}})
                                    .toJson(),
                                true},
                               {QStringLiteral("slot1.png"), "\x89PNG broken", false}})
            << "481";
    }
    void damagedFileKeepsTheCover()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, says);
        mode& w = open();
        chooseCoverType(w, Jewel);
        fill(w, Qt::yellow, QStringLiteral("Kept"));
        const CoverFile before = CoverFile::of(w.document());
        const Shown shownBefore = shown(w);
        const QString title = w.windowTitle();
        const QString path = file(QStringLiteral("damaged.tessaly"));
        // The bytes are written straight to disk, bypassing the controller's own save.
        QVERIFY(test::writeBytes(path, bytes));

        QSignalSpy opened(&controller(w), &CoverFileController::coverOpened);
        // A QVERIFY failing inside the lambda returns from the lambda only; the assertions that
        // follow still run.
        const QString message = messageOf([&] { QVERIFY(!controller(w).open(path)); });
        QVERIFY2(message.contains(QStringLiteral("The cover file could not be opened:")), qPrintable(message));
        QVERIFY2(message.contains(path) && message.contains(says), qPrintable(message));
        QCOMPARE(opened.count(), 0);
        verifySameCover(CoverFile::of(w.document()), before);
        QVERIFY(shown(w) == shownBefore);
        QCOMPARE(w.windowTitle(), title);
        // A failed open must not enter the file into the recent list, which therefore stays
        // disabled.
        QVERIFY(!w.findChild<QMenu*>(QStringLiteral("RecentCovers"))->menuAction()->isEnabled());
    }

    // A save that cannot be written says why and where; the cover and the file it came from stay.
    void failedSaveSays()
    {
        mode& w = open();
        fill(w, Qt::yellow, QStringLiteral("Kept"));
        const QString title = w.windowTitle();
        // The folder does not exist, so the write must fail.
        const QString path = file(QStringLiteral("no folder/cover.tessaly"));
        const QString message = messageOf([&] { QVERIFY(!controller(w).save(path)); });
        QVERIFY2(message.contains(QStringLiteral("The cover could not be saved:")) && message.contains(path) &&
                     message.contains(QStringLiteral("76")),
                 qPrintable(message));
        QCOMPARE(w.windowTitle(), title);
        // No save has succeeded, so the controller still has no file of its own.
        QVERIFY(controller(w).file().isEmpty());
    }

    // The files saved or opened last, newest first; one no longer there is shown but not offered.
    void recentCoversOpenAgain()
    {
        mode& w = open();
        fill(w, Qt::yellow, QStringLiteral("A"));
        QVERIFY(controller(w).save(file(QStringLiteral("a.tessaly"))));
        fill(w, Qt::cyan, QStringLiteral("B"));
        QVERIFY(controller(w).save(file(QStringLiteral("b.tessaly"))));
        // Saved last, so it heads the list; it is removed afterwards to test the missing-file
        // case.
        QVERIFY(controller(w).save(file(QStringLiteral("gone.tessaly"))));
        QFile::remove(file(QStringLiteral("gone.tessaly")));

        QMenu* recent = w.findChild<QMenu*>(QStringLiteral("RecentCovers"));
        QVERIFY(recent->menuAction()->isEnabled());
        // The entries are built on aboutToShow, which is emitted by hand because the menu is never
        // popped up.
        emit recent->aboutToShow();
        const QList<QAction*> entries = recent->actions();
        QCOMPARE(entries.size(), 3);
        QVERIFY(entries[0]->text().startsWith(QStringLiteral("&1 gone.tessaly")));
        QVERIFY(entries[1]->text().startsWith(QStringLiteral("&2 b.tessaly")));
        QVERIFY(entries[2]->text().startsWith(QStringLiteral("&3 a.tessaly")));
        QVERIFY(!entries[0]->isEnabled());
        QVERIFY(entries[2]->isEnabled());

        QSignalSpy opened(&controller(w), &CoverFileController::coverOpened);
        // a.tessaly was saved with the yellow picture, so the comparison below shows which file
        // was opened.
        entries[2]->trigger();
        QCOMPARE(opened.count(), 1);
        QCOMPARE(w.document().picture(1), test::quadrants(60, 40, Qt::yellow));
        // Opening it made it the newest.
        emit recent->aboutToShow();
        QVERIFY(recent->actions().constFirst()->text().startsWith(QStringLiteral("&1 a.tessaly")));
    }

    // The file manager's "Open With" names the file alone: the program opens its window with that
    // cover, which the list of recent covers then holds.
    void programOpensACoverFileNamedAlone()
    {
        mode& w = open();
        fill(w, Qt::yellow, QStringLiteral("Started"));
        const QString path = file(QStringLiteral("started.tessaly"));
        QVERIFY(controller(w).save(path));
        // A separate home folder keeps the child program's settings apart from this test's
        // session.
        const QString home = file(QStringLiteral("program"));
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the child program run without a display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(env);
        program.start(test::programBinary(), {QStringLiteral("--home"), home, path});
        QVERIFY(program.waitForStarted());
        // The recent list is expected to be stored as File1 holding the file's encoded URL.
        const QByteArray listed = "File1=" + QUrl::fromLocalFile(path).toEncoded();
        // The child writes its settings at some point after starting, so the check is polled
        // rather than made once.
        TRY_VERIFY(test::fileBytes(home + QStringLiteral("/Settings.ini")).contains(listed));
        // The test ends the child itself and waits for it, so the process does not outlive the
        // test.
        program.kill();
        program.waitForFinished();
    }

    // A file of a newer version opens; the user learns what was left out, in the status line and
    // in a message of its own, since saving here would drop it.
    void newerFileSaysWhatWasLeftOut()
    {
        mode& w = open();
        fill(w, Qt::yellow, QStringLiteral("Newer"));
        const QString path = file(QStringLiteral("newer.tessaly"));
        QVERIFY(controller(w).save(path));
        const CoverZip zip(path);
        // The manifest is read with a size cap of CoverManifest::MostBytes.
        QJsonObject manifest = QJsonDocument::fromJson(zip.read(CoverManifest::Name, CoverManifest::MostBytes)).object();
        // A higher format number and an unknown key make the file look as if a newer version wrote
        // it.
        manifest[QStringLiteral("format")] = 2;
        manifest[QStringLiteral("binding")] = QStringLiteral("spiral");
        const QList<CoverZip::Entry> entries{{CoverManifest::Name, QJsonDocument(manifest).toJson(), true},
                                            {QStringLiteral("slot1.png"), zip.read(QStringLiteral("slot1.png"), 1 << 20), false}};
        QVERIFY(test::writeBytes(path, CoverZip::pack(entries)));

        // The window is shown and exposed because the newer-version message appears only after
        // open() returns, as the polled check below shows.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, test::Patience));
        QString message;
        test::answerNextMessageBox([&message](QMessageBox* box) {
            message = box->text();
            box->accept();
        });
        QVERIFY(controller(w).open(path));
        TRY_VERIFY(!message.isEmpty());
        QVERIFY2(message.contains(QStringLiteral("newer version")) && message.contains(QStringLiteral("binding")),
                 qPrintable(message));
        QVERIFY(w.statusLine().text().contains(QStringLiteral("binding")));
        // The picture still loads, so only the unknown key is dropped.
        QCOMPARE(w.document().picture(1), test::quadrants(60, 40, Qt::yellow));
    }
};

// QTEST_MAIN supplies main and the application object; the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_CoverFileController)
#include "tst_CoverFileController.moc"

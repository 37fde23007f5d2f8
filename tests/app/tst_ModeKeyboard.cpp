/*
 * Drives the main window, class mode, and several secondary windows through simulated key presses.
 * open() builds a fresh ModeSession, loads a picture into both slots, then shows and activates the
 * window; cleanup destroys the session after each test, so every function starts from a new
 * window. Controls are found by objectName. focused() reports the focus by name and counts the
 * type combo box's inner edit field as the box, while control() maps that name back to the edit
 * field. Modal dialogs opened by shortcuts are answered through answerNextModal.
 */
#include "ModalHelper.h"
#include "ModeControls.h"
#include "ModeSession.h"
#include "Patience.h"
#include "app/ui/AboutX.h"
#include "imaging/ui/EditSizer.h"
#include "online/InstallerSignature.h"
#include "online/ui/CoverSites.h"
#include "online/ui/LUpdate.h"
#include "preview/ui/PreviewWindow.h"
#include "preview/ui/ZoomWindow.h"

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

using namespace tessaly;

// The main window and its secondary windows from the keyboard alone.
class tst_ModeKeyboard : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ModeSession> m_session;

    // A shown, active main window whose slots hold pictures, so every slot button takes part.
    mode& open()
    {
        // Replaces any earlier session, destroying its window.
        m_session = std::make_unique<test::ModeSession>();
        mode& w = *m_session->window;
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        // Both slots get a picture so that their slot buttons are enabled and take part in the Tab
        // order.
        for (int slot : {1, 2}) {
            w.document().loadPicture(slot, picture, QString());
        }
        w.show();
        w.activateWindow();
        // Only warns; the focus checks that follow fail on their own if the window never became
        // active.
        if (!QTest::qWaitForWindowActive(&w, test::Patience))
            qWarning("the main window did not become active");
        return w;
    }

    // The control that holds the focus, by objectName; the type box's edit field counts as the box.
    static QString focused()
    {
        QWidget* f = QApplication::focusWidget();
        // A named widget gives its own name. An unnamed one, such as the combo's edit field, gives
        // its parent's name. No focus at all gives an empty string.
        if (f && !f->objectName().isEmpty())
            return f->objectName();
        return f && f->parentWidget() ? f->parentWidget()->objectName() : QString();
    }

    static QWidget* control(mode& w, const QString& name)
    {
        // For CoverType, the combo's edit field is returned, so that setFocus and key clicks land
        // where focused() maps back to "CoverType".
        return name == QLatin1String("CoverType") ? w.findChild<QComboBox*>(name)->lineEdit()
                                                  : w.findChild<QWidget*>(name);
    }

private slots:
    void cleanup() { m_session.reset(); }

    // Tab walks every control in reading order and comes round again; typed digits never trap it.
    void tabOrder_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // The list ends with CoverType again, so the last of the 15 consecutive pairs checks the
        // wrap from CloseProg back to the start.
        const QStringList order{"CoverType", "Option1_0", "Text1",     "Image1",    "Settings1",          "inspect1",
                                "print1",    "Image2",    "settings2", "inspect2",  "print2",             "PrintBoth",
                                "PrintPreviewButton",     "miniprog",  "CloseProg", "CoverType"};
        for (qsizetype i = 1; i < order.size(); ++i)
            QTest::newRow(qPrintable(order[i - 1] + " to " + order[i])) << order[i - 1] << order[i];
    }
    void tabOrder()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        mode& w = open();
        // TabFocusReason, as if the control had been reached by Tab.
        control(w, from)->setFocus(Qt::TabFocusReason);
        QCOMPARE(focused(), from);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focused(), to);
    }

    // The copies box edits as a text field does, and holds digits only.
    void copiesBox()
    {
        mode& w = open();
        QLineEdit* copies = test::ModeControls(w).Text1;
        copies->setFocus();
        copies->setText(QStringLiteral("25"));
        // Cursor to the end, so Backspace removes the last digit: "25" becomes "2".
        copies->end(false);
        QTest::keyClick(copies, Qt::Key_Backspace);
        QCOMPARE(copies->text(), QStringLiteral("2"));
        // "x" and "-" are refused and only the 7 is taken, giving "27".
        QTest::keyClicks(copies, QStringLiteral("x-7"));
        QCOMPARE(copies->text(), QStringLiteral("27"));
        QTest::keyClick(copies, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(copies->selectedText(), QStringLiteral("27"));
        QTest::keyClick(copies, Qt::Key_Delete);
        QCOMPARE(copies->text(), QString());
        // Of four typed digits only three are kept.
        QTest::keyClicks(copies, QStringLiteral("1234"));
        QCOMPARE(copies->text(), QStringLiteral("123"));
    }

    // A window shortcut works whichever control has the focus, text fields included.
    void shortcutsFromEveryFocus_data()
    {
        QTest::addColumn<QString>("focus");
        for (const char* focus : {"CoverType", "Text1", "Image1", "print2"})
            QTest::newRow(focus) << focus;
    }
    void shortcutsFromEveryFocus()
    {
        QFETCH(QString, focus);
        mode& w = open();
        control(w, focus)->setFocus(Qt::TabFocusReason);
        QString asked;
        // Takes the next modal window: records its name and rejects it, so the modal loop returns
        // and the test goes on.
        test::answerNextModal([&asked](QWidget* modal) {
            asked = modal->objectName();
            qobject_cast<QDialog*>(modal)->reject();
        });
        // Ctrl+E is sent to whichever control has the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(asked, QStringLiteral("ExportPdfDialog"));
    }

    // Ctrl+Z and Ctrl+Shift+Z take a change of the cover back and forth from the window's controls
    // (a text field keeps them for its own typing), and the Edit menu's entries follow what there is
    // to take.
    void undoAndRedo_data()
    {
        QTest::addColumn<QString>("focus");
        for (const char* focus : {"Image1", "print2", "Option1_0"})
            QTest::newRow(focus) << focus;
    }
    void undoAndRedo()
    {
        QFETCH(QString, focus);
        mode& w = open();
        // Kept to compare by cacheKey, which stays the same only for the same image data.
        const QImage opened = w.document().picture(1);
        QImage turned(8, 4, QImage::Format_RGB32);
        turned.fill(Qt::blue);
        // An undoable change, so undo is enabled and redo is not.
        w.document().setPicture(1, turned);
        QAction* undo = w.findChild<QAction*>(QStringLiteral("UndoEntry"));
        QAction* redo = w.findChild<QAction*>(QStringLiteral("RedoEntry"));
        QVERIFY(w.findChild<QMenu*>(QStringLiteral("EditMenu"))->actions().contains(undo));
        QVERIFY(undo->isEnabled());
        QVERIFY(!redo->isEnabled());
        // Only non-text controls are focused, since a text field keeps Ctrl+Z for its own typing.
        control(w, focus)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        // Undo restores the very image that was opened.
        QCOMPARE(w.document().picture(1).cacheKey(), opened.cacheKey());
        QVERIFY(redo->isEnabled());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w.document().picture(1).cacheKey(), turned.cacheKey());
        QVERIFY(!redo->isEnabled());
    }

    // The File menu names every shortcut of the window.
    void fileMenuShowsTheShortcuts_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QKeySequence>("key");
        QTest::newRow("open picture 1") << "OpenPicture1" << QKeySequence(QKeySequence::Open);
        QTest::newRow("open picture 2") << "OpenPicture2" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O);
        QTest::newRow("print both") << "PrintBothEntry" << QKeySequence(QKeySequence::Print);
        QTest::newRow("export") << "ExportPdf" << QKeySequence(Qt::CTRL | Qt::Key_E);
    }
    void fileMenuShowsTheShortcuts()
    {
        QFETCH(QString, entry);
        QFETCH(QKeySequence, key);
        mode& w = open();
        QAction* action = w.findChild<QAction*>(entry);
        QVERIFY(action);
        QCOMPARE(action->shortcut(), key);
        // The File menu's objectName is "Filez".
        QVERIFY(w.findChild<QMenu*>(QStringLiteral("Filez"))->actions().contains(action));
    }

    // Escape closes each secondary window whose title bar has no close button.
    void escapeCloses_data()
    {
        QTest::addColumn<QString>("window");
        for (const char* name : {"About", "Edit Cover Size", "preview", "zoom", "Cover Sites", "Live Update"})
            QTest::newRow(name) << name;
    }
    void escapeCloses()
    {
        QFETCH(QString, window);
        // A throwaway program folder, document and owner for the windows that need them; none of
        // these windows uses the main window.
        QTemporaryDir dir;
        const ProgramFolder folder(dir.path());
        CoverDocument document;
        QWidget owner;
        // The address handed to the sites and update windows; the test only presses Escape and
        // never waits on it.
        const QUrl nowhere(QStringLiteral("http://127.0.0.1:9/none"));
        QPointer<QWidget> shown;
        if (window == "About")
            shown = new AboutX(false, &owner);
        else if (window == "Edit Cover Size")
            shown = new EditSizer(document, false);
        else if (window == "preview")
            shown = new InspectX(false, {});
        else if (window == "zoom")
            shown = new InspectXClose(false);
        else if (window == "Cover Sites")
            shown = new CoverSites(folder, nowhere, {}, false, &owner);
        else
            shown = new LUpdate(folder, nowhere, InstallerSignature(QByteArray(32, '\0')), false, &owner);
        // Closing deletes the window and clears the QPointer, which TRY_VERIFY waits for.
        shown->setAttribute(Qt::WA_DeleteOnClose);
        shown->show();
        shown->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shown, test::Patience));
        QTest::keyClick(shown, Qt::Key_Escape);
        TRY_VERIFY(!shown);
    }
};

// A full application object, which the widgets need.
QTEST_MAIN(tst_ModeKeyboard)
#include "tst_ModeKeyboard.moc"

/*
 * Drives the edit-size dialog with real key clicks, pastes and button clicks, and checks what
 * reaches the cover document's layout. Window assembles a main window, form, program folder,
 * settings, document, history, status line and printer, and hands them all to an
 * EditSizerController. open() triggers the form's Editsize1 or Editsize2 action and returns the
 * dialog the controller then holds. Each test builds its own Window, so every test starts from
 * dvdLayout(). The last test drives the whole main window instead, choosing a catalogue cover type
 * first.
 */
#include "ModalScript.h"
#include "ModeControls.h"
#include "Patience.h"
#include "document/CoverDocument.h"
#include "document/CoverHistory.h"
#include "base/ProgramFolder.h"
#include "document/StatusLine.h"
#include "ui/ModeForm.h"
#include "app/ui/mode.h"
#include "catalogue/CoverCatalogue.h"
#include "imaging/ui/EditSizer.h"
#include "imaging/ui/EditSizerController.h"
#include "print/QtPrinter.h"
#include "settings/SettingsFile.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;

namespace {

CoverLayout dvdLayout()
{
    // Each slot lists x, y, width and height in that order, so slot 1 is 27.5 wide and 18.3 high
    // at 0.4, 1.0.
    return {{"0.4", "1.0", "27.5", "18.3"}, {"4.1", "3.1", "12.3", "18.4"}, Orientation::Landscape,
            "Standard DVD Cover By Tessaly v2"};
}

struct Window {
    // Members are built in declaration order, so folder exists before settings asks it for the
    // settings file.
    explicit Window(const QString& home, const QString& alwaysOnTop = {})
        : folder(home)
        , settings(folder.settingsFile())
    {
        folder.ensureExists();
        // Written before the controller is built, so the value is already stored when the
        // controller and its dialog are made.
        if (!alwaysOnTop.isEmpty())
            settings.write(QStringLiteral("AlwaysOnTop"), alwaysOnTop);
        form.setupForm(&window);
        // find must return a cover for this name, as the result is dereferenced directly.
        document.setCoverType(*CoverCatalogue::find(QStringLiteral("DVD Normal {0005}")), dvdLayout());
        document.setCaptions(QStringLiteral("DVD Front\\Back Cover"), QStringLiteral("DVD Inlay"));
        controller = new EditSizerController({form, window, document, history, status, settings, folder, printer}, &window);
    }
    // Any slot other than 1 opens through Menu2's Editsize2 action. The dialog is read back from
    // the controller after the trigger, so open() returns null if the action opened nothing.
    EditSizer* open(int slot)
    {
        (slot == 1 ? form.menu : form.Menu2)
            ->findChild<QAction*>(slot == 1 ? QStringLiteral("Editsize1") : QStringLiteral("Editsize2"))
            ->trigger();
        return controller->dialog();
    }

    QMainWindow window;
    ModeForm form;
    ProgramFolder folder;
    SettingsFile settings;
    CoverDocument document;
    // Declared after document, so document already exists when history takes it.
    CoverHistory history{document};
    StatusLine status;
    QtPrinter printer;
    EditSizerController* controller = nullptr;
};

void retype(QLineEdit* box, const QString& keys)
{
    // Clearing with a real Backspace rather than setText sends every change through the box's key
    // handling, which is the path under test.
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, keys);
}

} // namespace

class tst_EditSizer : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString home() const { return m_dir.path() + QStringLiteral("/home"); }

private slots:
    void opensWithTheSlotsValues_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("whxy");
        QTest::newRow("slot 1") << 1 << "DVD Front\\Back Cover" << QStringList{"27.5", "18.3", "0.4", "1.0"};
        QTest::newRow("slot 2") << 2 << "DVD Inlay" << QStringList{"12.3", "18.4", "4.1", "3.1"};
    }
    void opensWithTheSlotsValues()
    {
        QFETCH(int, slot);
        QFETCH(QString, title);
        QFETCH(QStringList, whxy);
        Window w(home());
        EditSizer* d = w.open(slot);
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->windowTitle(), QStringLiteral("Edit Cover Size"));
        // The four boxes show width, height, x and y, which is a reordering of the layout's x, y,
        // width and height.
        QCOMPARE(d->TName->text(), title);
        QCOMPARE((QStringList{d->w1->text(), d->h1->text(), d->x1->text(), d->y1->text()}), whxy);
        // The hidden cvrnumber label records which slot the dialog edits.
        QCOMPARE(d->cvrnumber->text(), QString::number(slot));
        QVERIFY(d->cvrnumber->isHidden());
        // Modeless: the main window stays usable.
        QVERIFY(!d->isModal());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(w.window.isEnabled());
        // No title-bar buttons: only Apply and Cancel close it.
        QVERIFY(!d->windowFlags().testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(!d->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    }

    void keyFilter_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        // Letters are dropped and only the first point is kept, so "12a.5.3" keeps 1, 2, ., 5 and
        // 3.
        QTest::newRow("letter and second point dropped") << "12a.5.3" << "12.53";
        QTest::newRow("minus, comma and blank dropped") << "-1,5 0" << "150";
        QTest::newRow("a leading point") << ".5" << ".5";
    }
    void keyFilter()
    {
        QFETCH(QString, keys);
        QFETCH(QString, text);
        Window w(home());
        EditSizer* d = w.open(1);
        // All four boxes must apply the same rule.
        for (QLineEdit* box : {d->w1, d->h1, d->x1, d->y1}) {
            retype(box, keys);
            QCOMPARE(box->text(), text);
        }
        // Backspace still works after filtering, so "12.53" becomes "12.5".
        QTest::keyClick(d->w1, Qt::Key_Backspace);
        QCOMPARE(d->w1->text(), text.chopped(1));
    }

    // Text that arrives by pasting goes through the same rule as typed keys.
    void pastedText_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("text");
        // The whole paste is refused, so the box keeps slot 1's width, 27.5, and Apply writes that
        // value back unchanged.
        QTest::newRow("letters refused") << "abc" << "27.5";
        QTest::newRow("two points refused") << "1.2.3" << "27.5";
        QTest::newRow("a number replaces the selection") << "13.25" << "13.25";
    }
    void pastedText()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, text);
        Window w(home());
        EditSizer* d = w.open(1);
        QGuiApplication::clipboard()->setText(pasted);
        d->w1->selectAll();
        d->w1->paste();
        QCOMPARE(d->w1->text(), text);
        // Command1 is Apply; whatever text the box holds must be what reaches slot 1's width.
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        QCOMPARE(w.document.layout().slot1.w.text(), text);
    }

    // A box that opens with text a template left in the layout can still be corrected.
    void badTextCanBeShortened()
    {
        Window w(home());
        // Geometry order is x, y, width, height, so "left" lands in the x box.
        w.document.setSlotGeometry(1, {"left", "1", "2", "3"});
        EditSizer* d = w.open(1);
        QCOMPARE(d->x1->text(), QStringLiteral("left"));
        d->x1->setFocus();
        d->x1->end(false);
        // Deleting is allowed even though the remaining text is not a number.
        QTest::keyClick(d->x1, Qt::Key_Backspace);
        QCOMPARE(d->x1->text(), QStringLiteral("lef"));
        // After a retype, the key filter applies again: "5x" keeps only 5.
        retype(d->x1, QStringLiteral("5x"));
        QCOMPARE(d->x1->text(), QStringLiteral("5"));
    }

    void applyWritesOnlyItsSlot_data()
    {
        QTest::addColumn<int>("slot");
        QTest::newRow("slot 1") << 1;
        QTest::newRow("slot 2") << 2;
    }
    void applyWritesOnlyItsSlot()
    {
        QFETCH(int, slot);
        Window w(home());
        EditSizer* d = w.open(slot);
        retype(d->w1, QStringLiteral("10.5"));
        retype(d->h1, QStringLiteral("7"));
        retype(d->x1, QStringLiteral("2"));
        retype(d->y1, QStringLiteral("3.25"));
        // runAnsweringModals returns the text of every message box shown during the click; an
        // empty list means Apply went through.
        QVERIFY(test::runAnsweringModals([d] { QTest::mouseClick(d->Command1, Qt::LeftButton); }).isEmpty());
        CoverLayout expected = dvdLayout();
        // The typed width 10.5, height 7, x 2 and y 3.25 are stored as x, y, width, height. The
        // other slot must still equal dvdLayout.
        expected.slot(slot) = {"2", "3.25", "10.5", "7"};
        QCOMPARE(w.document.layout(), expected);
        // Apply closes the dialog, so the controller no longer holds one.
        TRY_VERIFY(!w.controller->dialog());
    }

    void emptyFieldChangesNothing()
    {
        Window w(home());
        EditSizer* d = w.open(2);
        // An empty height blocks Apply even though the width changed.
        retype(d->h1, QString());
        retype(d->w1, QStringLiteral("5"));
        const QStringList messages =
            test::runAnsweringModals([d] { QTest::mouseClick(d->Command1, Qt::LeftButton); });
        QCOMPARE(messages, QStringList{"Please Enter ALL Values"});
        QCOMPARE(w.document.layout(), dvdLayout());
        QVERIFY(d->isVisible());
    }

    // A size no A4 sheet holds either way round is refused with the limit, instead of being cropped
    // at the page's edge when printed; the largest catalogue cover still goes through.
    void sizeBeyondTheSheetIsRefused_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<bool>("refused");
        // The sheet is 29.7 x 21.0 either way round. So 29.1 x 18.3 fits lying down and 21 x 29.7
        // fits upright. 22 x 22 is over 21 in both orientations, and 29.8 is wider than 29.7.
        QTest::newRow("10-way DVD cover") << "29.1" << "18.3" << false;
        QTest::newRow("A4 upright") << "21" << "29.7" << false;
        QTest::newRow("a millimetre too wide") << "29.8" << "10" << true;
        QTest::newRow("too tall either way") << "22" << "22" << true;
        QTest::newRow("a metre") << "100" << "5" << true;
    }
    void sizeBeyondTheSheetIsRefused()
    {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(bool, refused);
        Window w(home());
        EditSizer* d = w.open(1);
        retype(d->w1, width);
        retype(d->h1, height);
        const QStringList messages =
            test::runAnsweringModals([d] { QTest::mouseClick(d->Command1, Qt::LeftButton); });
        if (refused) {
            // The refusal leaves both the layout and the open dialog untouched, as in the
            // empty-field case.
            QCOMPARE(messages, QStringList{"A cover can be at most 29.7 x 21.0 cm, the size of an A4 sheet, either way round."});
            QCOMPARE(w.document.layout(), dvdLayout());
            QVERIFY(d->isVisible());
        } else {
            QVERIFY(messages.isEmpty());
            QCOMPARE(w.document.layout().slot1.w.text(), width);
            QCOMPARE(w.document.layout().slot1.h.text(), height);
        }
    }

    void cancelAndReturnChangeNothing()
    {
        Window w(home());
        EditSizer* d = w.open(1);
        retype(d->w1, QStringLiteral("5"));
        // Neither Return nor Escape closes the dialog or applies its text; only Command2, Cancel,
        // closes it.
        QTest::keyClick(d->w1, Qt::Key_Return);
        QVERIFY(d->isVisible());
        QTest::keyClick(d->w1, Qt::Key_Escape);
        QVERIFY(d->isVisible());
        QTest::mouseClick(d->Command2, Qt::LeftButton);
        QCOMPARE(w.document.layout(), dvdLayout());
        TRY_VERIFY(!w.controller->dialog());
        // Each opening starts from the layout again.
        QCOMPARE(w.open(1)->w1->text(), QStringLiteral("27.5"));
    }

    void secondOpeningRetargetsTheDialog()
    {
        Window w(home());
        EditSizer* first = w.open(1);
        retype(first->w1, QStringLiteral("5"));
        EditSizer* second = w.open(2);
        // The second action reuses the open dialog, dropping the unapplied 5 and loading slot 2's
        // values.
        QCOMPARE(second, first);
        QCOMPARE(second->cvrnumber->text(), QStringLiteral("2"));
        QCOMPARE(second->w1->text(), QStringLiteral("12.3"));
        QCOMPARE(second->TName->text(), QStringLiteral("DVD Inlay"));
    }

    void alwaysOnTop_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("topmost");
        QTest::newRow("on") << "1" << true;
        QTest::newRow("off") << "0" << false;
        // Only "1" turns the flag on; any other stored value, "yes" included, leaves it off.
        QTest::newRow("other value leaves it") << "yes" << false;
    }
    void alwaysOnTop()
    {
        QFETCH(QString, setting);
        QFETCH(bool, topmost);
        Window w(home(), setting);
        QCOMPARE(w.open(1)->windowFlags().testFlag(Qt::WindowStaysOnTopHint), topmost);
    }

    // Through the main window: the size typed is the size printed, until a cover type replaces it.
    void mainWindowEndToEnd()
    {
        QtPrinter printer;
        // The main window gets its own folder under home, so its settings stay apart from those
        // the dialog tests write.
        const QString folder = home() + QStringLiteral("/main");
        QDir().mkpath(folder);
        mode window{ProgramFolder(folder), printer};
        window.load();
        const test::ModeControls c(window);
        // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice,
        // so the test emits it to run the same handling a real pick would.
        const auto pick = [&c](const char* entry) {
            const int index = c.CoverType->findText(QLatin1String(entry));
            c.CoverType->setCurrentIndex(index);
            emit c.CoverType->activated(index);
        };
        pick("DVD Normal {0005}");
        QAction* edit = window.findChild<QAction*>(QStringLiteral("Editsize2"));
        // The action must be enabled after the pick; triggering it opens the dialog for slot 2.
        QVERIFY(edit->isEnabled());
        edit->trigger();
        auto* d = window.findChild<EditSizer*>();
        QVERIFY(d);
        retype(d->h1, QStringLiteral("2"));
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        // Only slot 2's height changes, and slot 1 keeps the dvdLayout value.
        QCOMPARE(window.layout().slot2.h.text(), QStringLiteral("2"));
        QCOMPARE(window.layout().slot1.h.text(), QStringLiteral("18.3"));
        pick("Blu-Ray Amaray");
        CoverLayout bluRay;
        // Choosing another cover type replaces the whole layout with the catalogue's geometry,
        // dropping the edited height.
        CoverCatalogue::find(QStringLiteral("Blu-Ray Amaray"))->writeGeometry(bluRay);
        QCOMPARE(window.layout(), bluRay);
    }
};

QTEST_MAIN(tst_EditSizer)
#include "tst_EditSizer.moc"

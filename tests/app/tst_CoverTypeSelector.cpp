#include "ModalScript.h"
#include "ModeControls.h"
#include "ModeSession.h"
#include "Patience.h"
#include "app/ui/mode.h"
#include "catalogue/CoverCatalogue.h"
#include "print/QtPrinter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;

// Which layout the main window holds: a cover type is laid out only when the user chooses it, and
// a template laid over it stays until the user chooses otherwise.
class tst_CoverTypeSelector : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ModeSession> m_session;

    mode& open(const QByteArray& settings = {})
    {
        m_session = std::make_unique<test::ModeSession>(settings);
        return *m_session->window;
    }

    static QAction* menuEntry(const mode& w, const QString& text)
    {
        for (QAction* a : w.findChild<QMenu*>(QStringLiteral("Temps"))->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }

    static CoverLayout catalogue(const char* entry)
    {
        CoverLayout layout;
        CoverCatalogue::find(QLatin1String(entry))->writeGeometry(layout);
        return layout;
    }

private slots:
    void cleanup() { m_session.reset(); }

    // A fresh program folder lays out the type the box shows, so printing works at once and an
    // empty slot is named.
    void firstStartIsReadyToPrint()
    {
        mode& w = open();
        const test::ModeControls ui(w);
        QCOMPARE(w.document().coverType(), QStringLiteral("DVD Normal {0005}"));
        QCOMPARE(ui.CoverType->currentText(), w.document().coverType());
        QCOMPARE(w.layout().slot1, catalogue("DVD Normal {0005}").slot1);
        QCOMPARE(w.layout().TName, catalogue("DVD Normal {0005}").TName);
        w.document().loadPicture(1, QImage(4, 4, QImage::Format_RGB32), QString());
        QTest::mouseClick(ui.PrintBoth, Qt::LeftButton);
        QCOMPARE(w.statusLine().text(), QStringLiteral("Status: 481 Slot 2 has no picture"));
    }

    // However the edit field of the box loses focus, the template stays, and box and menu name it.
    // The window starts as every later start does: with the type used last.
    void templateStaysWhenTheTypeBoxLosesFocus_data()
    {
        QTest::addColumn<bool>("byFocus");
        QTest::newRow("editing finished") << false;
        QTest::newRow("focus moves to another window") << true;
    }
    void templateStaysWhenTheTypeBoxLosesFocus()
    {
        QFETCH(bool, byFocus);
        mode& w = open("[SETTINGS]\nLastTemplateUsed=DVD Normal {0005}\n");
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, test::Patience));
        const test::ModeControls ui(w);
        QAction* slimline = menuEntry(w, QStringLiteral("CD Slimline Case Insert.tsy"));
        QVERIFY(slimline);
        QCOMPARE(test::runAnsweringModals([slimline] { slimline->trigger(); }), QStringList());
        const CoverLayout loaded = w.layout();
        QVERIFY(loaded != catalogue("DVD Normal {0005}"));

        QLineEdit* edit = ui.CoverType->lineEdit();
        if (byFocus) {
            edit->setFocus(Qt::OtherFocusReason);
            QWidget other;
            other.show();
            other.activateWindow();
            QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(edit, &out);
        } else {
            emit edit->editingFinished();
        }
        QCOMPARE(w.layout(), loaded);
        QCOMPARE(w.document().templateName(), QStringLiteral("CD Slimline Case Insert.tsy"));
        QCOMPARE(ui.CoverType->currentText(), QStringLiteral("CD Slimline Case Insert"));
        QVERIFY(slimline->isChecked());
        QVERIFY(!w.findChild<QAction*>(QStringLiteral("Normal"))->isChecked());
        QCOMPARE(w.document().slotCount(), 1);
        QVERIFY(!ui.print2->isEnabled());

        // Mode > Normal goes back to the cover type's own layout.
        w.findChild<QAction*>(QStringLiteral("Normal"))->trigger();
        QCOMPARE(w.layout(), catalogue("DVD Normal {0005}"));
        QCOMPARE(w.document().templateName(), QString());
        QCOMPARE(w.document().slotCount(), 2);
        QCOMPARE(ui.CoverType->currentText(), QStringLiteral("DVD Normal {0005}"));
        QVERIFY(!slimline->isChecked());
        QVERIFY(w.findChild<QAction*>(QStringLiteral("Normal"))->isChecked());
    }

    // The "-" rows divide the families; no click or arrow key makes one the current type.
    void separatorRowsCannotBeChosen()
    {
        mode& w = open();
        const test::ModeControls ui(w);
        int separators = 0;
        for (int row = 0; row < ui.CoverType->count(); ++row) {
            if (ui.CoverType->itemText(row) != QLatin1String(CoverCatalogue::Separator))
                continue;
            ++separators;
            const QModelIndex index = ui.CoverType->model()->index(row, 0);
            QVERIFY(!(ui.CoverType->model()->flags(index) & (Qt::ItemIsEnabled | Qt::ItemIsSelectable)));
        }
        QVERIFY(separators > 0);
        ui.CoverType->setCurrentIndex(ui.CoverType->findText(QStringLiteral("DVD Blue {0051}")));
        ui.CoverType->setFocus();
        QTest::keyClick(ui.CoverType, Qt::Key_Down);
        QCOMPARE(ui.CoverType->currentText(), QStringLiteral("HD DVD Case (Amaray)(High Definition)"));
        QTest::keyClick(ui.CoverType, Qt::Key_Up);
        QCOMPARE(ui.CoverType->currentText(), QStringLiteral("DVD Blue {0051}"));
    }

    // A cover of one slot offers nothing of slot 2: its print button stays off whatever slot 2
    // holds, and its box, caption, information line and buttons are gone until a two-slot type.
    void oneSlotCoverShowsNoSlot2_data()
    {
        QTest::addColumn<QString>("templateFile");
        QTest::newRow("sticky label") << QString();
        QTest::newRow("one-cover template") << QStringLiteral("CD Slimline Case Insert.tsy");
    }
    void oneSlotCoverShowsNoSlot2()
    {
        QFETCH(QString, templateFile);
        mode& w = open();
        const test::ModeControls ui(w);
        w.document().loadPicture(2, QImage(4, 4, QImage::Format_RGB32), QStringLiteral("4x4  24bit"));
        QVERIFY(ui.print2->isEnabled());
        const QList<QWidget*> slot2{ui.Image2, ui.cover2, ui.Fileinfo2, ui.settings2, ui.inspect2, ui.print2};
        const auto shown = [&w, &slot2] {
            return std::count_if(slot2.begin(), slot2.end(), [&w](QWidget* c) { return c->isVisibleTo(&w); });
        };
        QCOMPARE(shown(), slot2.size());
        if (templateFile.isEmpty()) {
            const int index = ui.CoverType->findText(QLatin1String(CoverCatalogue::StickyLabel));
            ui.CoverType->setCurrentIndex(index);
            emit ui.CoverType->activated(index);
        } else {
            QAction* entry = menuEntry(w, templateFile);
            QVERIFY(entry);
            QCOMPARE(test::runAnsweringModals([entry] { entry->trigger(); }), QStringList());
        }
        QCOMPARE(w.document().slotCount(), 1);
        QVERIFY(!ui.print2->isEnabled());
        QCOMPARE(shown(), 0);
        ui.CoverType->setCurrentIndex(ui.CoverType->findText(QLatin1String(CoverCatalogue::QuickCd)));
        emit ui.CoverType->activated(ui.CoverType->currentIndex());
        QVERIFY(ui.print2->isEnabled());
        QCOMPARE(shown(), slot2.size());
        QCOMPARE(ui.Fileinfo2->text(), QStringLiteral("4x4  24bit"));
    }
};

QTEST_MAIN(tst_CoverTypeSelector)
#include "tst_CoverTypeSelector.moc"

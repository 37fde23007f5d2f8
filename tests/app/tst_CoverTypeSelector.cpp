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
        QCOMPARE(w.layout().x1, catalogue("DVD Normal {0005}").x1);
        QCOMPARE(w.layout().TName, catalogue("DVD Normal {0005}").TName);
        w.document().setPicture(1, QImage(4, 4, QImage::Format_RGB32));
        w.document().enableButtons(1);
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

    // The sticky label has no slot 2: its print button stays off whatever slot 2 holds.
    void oneSlotTypeOffersNoSlot2Printing()
    {
        mode& w = open();
        const test::ModeControls ui(w);
        w.document().loadPicture(2, QImage(4, 4, QImage::Format_RGB32), QString());
        w.document().enableButtons(2);
        QVERIFY(ui.print2->isEnabled());
        const int index = ui.CoverType->findText(QLatin1String(CoverCatalogue::StickyLabel));
        ui.CoverType->setCurrentIndex(index);
        emit ui.CoverType->activated(index);
        QCOMPARE(w.document().slotCount(), 1);
        QVERIFY(!ui.print2->isEnabled());
        ui.CoverType->setCurrentIndex(ui.CoverType->findText(QLatin1String(CoverCatalogue::QuickCd)));
        emit ui.CoverType->activated(ui.CoverType->currentIndex());
        QVERIFY(ui.print2->isEnabled());
    }
};

QTEST_MAIN(tst_CoverTypeSelector)
#include "tst_CoverTypeSelector.moc"

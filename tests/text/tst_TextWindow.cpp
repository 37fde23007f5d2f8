#include "ControllerHost.h"
#include "ModalHelper.h"
#include "Patience.h"
#include "TrackLines.h"
#include "catalogue/CoverCatalogue.h"
#include "text/ui/TextController.h"
#include "text/ui/TextWindow.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;

namespace {

// The main window's controls on a cover of a catalogue type, with the Text controller on them.
struct TextHost {
    explicit TextHost(const char* type = CoverCatalogue::QuickDvd)
    {
        const CoverType* found = CoverCatalogue::find(QLatin1String(type));
        CoverLayout layout;
        found->writeGeometry(layout);
        host.document.setCoverType(*found, layout);
        controller = new TextController(host.context(), &host.window);
    }
    // The window on slot 1, shown and active, so its keys reach it as a user's would.
    TextWindow& open(int slot = 1)
    {
        controller->open(slot);
        TextWindow* window = controller->window();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            qFatal("the Text window did not become active");
        return *window;
    }
    const TextItem& item(size_t index = 0, int slot = 1) const { return host.document.texts(slot).at(index); }
    int steps() { return host.history.stack().count(); }

    QTemporaryDir dir;
    test::ControllerHost host{dir.path()};
    TextController* controller;
};

} // namespace

// The Text window wired to a real cover: every field changes the document as it is used, and
// shows the document again after anything else changed it.
class tst_TextWindow : public QObject {
    Q_OBJECT

private slots:
    // Typing changes the cover at each key, one undo step for the word; the cursor stays put
    // although the fields are filled from the document at every change.
    void typingChangesTheCoverLive()
    {
        TextHost h;
        TextWindow& w = h.open();
        QTest::mouseClick(w.AddText, Qt::LeftButton);
        QCOMPARE(w.selected(), 0);
        QTest::keyClicks(w.TextField, QStringLiteral("Holiday"));
        QCOMPARE(h.item().text, QStringLiteral("Holiday"));
        QCOMPARE(h.item().face, 2); // the DVD wrap's front
        QTest::keyClick(w.TextField, Qt::Key_Home);
        QTest::keyClicks(w.TextField, QStringLiteral("My "));
        QCOMPARE(h.item().text, QStringLiteral("My Holiday"));
        QCOMPARE(w.TextField->textCursor().position(), 3);
        QCOMPARE(h.steps(), 2); // adding, typing
        QCOMPARE(w.TextList->item(0)->text(), QStringLiteral("My Holiday"));
    }

    // Ctrl+Z and Ctrl+Shift+Z in the window take the cover's steps, and every field shows the
    // document again: not a private undo of the text field.
    void undoInTheWindowTakesTheCoversSteps()
    {
        TextHost h;
        TextWindow& w = h.open();
        QTest::mouseClick(w.AddText, Qt::LeftButton);
        QTest::keyClicks(w.TextField, QStringLiteral("Holiday"));
        w.TextItalic->click();
        w.TextMargin->setValue(5);
        QVERIFY(h.item().italic);
        QCOMPARE(h.item().margin.toMm(), 5.0);

        w.TextField->setFocus();
        QTest::keyClick(w.TextField, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(h.item().margin.toMm(), 3.0);
        QCOMPARE(w.TextMargin->value(), 3.0);
        QTest::keyClick(w.TextField, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!h.item().italic && !w.TextItalic->isChecked());
        QTest::keyClick(w.TextField, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(h.item().text, QString());
        QCOMPARE(w.TextField->toPlainText(), QString());
        QTest::keyClick(w.TextField, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w.TextField->toPlainText(), QStringLiteral("Holiday"));
        QCOMPARE(h.item().text, QStringLiteral("Holiday"));
        // Undoing the new item itself leaves nothing to edit.
        h.host.history.stack().undo();
        h.host.history.stack().undo();
        QCOMPARE(w.selected(), -1);
        QVERIFY(!w.TextField->isEnabled() && w.TextList->count() == 0);
    }

    // Each field writes its property of the selected item.
    void fieldsWriteTheirProperty_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("choice");
        QTest::newRow("size mode") << "SizeMode" << 0;
        QTest::newRow("horizontal") << "AlignH" << 2;
        QTest::newRow("vertical") << "AlignV" << 2;
        QTest::newRow("rotation") << "TextRotation" << 3;
        QTest::newRow("effect") << "TextEffect" << 1;
        QTest::newRow("own box") << "TextFace" << 3;
        QTest::newRow("spine") << "TextFace" << 1;
    }
    void fieldsWriteTheirProperty()
    {
        QFETCH(QString, field);
        QFETCH(int, choice);
        TextHost h;
        TextWindow& w = h.open();
        QTest::mouseClick(w.AddText, Qt::LeftButton);
        auto* box = w.findChild<QComboBox*>(field);
        QVERIFY(box);
        box->setCurrentIndex(choice);
        emit box->activated(choice);
        const TextItem& item = h.item();
        const QMap<QString, int> got{{"SizeMode", int(item.size)},
                                     {"AlignH", int(item.horizontal)},
                                     {"AlignV", int(item.vertical)},
                                     {"TextRotation", item.rotation / 90},
                                     {"TextEffect", int(item.effect)},
                                     {"TextFace", item.box ? 3 : item.face}};
        QCOMPARE(got.value(field), choice);
        QCOMPARE(box->currentIndex(), choice);
        QCOMPARE(h.steps(), 2);
    }

    // The box fields show where the text lies, in centimetres of the slot; a value typed there
    // gives the text its own box, kept inside the slot.
    void boxFields()
    {
        TextHost h;
        TextWindow& w = h.open();
        QTest::mouseClick(w.AddText, Qt::LeftButton);
        QCOMPARE(w.BoxX->value(), 14.45);
        QCOMPARE(w.BoxW->value(), 13.05);
        QCOMPARE(w.TextFace->currentText(), QStringLiteral("Front"));
        w.BoxW->setValue(4);
        w.BoxX->setValue(26);
        QVERIFY(h.item().box);
        QCOMPARE(h.item().box->toCm(), QRectF(23.5, 0, 4, 18.3));
        QCOMPARE(w.BoxX->value(), 23.5);
        QCOMPARE(w.TextFace->currentText(), QStringLiteral("Own box"));
    }

    // The colour comes from the colour dialog; cancelling it changes nothing.
    void colourFromTheDialog()
    {
        TextHost h;
        TextWindow& w = h.open();
        QTest::mouseClick(w.AddText, Qt::LeftButton);
        for (bool accept : {false, true}) {
            test::answerNextModal([accept](QWidget* modal) {
                auto* dialog = qobject_cast<QColorDialog*>(modal);
                QVERIFY(dialog);
                dialog->setCurrentColor(Qt::darkGreen);
                accept ? dialog->accept() : dialog->reject();
            });
            QTest::mouseClick(w.TextColour, Qt::LeftButton);
            QCOMPARE(h.item().colour, accept ? QColor(Qt::darkGreen) : QColor(Qt::black));
        }
    }

    // The list's buttons add, reorder and remove; the selection goes with the item moved.
    void listButtons()
    {
        TextHost h;
        TextWindow& w = h.open();
        QTest::mouseClick(w.AddText, Qt::LeftButton);
        QTest::keyClicks(w.TextField, QStringLiteral("Title"));
        QTest::mouseClick(w.AddTracks, Qt::LeftButton);
        QCOMPARE(h.item(1).kind, TextItem::Kind::TrackList);
        QCOMPARE(h.item(1).face, 0); // the wrap's back
        QCOMPARE(w.TextList->item(1)->text(), QStringLiteral("(empty track list)"));
        QVERIFY(!w.MoveDown->isEnabled());
        QTest::mouseClick(w.MoveUp, Qt::LeftButton);
        QCOMPARE(h.item(0).kind, TextItem::Kind::TrackList);
        QCOMPARE(w.selected(), 0);
        QCOMPARE(w.TextList->currentRow(), 0);
        QTest::mouseClick(w.RemoveText, Qt::LeftButton);
        QCOMPARE(h.host.document.texts(1).size(), size_t(1));
        QCOMPARE(w.TextField->toPlainText(), QStringLiteral("Title"));
    }

    // What the layout finds is told beside the fields and on the status line; neither an empty
    // item nor a 10,000-character title loses a letter or breaks anything.
    void reports_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("trackList");
        QTest::addColumn<QString>("said");
        QTest::newRow("empty") << QString() << false << "^This text is empty: it prints nothing\\.$";
        QTest::newRow("10,000 characters of words")
            << QStringLiteral("holiday ").repeated(1250) << false << "^The text does not fit its box at 6\\.0 pt\\.$";
        QTest::newRow("one word of 10,000 characters")
            << QStringLiteral("x").repeated(10000) << false << "^A word is wider than the box at 6\\.0 pt\\.$";
        QTest::newRow("track list beyond three columns")
            << test::trackLines(400) << true << "^\\d+ lines left over: the track list does not fit in three columns\\.$";
    }
    void reports()
    {
        QFETCH(QString, text);
        QFETCH(bool, trackList);
        QFETCH(QString, said);
        TextHost h;
        TextWindow& w = h.open();
        QTest::mouseClick(trackList ? w.AddTracks : w.AddText, Qt::LeftButton);
        w.TextField->setPlainText(text);
        QCOMPARE(h.item().text, text);
        const QRegularExpression pattern(said);
        QVERIFY2(pattern.match(w.TextReportLabel->text()).hasMatch(), qPrintable(w.TextReportLabel->text()));
        const QString status = h.host.status.text();
        QVERIFY2(status.startsWith(QStringLiteral("Status: ")) && pattern.match(status.mid(8)).hasMatch(),
                 qPrintable(status));
        // Text that fits again clears the status line.
        w.TextField->setPlainText(QStringLiteral("Holiday"));
        QVERIFY(w.TextReportLabel->text().startsWith(QStringLiteral("Fits at")));
        QCOMPARE(h.host.status.text(), QStringLiteral("Status: Ready....."));
    }

    // A font that is not installed is named once on the status line, not at every key; the label
    // keeps saying it.
    void missingFontToldOnce()
    {
        TextHost h;
        TextWindow& w = h.open();
        QTest::mouseClick(w.AddText, Qt::LeftButton);
        TextItem item = h.item();
        item.family = QStringLiteral("No Such Family Tessaly");
        QSignalSpy told(&h.host.status, &StatusLine::changed);
        h.host.document.setTexts(1, {item});
        QTest::keyClicks(w.TextField, QStringLiteral("Holiday"));
        int naming = 0;
        for (const QList<QVariant>& said : told)
            naming += said.at(0).toString().contains(QStringLiteral("No Such Family Tessaly"));
        QCOMPARE(naming, 1);
        QVERIFY(w.TextReportLabel->text().contains(QStringLiteral("not installed")));
        // The family stays what the cover asked for, though the font box shows what stands in.
        QCOMPARE(h.item().family, QStringLiteral("No Such Family Tessaly"));
    }

    // Text goes where a slot has a size: slot 2 of a one-slot cover takes none.
    void entriesFollowTheCover()
    {
        TextHost dvd;
        const ModeForm& form = dvd.host.form;
        QVERIFY(form.Texts1->isEnabled() && form.Texts2->isEnabled() && form.EditTexts->isEnabled());
        form.Texts2->trigger();
        QCOMPARE(dvd.controller->window()->slot(), 2);
        dvd.controller->window()->close();
        TRY_VERIFY(!dvd.controller->window());
        // Edit > Text… opens the slot used last.
        form.EditTexts->trigger();
        QCOMPARE(dvd.controller->window()->slot(), 2);

        TextHost label("CD/DVD Sticky Label (Off Set)");
        QVERIFY(label.host.form.Texts1->isEnabled());
        QVERIFY(!label.host.form.Texts2->isEnabled());
    }
};

QTEST_MAIN(tst_TextWindow)
#include "tst_TextWindow.moc"

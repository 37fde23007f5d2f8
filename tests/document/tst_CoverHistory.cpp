/*
 * Tests CoverHistory, which watches a CoverDocument and turns its changes into steps on an undo
 * stack reached through stack(). The tests change the document only through its own methods and
 * then count, undo and redo steps. They check that pictures come back as the very same images
 * (same cacheKey), with their info line and source bytes. Runs of text edits merge into one step
 * until closeStep() ends the run. reset() drops every step and takes the current document as the
 * new starting point, and the stack holds no more than CoverHistory::Limit steps. typeInto and
 * moveBox imitate the many small setTexts calls that typing and dragging produce.
 */
#include "base/Length.h"
#include "document/CoverDocument.h"
#include "document/CoverHistory.h"
#include "document/RotateSlot.h"
#include "document/StatusLine.h"

#include <QtTest>

using namespace tessaly;

// Undo and redo over whatever changed the cover: pictures opened, adjusted and turned, and text
// typed, moved, added and removed.
class tst_CoverHistory : public QObject {
    Q_OBJECT

    static QImage filled(QColor colour, int width = 40, int height = 20)
    {
        // The default 40 x 20 size makes a quarter turn easy to see, since the result must be 20 x
        // 40.
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }
    static TextItem item(const QString& text)
    {
        TextItem t;
        t.text = text;
        return t;
    }
    static void typeInto(CoverDocument& document, int slot, size_t index, const QString& text)
    {
        // Sets the whole list back after each added character. "Title" therefore makes five
        // setTexts calls, which the rows of textStepsMerge expect to count as one step.
        std::vector<TextItem> texts = document.texts(slot);
        for (qsizetype n = 1; n <= text.size(); ++n) {
            texts[index].text = text.left(n);
            document.setTexts(slot, texts);
        }
    }
    static void moveBox(CoverDocument& document, int slot, size_t index, double toCm)
    {
        std::vector<TextItem> texts = document.texts(slot);
        // The box's x goes 0.5, 1.0, ... up to toCm. For toCm 5 that is ten setTexts calls, and
        // for 3 it is six. All of them are expected to merge into a single step.
        for (double x = 0.5; x <= toCm; x += 0.5) {
            texts[index].box = SlotGeometry{Length::cm(x), Length::cm(1), Length::cm(4), Length::cm(2)};
            document.setTexts(slot, texts);
        }
    }

private slots:
    void picturesComeBack()
    {
        CoverDocument document;
        CoverHistory history(document);
        StatusLine status;
        const QImage first = filled(Qt::red);
        // The source bytes passed here must come back from pictureSource once undo returns to this
        // step.
        document.loadPicture(1, first, QStringLiteral("40 x 20 first.png"), true, QByteArray("file bytes"));
        const QImage adjusted = filled(Qt::darkRed);
        document.setPicture(1, adjusted);
        // A turn changes both the picture and the info line, yet it must add exactly one step:
        // load, adjust and turn make three.
        modRotate::RotateSlot(document, status, 1, modRotate::Turn::Clockwise, {});
        const QImage turned = document.picture(1);
        const QString turnedInfo = document.infoLine(1);
        QCOMPARE(turned.size(), QSize(20, 40));
        QCOMPARE(history.stack().count(), 3);

        // A turn is one step, its information line included.
        history.stack().undo();
        // Comparing cacheKey checks that the very image held before is restored, not a copy that
        // merely looks the same.
        QCOMPARE(document.picture(1).cacheKey(), adjusted.cacheKey());
        QCOMPARE(document.infoLine(1), QStringLiteral("40 x 20 first.png"));
        history.stack().undo();
        QCOMPARE(document.picture(1).cacheKey(), first.cacheKey());
        // The file's bytes come back with the picture they belong to, for a cover file to keep.
        QCOMPARE(document.pictureSource(1), QByteArray("file bytes"));
        history.stack().undo();
        // Undoing the first load leaves the slot as it was before: no picture, and pictureOpened
        // and framed both false.
        QVERIFY(!document.hasPicture(1));
        QVERIFY(!document.pictureOpened(1));
        QVERIFY(!document.framed(1));

        // Three redos replay load, adjust and turn in that order, ending at the turned image.
        for (int i = 0; i < 3; ++i)
            history.stack().redo();
        QCOMPARE(document.picture(1).cacheKey(), turned.cacheKey());
        QCOMPARE(document.infoLine(1), turnedInfo);
        QVERIFY(document.pictureOpened(1));
        QVERIFY(document.framed(1));
        // Undoing and redoing made no steps of its own.
        QCOMPARE(history.stack().count(), 3);
    }

    void slotsKeepTheirOwnSteps()
    {
        CoverDocument document;
        CoverHistory history(document);
        const QImage one = filled(Qt::red);
        const QImage two = filled(Qt::blue);
        // Each slot gets its own load step. The undo that follows must revert only slot 1's later
        // change and leave slot 2's picture alone.
        document.loadPicture(1, one, QString());
        document.loadPicture(2, two, QString());
        document.setPicture(1, filled(Qt::green));
        history.stack().undo();
        QCOMPARE(document.picture(1).cacheKey(), one.cacheKey());
        QCOMPARE(document.picture(2).cacheKey(), two.cacheKey());
    }

    // Showing or hiding information lines is no step, and undoing a later change keeps the line as
    // the setting left it.
    void infoLineAloneIsNoStep()
    {
        CoverDocument document;
        CoverHistory history(document);
        document.loadPicture(1, filled(Qt::red), QStringLiteral("info"));
        // Setting an info line on slot 2, which has no picture, or changing slot 1's line must add
        // no step. The count stays at 1, from the load.
        document.setInfoLine(2, QString());
        document.setInfoLine(1, QStringLiteral("shown again"));
        QCOMPARE(history.stack().count(), 1);
        document.setPicture(1, filled(Qt::blue));
        // Undo restores the red picture but keeps the info line set after the load, not the "info"
        // from loadPicture.
        history.stack().undo();
        QCOMPARE(document.infoLine(1), QStringLiteral("shown again"));
    }

    void textStepsMerge_data()
    {
        QTest::addColumn<int>("edits"); // what the user does, see below
        QTest::addColumn<int>("steps");
        QTest::addColumn<QStringList>("afterOneUndo");
        // Each row gives a case of the switch below, the expected step count (which includes the
        // setTexts that creates the items) and the texts after one undo. Typing one word is 1 + 1
        // = 2 steps, while typing in a second item starts a third step.
        QTest::newRow("typing a word") << 0 << 2 << QStringList{"", "B"};
        QTest::newRow("typing in two items") << 1 << 3 << QStringList{"Title", "B"};
        QTest::newRow("dragging a box") << 2 << 2 << QStringList{"", "B"};
        QTest::newRow("typing, then dragging") << 3 << 3 << QStringList{"Title", "B"};
        QTest::newRow("removing an item") << 4 << 2 << QStringList{"", "B"};
        QTest::newRow("two drags of one box") << 5 << 3 << QStringList{"", "B"};
        QTest::newRow("typing into an item again") << 6 << 3 << QStringList{"Title", "B"};
    }
    void textStepsMerge()
    {
        QFETCH(int, edits);
        QFETCH(int, steps);
        QFETCH(QStringList, afterOneUndo);
        CoverDocument document;
        CoverHistory history(document);
        // Every row's step count includes this first step, which adds two items.
        document.setTexts(1, {item(QString()), item(QStringLiteral("B"))}); // a new item, one step
        switch (edits) {
        case 0:
            typeInto(document, 1, 0, QStringLiteral("Title"));
            break;
        case 1:
            typeInto(document, 1, 0, QStringLiteral("Title"));
            typeInto(document, 1, 1, QStringLiteral("Back"));
            break;
        case 2:
            moveBox(document, 1, 0, 5);
            break;
        case 3:
            typeInto(document, 1, 0, QStringLiteral("Title"));
            moveBox(document, 1, 0, 5);
            break;
        case 4:
            document.setTexts(1, {item(QStringLiteral("B"))});
            break;
        case 5:
            moveBox(document, 1, 0, 5);
            // closeStep ends the current run of merged edits, so the next drag of the same box
            // becomes a step of its own (1 + 1 + 1 = 3).
            history.closeStep();
            moveBox(document, 1, 0, 3);
            break;
        case 6:
            typeInto(document, 1, 0, QStringLiteral("Title"));
            history.closeStep();
            typeInto(document, 1, 0, QStringLiteral("Other"));
            break;
        }
        QCOMPARE(history.stack().count(), steps);
        // Saved so the test can check that redo brings back exactly this state, boxes included.
        const std::vector<TextItem> done = document.texts(1);
        history.stack().undo();
        QStringList texts;
        for (const TextItem& t : document.texts(1))
            texts << t.text;
        QCOMPARE(texts, afterOneUndo);
        // In cases 2 and 4, one undo returns to the first step, where item 0 had never been given
        // a box.
        if (edits == 2 || edits == 4)
            QVERIFY(!document.texts(1)[0].box);
        history.stack().redo();
        QVERIFY(document.texts(1) == done);
        history.stack().undo();
        // Typing again after an undo is a new step; the step undone cannot come back.
        typeInto(document, 1, 0, QStringLiteral("X"));
        QVERIFY(!history.stack().canRedo());
    }

    void resetForgetsEverything()
    {
        CoverDocument document;
        CoverHistory history(document);
        document.setTexts(2, {item(QStringLiteral("kept"))});
        document.loadPicture(2, filled(Qt::red), QString());
        // reset leaves nothing to undo, even though a text step and a picture step came before it.
        history.reset();
        QVERIFY(!history.stack().canUndo());
        // What the document held at the reset is the "before" of the next step.
        document.setTexts(2, {});
        history.stack().undo();
        QCOMPARE(document.texts(2).size(), size_t(1));
        QCOMPARE(document.texts(2)[0].text, QStringLiteral("kept"));
    }

    void oldStepsGo()
    {
        CoverDocument document;
        CoverHistory history(document);
        // Each setPicture here is a separate step, Limit + 5 of them in all. The count must stop
        // at Limit.
        for (int i = 0; i < CoverHistory::Limit + 5; ++i)
            document.setPicture(1, filled(QColor(i, 0, 0)));
        QCOMPARE(history.stack().count(), CoverHistory::Limit);
    }
};

QTEST_GUILESS_MAIN(tst_CoverHistory)
#include "tst_CoverHistory.moc"

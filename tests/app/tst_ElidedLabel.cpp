/*
 * Checks that ElidedLabel keeps its whole text when the label is too narrow for it. cutText() and
 * the hover tooltip give the full text only when it does not fit, and a tooltip set by hand
 * replaces that offer.
 */
#include "Patience.h"
#include "ui/ElidedLabel.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QtTest>

using namespace tessaly;

// The status line and the printer field: a text too long for the label is still there in full.
class tst_ElidedLabel : public QObject {
    Q_OBJECT

private slots:
    void cutTextIsOfferedInFull_data()
    {
        // text is the label text, width is the label width in pixels, and cut says whether that
        // text overflows a label of that width.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("cut");
        const QString error = QStringLiteral("Status: 484 There is no default printer installed.");
        QTest::newRow("fits") << QStringLiteral("Status: Ready.....") << 400 << false;
        QTest::newRow("too long") << error << 120 << true;
        QTest::newRow("long path")
            << QStringLiteral("Settings cannot be saved: /tmp/a/very/deep/folder/that/goes/on/Settings.ini: Is a directory")
            << 241 << true;
        // A null text never overflows, so cutText() stays empty and no tooltip appears.
        QTest::newRow("empty") << QString() << 50 << false;
    }
    void cutTextIsOfferedInFull()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(bool, cut);
        ElidedLabel label(text);
        // Only the width decides whether the text is cut; 19 px is enough height for one line.
        label.setGeometry(0, 0, width, 19);
        label.show();
        // text() returns the full text in every row, cut or not.
        QCOMPARE(label.text(), text);
        QCOMPARE(label.cutText(), cut ? text : QString());

        // A synthetic tooltip request at the label's top-left corner, like the one a hover
        // produces.
        QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), label.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&label, &hover);
        if (cut)
            TRY_COMPARE(QToolTip::text(), text);
        else
            QVERIFY(!QToolTip::isVisible());
        // Hides the tooltip so it does not carry over into the next row or test.
        QToolTip::hideText();
    }

    void ownToolTipWins()
    {
        ElidedLabel label(QStringLiteral("A text far too long to fit into a label this narrow"));
        label.setGeometry(0, 0, 60, 19);
        // A tooltip set by hand replaces the full-text offer, even though this text is clearly cut
        // at 60 px.
        label.setToolTip(QStringLiteral("Printer: PDF"));
        label.show();
        QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), label.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&label, &hover);
        TRY_COMPARE(QToolTip::text(), QStringLiteral("Printer: PDF"));
        QToolTip::hideText();
    }
};

QTEST_MAIN(tst_ElidedLabel)
#include "tst_ElidedLabel.moc"

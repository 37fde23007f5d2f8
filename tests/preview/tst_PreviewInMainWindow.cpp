/*
 * Checks the full main window, class mode, built on a temporary program folder. It checks the
 * shading of the stat and bars strips and the path from the inspect2 button to a preview of slot
 * 2. init builds, loads and shows a new window for each test, and cleanup deletes it before the
 * printer and the folder are released.
 */
#include "ui/PictureButton.h"
#include "ui/PictureDisplay.h"
#include "app/ui/mode.h"
#include "preview/ui/PreviewWindow.h"
#include "print/QtPrinter.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;

class tst_PreviewInMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QtPrinter> m_printer;
    mode* m_window = nullptr;

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_printer = std::make_unique<QtPrinter>();
        ProgramFolder folder(m_dir->path());
        m_window = new mode(folder, *m_printer);
        m_window->load();
        m_window->show();
    }
    void cleanup()
    {
        delete m_window;
        m_printer.reset();
        m_dir.reset();
    }

    void barsRunFromGreyToWhite_data();
    void barsRunFromGreyToWhite();
    void inspectButtonOpensThePreviewOfItsSlot();
};

void tst_PreviewInMainWindow::barsRunFromGreyToWhite_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("colour");
    // stat, 553 x 25, right to left: 555 lines; column x has blend entry 553 - x of 555.
    QTest::newRow("stat, right edge") << "stat" << QPoint(552, 0) << QColor(224, 224, 224);
    // The middle column 276 takes entry 553 - 276 = 277 of 555, so its 239 lies about half way
    // between the grey 224 at the right edge and the white 255 at the left.
    QTest::newRow("stat, middle") << "stat" << QPoint(276, 24) << QColor(239, 239, 239);
    QTest::newRow("stat, left edge") << "stat" << QPoint(0, 24) << QColor(255, 255, 255);
    // bars, 553 x 17, bottom to top: 19 lines; row y has entry 17 - y of 19.
    QTest::newRow("bars, bottom row") << "bars" << QPoint(552, 16) << QColor(226, 226, 226);
    // Row 0 takes entry 17 of 19, near the white end, while row 16 takes entry 1, near the grey.
    QTest::newRow("bars, top row") << "bars" << QPoint(552, 0) << QColor(252, 252, 252);
}

void tst_PreviewInMainWindow::barsRunFromGreyToWhite()
{
    QFETCH(QString, box);
    QFETCH(QPoint, at);
    QFETCH(QColor, colour);
    QWidget* widget = m_window->findChild<QWidget*>(box);
    QVERIFY(widget);
    // grab renders the widget into a pixmap, so the colour is read from what the widget paints and
    // not from the screen.
    QCOMPARE(widget->grab().toImage().pixelColor(at), colour);
}

void tst_PreviewInMainWindow::inspectButtonOpensThePreviewOfItsSlot()
{
    const auto control = [this](const char* name) { return m_window->findChild<QWidget*>(QLatin1String(name)); };
    QWidget* inspect1 = control("inspect1");
    QWidget* inspect2 = control("inspect2");
    // With an empty document both buttons start disabled; loading slot 2 enables only its own
    // button.
    QVERIFY(!inspect1->isEnabled());
    QVERIFY(!inspect2->isEnabled());
    QImage picture(200, 300, QImage::Format_RGB32);
    picture.fill(Qt::magenta);
    m_window->document().loadPicture(2, picture, QString());
    QVERIFY(inspect2->isEnabled());
    QVERIFY(!inspect1->isEnabled());

    QTest::mouseClick(inspect2, Qt::LeftButton);
    InspectX* preview = nullptr;
    // The preview is looked for among the visible top-level windows, and the last match is kept.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<InspectX*>(w); p && p->isVisible())
            preview = p;
    QVERIFY(preview);
    // The preview copies the caption of the label cover2 and shows the slot's picture at twice the
    // size of the Image2 control.
    QCOMPARE(preview->Typetxt->text(), m_window->findChild<QLabel*>(QStringLiteral("cover2"))->text());
    QCOMPARE(preview->Image1->size(), control("Image2")->size() * 2);
    QCOMPARE(preview->Image1->picture(), picture);
}

QTEST_MAIN(tst_PreviewInMainWindow)
#include "tst_PreviewInMainWindow.moc"

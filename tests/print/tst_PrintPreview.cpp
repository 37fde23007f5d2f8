#include "ModalHelper.h"
#include "ModeControls.h"
#include "PageRaster.h"
#include "Patience.h"
#include "ShownSheet.h"
#include "TestSupport.h"
#include "base/ShippedData.h"
#include "app/ui/mode.h"
#include "print/QtPrinter.h"
#include "print/ui/PrintPreview.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;

namespace {

constexpr int Dpi = 100;
constexpr double CmPerInch = 2.54;
const QColor Front = Qt::red;
const QColor Back = Qt::blue;

QImage solid(QColor colour)
{
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QRectF edges(double left, double top, double right, double bottom)
{
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// The one sheet the preview shows, at Dpi.
QImage shownSheet(const PrintPreview& preview)
{
    return test::shownSheet(*preview.PreviewPage, preview.printer(), Dpi);
}

// The sheet's paper on screen, in screen pixels.
QRectF paperOnScreen(const PrintPreview& preview)
{
    const auto* view = preview.PreviewPage->findChild<QGraphicsView*>();
    const QPrinter& printer = preview.printer();
    const QSizeF paper = printer.pageLayout().fullRectPixels(printer.resolution()).size();
    QGraphicsItem* sheet = view->scene()->items().constFirst();
    return view->mapFromScene(QRectF(sheet->scenePos(), paper)).boundingRect();
}

// cups-pdf turns a landscape sheet anticlockwise onto portrait paper.
QRectF onPortraitPaper(const QRectF& r, bool landscape)
{
    const double width = 29.7;
    return landscape ? edges(r.top(), width - r.right(), r.bottom(), width - r.left()) : r;
}

} // namespace

class tst_PrintPreview : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QtPrinter> m_printer;
    mode* m_window = nullptr;

    void pick(const QString& entry)
    {
        auto* types = test::ModeControls(*m_window).CoverType;
        const int index = types->findText(entry);
        QVERIFY2(index >= 0, qPrintable(entry));
        types->setCurrentIndex(index);
        emit types->activated(index);
    }
    PrintPreview* preview() const { return m_window->findChild<PrintPreview*>(); }
    QString settingsText() const
    {
        QFile file(m_dir->filePath(QStringLiteral("Settings.ini")));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QFile::copy(ShippedData::path(QStringLiteral("Language.dll")), m_dir->filePath(QStringLiteral("Language.dll")));
        m_printer = std::make_unique<QtPrinter>();
        m_window = new mode(ProgramFolder(m_dir->path()), *m_printer);
        m_window->load();
        m_window->show();
    }
    void cleanup()
    {
        delete m_window;
        m_window = nullptr;
        m_printer.reset();
        m_dir.reset();
    }

    // The sheet in the preview is the sheet that comes out of the printer: the pictures and the
    // sleeve's flaps, measured on both, stand at the same place on the paper, the pictures at the
    // catalogue's place counted from the printable area's corner. Print in the preview prints it
    // through PrintBoth's path, and only then is anything counted.
    void shownSheetIsPrintedSheet_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("landscape");
        // What shows of each picture, in the catalogue's centimetres (sheet corner, 0.4 cm margin).
        QTest::addColumn<QRectF>("front");
        QTest::addColumn<QRectF>("back");
        QTest::newRow("paper sleeve, back panel over the front's edge")
            << "HM Paper/Card Sleeve" << true << edges(2.8, 4.5, 15.0, 16.6) << edges(15.0, 4.5, 27.3, 16.6);
        QTest::newRow("CD case, portrait")
            << "CD Jewel Case Front/Back" << false << edges(4.6, 2.1, 16.7, 14.2) << edges(3.1, 15.5, 18.2, 27.3);
    }
    void shownSheetIsPrintedSheet()
    {
        TESSALY_REQUIRE_CUPS();
        QFETCH(QString, type);
        QFETCH(bool, landscape);
        QFETCH(QRectF, front);
        QFETCH(QRectF, back);
        const QString docName = QStringLiteral("tstPrintPreview_%1_%2")
                                    .arg(QCoreApplication::applicationPid())
                                    .arg(landscape ? QStringLiteral("sleeve") : QStringLiteral("cd"));
        m_printer->qprinter().setDocName(docName);
        pick(type);
        m_window->document().setPicture(1, solid(Front));
        m_window->document().setPicture(2, solid(Back));
        const test::ModeControls ui(*m_window);
        const QString statusBefore = ui.status->text();
        const QString counterBefore = ui.coversprinted->text();

        QTest::mouseClick(m_window->findChild<QWidget*>(QStringLiteral("PrintPreviewButton")), Qt::LeftButton);
        PrintPreview* window = preview();
        QVERIFY(window && window->isVisible());
        QVERIFY(!window->PreviewMessage->isVisible());
        QCOMPARE(window->PreviewPage->pageCount(), 1);
        const QImage shown = shownSheet(*window);
        QVERIFY(!shown.isNull());
        const QSizeF sheet = test::pageSizeCm(shown, Dpi);
        QVERIFY(qAbs(sheet.width() - (landscape ? 29.7 : 21.0)) < 0.05);
        QVERIFY(qAbs(sheet.height() - (landscape ? 21.0 : 29.7)) < 0.05);
        const QPointF corner = window->printer().pageRect(QPrinter::Millimeter).topLeft() / 10.0;
        const QPointF shift = corner - QPointF(0.4, 0.4);
        const QRectF shownFront = test::boxCm(shown, Dpi, test::near(Front));
        const QRectF shownBack = test::boxCm(shown, Dpi, test::near(Back));
        TESSALY_COMPARE_BOX(shownFront, front.translated(shift));
        TESSALY_COMPARE_BOX(shownBack, back.translated(shift));
        // The title line in the printable area's corner.
        QVERIFY(!test::boxCm(shown, Dpi, test::dark, QRectF(corner, QSizeF(6, 0.8))).isEmpty());
        // Below the title, what is dark is pictures and, on the sleeve, the flaps around them.
        const QRectF belowTitle = edges(0, 2.0, sheet.width(), sheet.height());
        const QRectF shownDark = test::boxCm(shown, Dpi, test::dark, belowTitle);
        const QRectF panels = shownFront.united(shownBack);
        if (landscape)
            QVERIFY(shownDark.left() < panels.left() - 1.4 && shownDark.right() > panels.right() + 1.4
                    && shownDark.bottom() > panels.bottom() + 1.4);
        else
            TESSALY_COMPARE_BOX(shownDark, panels);

        // Previewing counted nothing and changed no button or line of the main window.
        QVERIFY(!settingsText().contains(QStringLiteral("PrintedToDate")));
        QCOMPARE(ui.coversprinted->text(), counterBefore);
        QCOMPARE(ui.status->text(), statusBefore);
        QVERIFY(ui.PrintBoth->isEnabled());

        QTest::mouseClick(window->PreviewPrint, Qt::LeftButton);
        QVERIFY(!window->isVisible());
        QCOMPARE(ui.status->text(), QStringLiteral("Status: Send Complete..."));
        QVERIFY(settingsText().contains(QStringLiteral("PrintedToDate=2")));
        QVERIFY(ui.PrintBoth->isEnabled());

        const QString output = test::waitForCupsOutput(docName);
        QVERIFY2(!output.isEmpty(), "cups-pdf wrote no file");
        QCOMPARE(test::pdfPageCount(output), 1);
        const QImage printed = test::rasterisePdf(output, Dpi);
        QVERIFY(!printed.isNull());
        TESSALY_COMPARE_BOX(test::boxCm(printed, Dpi, test::near(Front)), onPortraitPaper(shownFront, landscape));
        TESSALY_COMPARE_BOX(test::boxCm(printed, Dpi, test::near(Back)), onPortraitPaper(shownBack, landscape));
        TESSALY_COMPARE_BOX(test::boxCm(printed, Dpi, test::dark, onPortraitPaper(belowTitle, landscape)),
                            onPortraitPaper(shownDark, landscape));
        QFile::remove(output); // kept only when a check failed
    }

    // An open preview follows the cover's text as it is typed: the title shows on the DVD's front
    // panel, right of its spine at 14.85 cm from the sheet's corner.
    void followsTextAsTyped()
    {
        TESSALY_REQUIRE_CUPS();
        pick(QStringLiteral("DVD Normal {0005}"));
        m_window->document().setPicture(1, solid(Qt::white));
        m_window->document().setPicture(2, solid(Qt::white));
        QTest::mouseClick(m_window->findChild<QWidget*>(QStringLiteral("PrintPreviewButton")), Qt::LeftButton);
        PrintPreview* window = preview();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->PreviewPage->pageCount(), 1);
        const QPointF corner = window->printer().pageRect(QPrinter::Millimeter).topLeft() / 10.0;
        const QPointF shift = corner - QPointF(0.4, 0.4);
        const QRectF slot = edges(0.4, 1.0, 27.9, 19.3).translated(shift);
        QVERIFY(test::boxCm(shownSheet(*window), Dpi, test::dark, slot).isEmpty());
        TextItem title;
        title.text = QStringLiteral("HOLIDAY");
        title.face = 2;
        m_window->document().setTexts(1, {title});
        QRectF text;
        TRY_VERIFY(!(text = test::boxCm(shownSheet(*window), Dpi, test::dark, slot)).isEmpty());
        QVERIFY2(text.left() > 14.85 + shift.x(), qPrintable(QString::number(text.left())));
    }

    // Actual size puts a centimetre of paper on a centimetre of screen; fit-to-window shows the whole
    // sheet as large as the window allows, also after the window changes size; zoom in and out
    // scale from where the view stands.
    void zoomModes()
    {
        TESSALY_REQUIRE_CUPS();
        pick(QStringLiteral("CD Jewel Case Front/Back"));
        m_window->document().setPicture(1, solid(Front));
        m_window->document().setPicture(2, solid(Back));
        m_window->findChild<QAction*>(QStringLiteral("PrintPreview"))->trigger();
        PrintPreview* window = preview();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window, test::Patience));
        const auto* view = window->PreviewPage->findChild<QGraphicsView*>();
        const double dpi = window->screen()->physicalDotsPerInch();
        const QPrinter& printer = window->printer();
        const double paperPixels = printer.pageLayout().fullRectPixels(printer.resolution()).width();
        const auto widthCm = [&] { return paperPixels * view->transform().m11() / dpi * CmPerInch; };
        const auto fits = [&] {
            const QRectF paper = paperOnScreen(*window);
            const QRect viewport = view->viewport()->rect();
            // Whole, and filling the window's height (a portrait sheet in a taller-than-wide window)
            // but for the frame around the sheet.
            return QRectF(viewport).adjusted(-1, -1, 1, 1).contains(paper) && paper.height() > 0.85 * viewport.height();
        };

        TRY_VERIFY(fits());
        QTest::mouseClick(window->ActualSize, Qt::LeftButton);
        QVERIFY2(qAbs(widthCm() - 21.0) < 0.05, qPrintable(QString::number(widthCm())));
        QCOMPARE(window->ZoomLevel->text(), QStringLiteral("100 %"));

        QTest::mouseClick(window->ZoomIn, Qt::LeftButton);
        const double larger = widthCm();
        QVERIFY(larger > 21.5);
        QVERIFY(window->zoomPercent() > 101);
        QCOMPARE(window->ZoomLevel->text(), QStringLiteral("%1 %").arg(qRound(window->zoomPercent())));
        QTest::mouseClick(window->ZoomOut, Qt::LeftButton);
        QTest::mouseClick(window->ZoomOut, Qt::LeftButton);
        QVERIFY(widthCm() < 20.5);
        QVERIFY(window->zoomPercent() < 99);

        QTest::mouseClick(window->FitToWindow, Qt::LeftButton);
        QVERIFY(fits());
        window->resize(window->width() + 150, window->height() + 300);
        TRY_VERIFY(fits());
        QCOMPARE(window->ZoomLevel->text(), QStringLiteral("%1 %").arg(qRound(window->zoomPercent())));
    }

    // A sheet that cannot be made (slot 2 is empty, so PrintBoth would fail the same way) is not
    // offered for printing and says why; once the picture arrives the open preview shows it.
    void sheetThatCannotBeMadeIsNotOffered()
    {
        TESSALY_REQUIRE_CUPS();
        pick(QStringLiteral("CD Jewel Case Front/Back"));
        m_window->document().setPicture(1, solid(Front));
        m_window->findChild<QAction*>(QStringLiteral("PrintPreview"))->trigger();
        PrintPreview* window = preview();
        QVERIFY(window);
        QVERIFY(window->PreviewMessage->isVisible());
        QCOMPARE(window->PreviewMessage->text(), QStringLiteral("This Sheet Cannot Be Printed: Slot 2 has no picture 481"));
        QVERIFY(!window->PreviewPrint->isEnabled());
        QVERIFY(window->ZoomLevel->text().isEmpty());

        m_window->document().setPicture(2, solid(Back));
        QVERIFY(!window->PreviewMessage->isVisible());
        QVERIFY(window->PreviewPrint->isEnabled());
        const QImage shown = shownSheet(*window);
        QVERIFY(!test::boxCm(shown, Dpi, test::near(Back)).isEmpty());
        QVERIFY(!settingsText().contains(QStringLiteral("PrintedToDate")));
    }

    // Whatever the cover type puts where, the button stays on top of PrintBoth and covers no
    // other control, the slot buttons of both filled slots included.
    void buttonKeepsToPrintBoth()
    {
        const test::ModeControls ui(*m_window);
        QWidget* button = m_window->findChild<QWidget*>(QStringLiteral("PrintPreviewButton"));
        QVERIFY(button->isVisible());
        for (int i = 0; i < ui.CoverType->count(); ++i) {
            const QString type = ui.CoverType->itemText(i);
            pick(type);
            m_window->document().setPicture(1, solid(Front));
            m_window->document().setPicture(2, solid(Back));
            const QRect at = button->geometry();
            QVERIFY2(qAbs(at.center().x() - ui.PrintBoth->geometry().center().x()) <= 1, qPrintable(type));
            QVERIFY2(at.bottom() < ui.PrintBoth->geometry().top(), qPrintable(type));
            for (QObject* child : button->parentWidget()->children()) {
                auto* other = qobject_cast<QWidget*>(child);
                // The line between the slots runs behind PrintBoth and this button alike.
                if (other && other != button && other->isVisible() && other != ui.divider)
                    QVERIFY2(!other->geometry().intersects(at),
                             qPrintable(type + QStringLiteral(": covers ") + other->objectName()));
            }
            QVERIFY2(button->parentWidget()->rect().contains(at), qPrintable(type));
        }
    }

    // The entry and the button open one window; the window's texts follow the language.
    void oneWindowInTheChosenLanguage()
    {
        TESSALY_REQUIRE_CUPS();
        QAction* entry = m_window->findChild<QAction*>(QStringLiteral("PrintPreview"));
        QVERIFY(entry->isEnabled());
        entry->trigger();
        QTest::mouseClick(m_window->findChild<QWidget*>(QStringLiteral("PrintPreviewButton")), Qt::LeftButton);
        QCOMPARE(m_window->findChildren<PrintPreview*>().size(), 1);
        QCOMPARE(preview()->windowTitle(), QStringLiteral("Print Preview"));
        QWidget* button = m_window->findChild<QWidget*>(QStringLiteral("PrintPreviewButton"));
        QCOMPARE(button->toolTip(), QStringLiteral("Print Preview"));
        QCOMPARE(preview()->ActualSize->text(), QStringLiteral("Actual Size"));
        preview()->PreviewClose->click();
        TRY_VERIFY(!preview());

        m_window->findChild<QAction*>(QStringLiteral("German"))->trigger();
        entry->trigger();
        QVERIFY(preview());
        QCOMPARE(preview()->windowTitle(), QStringLiteral("Druckvorschau"));
        QCOMPARE(button->toolTip(), QStringLiteral("Druckvorschau"));
        QCOMPARE(preview()->ActualSize->text(), QStringLiteral("Originalgröße"));
        QCOMPARE(preview()->PreviewPrint->text(), QStringLiteral("Druck"));
    }
};

QTEST_MAIN(tst_PrintPreview)
#include "tst_PrintPreview.moc"

#include "ModalHelper.h"
#include "ModeControls.h"
#include "ModeSession.h"
#include "PageRaster.h"
#include "document/CoverDocument.h"
#include "app/ui/mode.h"
#include "print/QtPrinter.h"

#include <QDialog>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;

namespace {

constexpr int Dpi = 100;

QImage solid(QColor colour)
{
    QImage image(600, 400, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

const char* const Choices[] = {"ExportSlot1", "ExportSlot2", "ExportBoth", "ExportPerSlot"};

} // namespace

// "Export PDF…" from the main window: the question, its preselection, and the PDF each answer writes.
class tst_ExportPdf : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ModeSession> m_session;
    QTemporaryDir* m_dir = nullptr;
    mode* m_window = nullptr;

    mode& open(const QString& cover, bool picture1, bool picture2)
    {
        m_session = std::make_unique<test::ModeSession>();
        m_dir = &m_session->dir;
        m_window = m_session->window.get();
        auto* types = test::ModeControls(*m_window).CoverType;
        const int index = types->findText(cover);
        if (index < 0)
            qFatal("no cover type %s", qPrintable(cover));
        types->setCurrentIndex(index);
        emit types->activated(index);
        if (picture1)
            m_window->document().setPicture(1, solid(Qt::red));
        if (picture2)
            m_window->document().setPicture(2, solid(Qt::blue));
        return *m_window;
    }

    // Triggers the export; `answer` sees the question and says which choice to take, empty to cancel.
    // The file name is given when a choice is taken.
    void exportAnswering(const QString& target, const std::function<QString(QDialog*)>& answer)
    {
        test::answerNextModal([target, answer](QWidget* modal) {
            auto* dialog = qobject_cast<QDialog*>(modal);
            QVERIFY(dialog && dialog->objectName() == QStringLiteral("ExportPdfDialog"));
            const QString choice = answer(dialog);
            if (choice.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->findChild<QRadioButton*>(choice)->click();
            test::chooseFileInNextDialog(target);
            dialog->accept();
        });
        m_window->findChild<QAction*>(QStringLiteral("ExportPdf"))->trigger();
    }

private slots:
    void cleanup() { m_session.reset(); }

    // What the question starts with, and which choices it offers, from the case and the slots filled.
    void question_data()
    {
        QTest::addColumn<QString>("cover");
        QTest::addColumn<bool>("picture1");
        QTest::addColumn<bool>("picture2");
        QTest::addColumn<QString>("preselected");
        QTest::addColumn<QStringList>("offered");
        const QStringList all{"ExportSlot1", "ExportSlot2", "ExportBoth", "ExportPerSlot"};
        QTest::newRow("Blu-ray: inlay over the cover") << "Blu-Ray Amaray" << true << true << "ExportPerSlot" << all;
        QTest::newRow("DVD") << "DVD Amaray (0058-0062)" << true << true << "ExportPerSlot" << all;
        QTest::newRow("HD DVD") << "HD DVD Case (Amaray)(High Definition)" << true << true << "ExportPerSlot" << all;
        QTest::newRow("CD side by side") << "CD Jewel Case Front x2" << true << true << "ExportBoth" << all;
        QTest::newRow("DVD with the inlay only") << "DVD Normal {0005}" << false << true << "ExportSlot2"
                                                 << QStringList{"ExportSlot2"};
        QTest::newRow("CD with the front only") << "CD Jewel Case Front/Back" << true << false << "ExportSlot1"
                                                << QStringList{"ExportSlot1"};
    }
    void question()
    {
        QFETCH(QString, cover);
        QFETCH(bool, picture1);
        QFETCH(bool, picture2);
        QFETCH(QString, preselected);
        QFETCH(QStringList, offered);
        open(cover, picture1, picture2);
        const QString before = m_window->statusLine().text();
        QString checked;
        QStringList enabled;
        exportAnswering(m_dir->filePath(QStringLiteral("unused.pdf")), [&](QDialog* dialog) {
            for (const char* name : Choices) {
                const auto* choice = dialog->findChild<QRadioButton*>(QLatin1String(name));
                if (!choice)
                    continue;
                if (choice->isChecked())
                    checked += QLatin1String(name);
                if (choice->isEnabled())
                    enabled << QLatin1String(name);
            }
            return QString();
        });
        QCOMPARE(checked, preselected);
        QCOMPARE(enabled, offered);
        // Cancelled: nothing written, nothing said.
        QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("unused.pdf"))));
        QCOMPARE(m_window->statusLine().text(), before);
    }

    // Each answer writes its pages: red is slot 1, blue slot 2, measured where the catalogue puts them
    // on the DVD case's landscape sheet (the cover runs off the sheet's right edge).
    void answers_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QList<QRectF>>("red"); // per page; an empty rectangle where red must not show
        QTest::addColumn<QList<QRectF>>("blue");
        const QRectF cover(QPointF(0.4, 1.0), QPointF(27.9, 19.3));
        const QRectF inlay(QPointF(4.1, 3.1), QPointF(16.4, 21.0));
        // On a page of its own the inlay, which runs off the landscape sheet, is whole on a portrait one.
        const QRectF inlayAlone(QPointF(4.1, 3.1), QPointF(16.4, 21.5));
        // On one sheet the inlay hides the middle of the cover; the box around red spans it all.
        QTest::newRow("one page per slot") << "ExportPerSlot" << QList<QRectF>{cover, {}}
                                           << QList<QRectF>{{}, inlayAlone};
        QTest::newRow("both on one sheet") << "ExportBoth" << QList<QRectF>{cover} << QList<QRectF>{inlay};
        QTest::newRow("slot 1") << "ExportSlot1" << QList<QRectF>{cover} << QList<QRectF>{{}};
        QTest::newRow("slot 2") << "ExportSlot2" << QList<QRectF>{{}} << QList<QRectF>{inlayAlone};
    }
    void answers()
    {
        QFETCH(QString, choice);
        QFETCH(QList<QRectF>, red);
        QFETCH(QList<QRectF>, blue);
        open(QStringLiteral("DVD Normal {0005}"), true, true);
        const QString file = m_dir->filePath(QStringLiteral("out.pdf"));
        exportAnswering(file, [&choice](QDialog*) { return choice; });
        QCOMPARE(m_window->statusLine().text(), QStringLiteral("Status: Export Complete..."));
        QCOMPARE(test::pdfPageCount(file), red.size());
        for (int page = 0; page < red.size(); ++page) {
            const QImage sheet = test::rasterisePdf(file, Dpi, page + 1);
            QVERIFY(!sheet.isNull());
            const QRectF redBox = test::boxCm(sheet, Dpi, test::near(Qt::red));
            const QRectF blueBox = test::boxCm(sheet, Dpi, test::near(Qt::blue));
            if (red.at(page).isEmpty())
                QVERIFY(redBox.isEmpty());
            else
                TESSALY_COMPARE_BOX(redBox, red.at(page));
            if (blue.at(page).isEmpty())
                QVERIFY(blueBox.isEmpty());
            else
                TESSALY_COMPARE_BOX(blueBox, blue.at(page));
        }
    }

    // The paper sleeve is one piece: no question, one page with both panels.
    void sleeveExportsWhole()
    {
        open(QStringLiteral("HM Paper/Card Sleeve"), true, true);
        const QString file = m_dir->filePath(QStringLiteral("sleeve.pdf"));
        test::chooseFileInNextDialog(file);
        m_window->findChild<QAction*>(QStringLiteral("ExportPdf"))->trigger();
        QCOMPARE(m_window->statusLine().text(), QStringLiteral("Status: Export Complete..."));
        QCOMPARE(test::pdfPageCount(file), 1);
        const QImage sheet = test::rasterisePdf(file, Dpi);
        QVERIFY(!test::boxCm(sheet, Dpi, test::near(Qt::red)).isEmpty());
        QVERIFY(!test::boxCm(sheet, Dpi, test::near(Qt::blue)).isEmpty());
    }
};

QTEST_MAIN(tst_ExportPdf)
#include "tst_ExportPdf.moc"

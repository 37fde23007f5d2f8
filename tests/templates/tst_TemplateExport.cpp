/*
 * Runs the program as a separate process, which prints a sample or hand-made template over a
 * catalogue cover type into a PDF, with solid red and blue pictures in the two slots. The page is
 * rasterised at 150 dpi to measure the sheet and each coloured box in centimetres, and pdfimages
 * reports the resolution at which a large photo was embedded. Broken templates must make the run
 * exit with code 1, report the error on stderr and write no PDF. initTestCase creates the pictures
 * and a home folder with its settings file once, and every test shares them.
 */
#include "PageRaster.h"
#include "ProgramRun.h"
#include "TestSupport.h"
#include "base/ShippedData.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;

namespace {

QString sample(const QString& name)
{
    return ShippedData::path(QStringLiteral("Templates/") + name);
}

} // namespace

// The sample templates print their covers at the published sizes of the cases they are made for.
class tst_TemplateExport : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_red;
    QString m_blue;

private slots:
    void initTestCase()
    {
        // Solid 1000-pixel pictures, so each printed cover can be found by its colour alone.
        m_red = m_dir.filePath(QStringLiteral("red.png"));
        m_blue = m_dir.filePath(QStringLiteral("blue.png"));
        QImage red(1000, 1000, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(m_red));
        QImage blue(1000, 1000, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        QVERIFY(blue.save(m_blue));
        // No frame around the pictures: the measure is the picture's own edge.
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("home"))));
        QFile settings(m_dir.filePath(QStringLiteral("home/Settings.ini")));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[SETTINGS]\nBoxAroundCover=0\n");
    }

    void samplesPrintAtTrueSize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSizeF>("sheet");
        QTest::addColumn<QRectF>("redCm");
        QTest::addColumn<QRectF>("blueCm"); // empty for a one-cover template, printed alone
        // Slimline jewel case: the folded insert's two 12 cm panels side by side, on a landscape sheet
        // although the cover type below it is a portrait one.
        QTest::newRow("slimline insert") << "CD Slimline Case Insert.tsy" << QSizeF(29.7, 21.0)
                                         << QRectF(2.9, 4.5, 24.0, 12.0) << QRectF();
        // Audio cassette J-card: 4 × 4 inches flat, two to a portrait sheet.
        QTest::newRow("cassette J-cards") << "Audio Cassette J-Card.tsy" << QSizeF(21.0, 29.7)
                                          << QRectF(5.4, 2.0, 10.2, 10.2) << QRectF(5.4, 14.5, 10.2, 10.2);
        // Card sleeve: 125 mm square, front and back.
        QTest::newRow("card sleeve") << "CD Card Sleeve.tsy" << QSizeF(21.0, 29.7) << QRectF(4.3, 1.5, 12.5, 12.5)
                                     << QRectF(4.3, 15.0, 12.5, 12.5);
    }
    void samplesPrintAtTrueSize()
    {
        QFETCH(QString, name);
        QFETCH(QSizeF, sheet);
        QFETCH(QRectF, redCm);
        QFETCH(QRectF, blueCm);
        const QString pdf = m_dir.filePath(QStringLiteral("out.pdf"));
        // The cover type is the same jewel case for all rows; the template decides sheet and
        // positions.
        QStringList args{"--home", m_dir.filePath(QStringLiteral("home")), "--cover", "CD Jewel Case Front/Back",
                         "--template", sample(name), "--slot1", m_red, "--slot2", m_blue, "--pdf", pdf};
        // One-cover templates print slot 1 alone, so no blue may appear.
        if (blueCm.isEmpty())
            args << QStringLiteral("--only") << QStringLiteral("1");
        const test::ProgramRun r = test::runProgram(args);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        const QImage page = test::rasterisePdf(pdf, 150);
        QVERIFY(!page.isNull());
        const QSizeF size = test::pageSizeCm(page, 150);
        // The sheet must match within 0.1 cm in each direction.
        QVERIFY2(qAbs(size.width() - sheet.width()) < 0.1 && qAbs(size.height() - sheet.height()) < 0.1,
                 qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
        TESSALY_COMPARE_BOX(test::boxCm(page, 150, test::near(Qt::red)), redCm);
        const QRectF blue = test::boxCm(page, 150, test::near(Qt::blue));
        if (blueCm.isEmpty())
            QVERIFY(blue.isEmpty());
        else
            TESSALY_COMPARE_BOX(blue, blueCm);
    }

    // A large photograph is only printed, so it is decoded at its printed size: the template's size,
    // not that of the cover type beneath it (24 x 12 cm here, against the jewel case's 12.1 cm square).
    void largePictureDecodedAtTheTemplatesSize()
    {
        const QString photo = m_dir.filePath(QStringLiteral("photo.jpg"));
        // Large enough that decoding at full size would exceed the 300 dpi printed size.
        QImage large(4000, 2400, QImage::Format_RGB32);
        large.fill(Qt::darkGreen);
        QVERIFY(large.save(photo, "JPEG"));
        const QString pdf = m_dir.filePath(QStringLiteral("large.pdf"));
        const test::ProgramRun r = test::runProgram({"--home", m_dir.filePath(QStringLiteral("home")), "--cover",
                                                     "CD Jewel Case Front/Back", "--template",
                                                     sample("CD Slimline Case Insert.tsy"), "--slot1", photo,
                                                     "--only", "1", "--pdf", pdf});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QProcess list;
        // The output of pdfimages -list has two header lines, then one row per image, whose fourth
        // and fifth fields are the width and height in pixels.
        list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        QVERIFY(list.waitForFinished(30000));
        const QStringList lines = QString::fromUtf8(list.readAllStandardOutput()).split(QLatin1Char('\n'));
        QVERIFY(lines.size() > 2);
        const QStringList image = lines.at(2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QVERIFY(image.size() > 4);
        // 300 dpi, the PDF's normal quality.
        QCOMPARE(image.at(3).toInt(), qRound(24.0 / 2.54 * 300));
        QCOMPARE(image.at(4).toInt(), qRound(12.0 / 2.54 * 300));
    }

    void brokenTemplateFailsTheJob_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("slot 1 value missing") << QByteArray("[POS]\nX1=1\nY1=1\nW1=5\n");
        QTest::newRow("slot 2 value missing") << QByteArray("[POS]\nX1=1\nY1=1\nW1=5\nH1=5\nX2=1\n[DETAILS]\nCOVERS=2\n");
        // The explicit length 11 keeps the bytes after the embedded zeros, which the plain
        // char-pointer constructor would cut off.
        QTest::newRow("not text") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11);
    }
    void brokenTemplateFailsTheJob()
    {
        QFETCH(QByteArray, content);
        const QString file = m_dir.filePath(QStringLiteral("broken.tsy"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        const QString pdf = m_dir.filePath(QStringLiteral("never.pdf"));
        const test::ProgramRun r = test::runProgram({"--home", m_dir.filePath(QStringLiteral("home")), "--cover", "DVD Normal {0005}",
                                  "--template", file, "--slot1", m_red, "--slot2", m_blue, "--pdf", pdf});
        // Each broken file must fail with code 1, report Corrupt on stderr and leave no PDF
        // behind.
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("This Template Appears to be Corrupt")), qPrintable(r.err));
        QVERIFY(!QFile::exists(pdf));
    }

    void valueThatIsNoNumberFailsAtPrinting()
    {
        const QString file = m_dir.filePath(QStringLiteral("words.tsy"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A non-numeric X1 loads without complaint, as tst_TemplateController shows, and fails
        // only when the page is laid out for printing.
        f.write("[POS]\nX1=left\nY1=1\nW1=5\nH1=5\n");
        f.close();
        const test::ProgramRun r = test::runProgram({"--home", m_dir.filePath(QStringLiteral("home")), "--cover", "DVD Normal {0005}",
                                  "--template", file, "--slot1", m_red, "--only", "1", "--pdf",
                                  m_dir.filePath(QStringLiteral("words.pdf"))});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("13 Type mismatch")), qPrintable(r.err));
    }
};

QTEST_GUILESS_MAIN(tst_TemplateExport)
#include "tst_TemplateExport.moc"

#include "FileBytes.h"
#include "TestSupport.h"
#include "app/StartPictures.h"
#include "app/ui/mode.h"
#include "coverfile/CoverFile.h"
#include "imaging/PictureFile.h"
#include "print/QtPrinter.h"

#include <QMimeDatabase>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;

// Pictures named when the program starts reach the slots of the window the program opens.
class tst_StartPictures : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_previousFolder;

    QString path(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase()
    {
        QImage red(40, 30, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(path(QStringLiteral("red.jpg")), "JPEG"));
        QImage blue(20, 50, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        QVERIFY(blue.save(path(QStringLiteral("blue.png")), "PNG"));
        QVERIFY(test::writeBytes(path(QStringLiteral("damaged.bmp")), "BM not really a bitmap"));
        // Relative names mean the folder the program was started from.
        m_previousFolder = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir.path()));
    }
    void cleanupTestCase() { QDir::setCurrent(m_previousFolder); }

    void slotsAndStatus_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QSize>("slot1"); // invalid: the slot stays empty
        QTest::addColumn<QSize>("slot2");
        QTest::addColumn<QString>("status"); // empty: the status of a window without pictures
        const QString missing = m_dir.filePath(QStringLiteral("missing.jpg"));
        const QString damaged = m_dir.filePath(QStringLiteral("damaged.bmp"));
        QTest::newRow("none") << QStringList{} << QSize() << QSize() << QString();
        QTest::newRow("one for slot 1") << QStringList{"red.jpg"} << QSize(40, 30) << QSize() << "Status: Ready.....";
        QTest::newRow("two") << QStringList{path("red.jpg"), path("blue.png")} << QSize(40, 30) << QSize(20, 50)
                             << "Status: Ready.....";
        QTest::newRow("missing first: the second still loads, the error stays")
            << QStringList{missing, "blue.png"} << QSize() << QSize(20, 50)
            << "Status: Error! 53 File not found: " + missing;
        QTest::newRow("damaged second") << QStringList{"red.jpg", "damaged.bmp"} << QSize(40, 30) << QSize()
                                        << "Status: Error! 481 Invalid picture: " + damaged;
        QTest::newRow("both fail: the first error shows")
            << QStringList{"damaged.bmp", "missing.jpg"} << QSize() << QSize()
            << "Status: Error! 481 Invalid picture: " + damaged;
        QTest::newRow("a third is left out") << QStringList{"red.jpg", "blue.png", "red.jpg"} << QSize(40, 30)
                                             << QSize(20, 50) << "Status: Two Slots Only, Not Opened: red.jpg";
    }
    void slotsAndStatus()
    {
        QFETCH(QStringList, files);
        QFETCH(QSize, slot1);
        QFETCH(QSize, slot2);
        QFETCH(QString, status);
        QTemporaryDir home;
        QtPrinter printer;
        ProgramFolder folder(home.path());
        // A frame drawn into the picture would not change its size; it is switched off to keep
        // the comparison of sizes plain all the same.
        QFile settings(folder.settingsFile());
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[SETTINGS]\r\nBoxAroundCover=0\r\n");
        settings.close();
        mode window(folder, printer);
        window.load();
        const QString before = window.statusLine().text();
        StartPictures::open(window.document(), window.statusLine(), window.context().settings, files);

        QCOMPARE(window.document().picture(1).size(), slot1.isValid() ? slot1 : QSize(0, 0));
        QCOMPARE(window.document().picture(2).size(), slot2.isValid() ? slot2 : QSize(0, 0));
        QCOMPARE(window.document().pictureOpened(1), slot1.isValid());
        QCOMPARE(window.document().pictureOpened(2), slot2.isValid());
        if (slot1.isValid())
            QVERIFY(!window.document().infoLine(1).isEmpty());
        QCOMPARE(window.statusLine().text(), status.isEmpty() ? before : status);
    }

    // "Open With" offers the program for the types its menu entry names: each must be one it opens,
    // a picture or a cover file (whose type comes with the program; tests/install/validate.sh checks it).
    void menuEntryNamesReadableTypes()
    {
        QFile entry(test::fixture(QStringLiteral("../../data/desktop/example.tessaly.Tessaly.desktop")));
        QVERIFY(entry.open(QIODevice::ReadOnly | QIODevice::Text));
        QStringList types;
        for (const QByteArray& line : entry.readAll().split('\n')) {
            if (line.startsWith("MimeType="))
                types = QString::fromLatin1(line.mid(9)).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        }
        QVERIFY(types.contains(QStringLiteral("image/jpeg")));
        QVERIFY(types.removeAll(CoverFile::MimeType) == 1);
        const QMimeDatabase mimes;
        for (const QString& name : types) {
            const QMimeType type = mimes.mimeTypeForName(name);
            QVERIFY2(type.isValid(), qPrintable(name));
            const QStringList suffixes = type.suffixes();
            QVERIFY2(std::any_of(suffixes.begin(), suffixes.end(),
                                 [](const QString& suffix) { return PictureFile::isReadableName(QStringLiteral("a.") + suffix); }),
                     qPrintable(name + QStringLiteral(" is not a type the program opens")));
        }
    }

    // The real program takes the files after its options and opens its window even when they do not
    // load; only a batch job refuses them.
    void programOpensItsWindowAllTheSame()
    {
        QTemporaryDir home;
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(env);
        const QString folder = home.filePath(QStringLiteral("created at start"));
        program.start(test::programBinary(),
                      {QStringLiteral("--home"), folder, path(QStringLiteral("missing.jpg")),
                       path(QStringLiteral("damaged.bmp"))});
        QVERIFY(program.waitForStarted());
        QVERIFY2(!program.waitForFinished(4000), program.readAllStandardError().constData());
        // The folder is made only on the way to the window.
        QVERIFY(QFileInfo(folder).isDir());
        program.kill();
        program.waitForFinished();
    }
};

QTEST_MAIN(tst_StartPictures)
#include "tst_StartPictures.moc"

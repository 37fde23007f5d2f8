#include "app/CommandLine.h"

#include <QtTest>

using namespace tessaly;

class tst_CommandLine : public QObject {
    Q_OBJECT
private slots:
    void accepted_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("cover");
        QTest::addColumn<int>("only");
        QTest::addColumn<QString>("copies");
        QTest::addColumn<bool>("headless");
        QTest::addColumn<bool>("separate");
        QTest::addColumn<QStringList>("pictures");
        QTest::newRow("window") << QStringList{} << "" << 0 << "1" << false << false << QStringList{};
        QTest::newRow("window with home") << QStringList{"--home", "/tmp/x"} << "" << 0 << "1" << false << false
                                          << QStringList{};
        QTest::newRow("window with two pictures") << QStringList{"--home", "/tmp/x", "a.jpg", "b b.png"} << "" << 0
                                                  << "1" << false << false << QStringList{"a.jpg", "b b.png"};
        QTest::newRow("picture named like an option") << QStringList{"--", "--slot1.jpg"} << "" << 0 << "1" << false
                                                      << false << QStringList{"--slot1.jpg"};
        QTest::newRow("pdf") << QStringList{"--cover", "VHS Standard Size", "--pdf", "a.pdf"} << "VHS Standard Size"
                             << 0 << "1" << true << false << QStringList{};
        QTest::newRow("pdf page per slot") << QStringList{"--separate", "--cover", "DVD Blue {0051}", "--pdf", "a.pdf"}
                                           << "DVD Blue {0051}" << 0 << "1" << true << true << QStringList{};
        QTest::newRow("print one slot") << QStringList{"--cover=DVD Blue {0051}", "--only", "2", "--copies", "3",
                                                       "--print"}
                                        << "DVD Blue {0051}" << 2 << "3" << true << false << QStringList{};
    }
    void accepted()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, cover);
        QFETCH(int, only);
        QFETCH(QString, copies);
        QFETCH(bool, headless);
        QFETCH(bool, separate);
        QFETCH(QStringList, pictures);
        QString error;
        const auto c = CommandLine::parse(QStringList{"tessaly"} + args, &error);
        QVERIFY2(c, qPrintable(error));
        QCOMPARE(c->cover, cover);
        QCOMPARE(c->only, only);
        QCOMPARE(c->copies, copies);
        QCOMPARE(c->headless(), headless);
        QCOMPARE(c->separate, separate);
        QCOMPARE(c->pictures, pictures);
    }

    void refused_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("both outputs") << QStringList{"--cover", "VHS Standard Size", "--print", "--pdf", "a.pdf"};
        QTest::newRow("no cover") << QStringList{"--print"};
        QTest::newRow("job without output") << QStringList{"--cover", "VHS Standard Size"};
        QTest::newRow("slot 3") << QStringList{"--cover", "VHS Standard Size", "--only", "3", "--print"};
        QTest::newRow("unknown option") << QStringList{"--colour"};
        QTest::newRow("picture beside a batch job") << QStringList{"--cover", "VHS Standard Size", "--pdf", "a.pdf", "cover.jpg"};
        QTest::newRow("separate without pdf") << QStringList{"--cover", "VHS Standard Size", "--separate", "--print"};
        QTest::newRow("separate for the window") << QStringList{"--separate"};
        QTest::newRow("separate with one slot")
            << QStringList{"--cover", "VHS Standard Size", "--only", "1", "--separate", "--pdf", "a.pdf"};
        QTest::newRow("missing value") << QStringList{"--print", "--cover"};
        QTest::newRow("template without output") << QStringList{"--template", "a.tsy"};
        QTest::newRow("template without cover") << QStringList{"--template", "a.tsy", "--pdf", "a.pdf"};
    }
    void refused()
    {
        QFETCH(QStringList, args);
        QString error;
        QVERIFY(!CommandLine::parse(QStringList{"tessaly"} + args, &error));
        QVERIFY(!error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_CommandLine.moc"

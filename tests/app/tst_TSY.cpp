#include "Patience.h"
#include "app/MHyperJump.h"
#include "app/ui/TSY.h"

#include <QLabel>
#include <QPointer>
#include <QtTest>

using namespace tessaly;

class tst_TSY : public QObject {
    Q_OBJECT
private slots:
    void showsMainWindowAfterOneTickAndCloses()
    {
        int shown = 0;
        QPointer<TSY> splash = new TSY([&shown] { ++shown; });
        splash->show();
        QCOMPARE(splash->rev->text(), QStringLiteral("Revision: v2.2.0"));
        QCOMPARE(splash->size(), QSize(548, 213));
        QCOMPARE(shown, 0);
        TRY_VERIFY(splash.isNull());
        QCOMPARE(shown, 1);
    }

    void onlyWebAddressesAreOpened_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("file") << "file:///etc/passwd";
        QTest::newRow("script") << "javascript:alert(1)";
        QTest::newRow("program") << "/usr/bin/xterm";
        QTest::newRow("no scheme") << "www.tessaly.example";
    }
    void onlyWebAddressesAreOpened()
    {
        QFETCH(QString, address);
        QVERIFY(!MHyperJump::Jump(address));
    }

    void websiteFailureNamesAddressWithoutScheme()
    {
        const QStringList lines = MHyperJump::websiteFailureText().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0), QStringLiteral("Problem Connecting to Internet "));
        QVERIFY(lines.at(1).startsWith(QStringLiteral("Please Visit www.")));
        QVERIFY(lines.at(1).endsWith(QStringLiteral(" to Purchase")));
        QVERIFY(!lines.at(1).contains(QStringLiteral("://")));
    }

    // The desktop's opener tells of a missing browser only by its exit status.
    void websiteFailureIsNoticed_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<bool>("fails");
        QTest::newRow("opener finds no browser") << "false" << true;
        QTest::newRow("no opener installed") << "/nonexistent/xdg-open" << true;
        QTest::newRow("browser started") << "true" << false;
    }
    void websiteFailureIsNoticed()
    {
        QFETCH(QString, opener);
        QFETCH(bool, fails);
        QObject context;
        int failures = 0;
        MHyperJump::visitWebsite(&context, [&failures] { ++failures; }, opener);
        if (fails) {
            TRY_COMPARE(failures, 1);
        } else {
            QTest::qWait(300);
            QCOMPARE(failures, 0);
        }
    }
};

QTEST_MAIN(tst_TSY)
#include "tst_TSY.moc"

/*
 * Tests the TSY splash window and the MHyperJump helpers that open web pages. The splash shows its
 * revision at a fixed size and without a frame, then deletes itself on the next event-loop tick
 * after calling the callback it was built with. MHyperJump::open refuses any address that is not a
 * web address and starts no opener for it. visitWebsite reports failure through its callback only
 * when the opener exits with a failure status or cannot be started at all.
 */
#include "FileBytes.h"
#include "Patience.h"
#include "base/MHyperJump.h"
#include "app/ui/TSY.h"

#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <signal.h>

using namespace tessaly;

class tst_TSY : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // An opener that succeeds and leaves its process id behind.
    QString succeedingOpener()
    {
        // The script writes its own shell process id to "<script>.pid" and exits 0. This gives the
        // test a process to wait for and a successful exit status.
        const QString script = m_dir.filePath(QStringLiteral("opener"));
        test::writeBytes(script, "#!/bin/sh\necho $$ > \"$0.pid\"\n");
        // Without the owner-execute bit the opener could not be started, and the row would report
        // a failure instead of success.
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return script;
    }

private slots:
    void showsMainWindowAfterOneTickAndCloses()
    {
        int shown = 0;
        // The QPointer turns null once the splash deletes itself, so TRY_VERIFY below waits for
        // that deletion. The callback count shows the main window is requested only after the
        // splash has gone, and only once.
        QPointer<TSY> splash = new TSY([&shown] { ++shown; });
        splash->show();
        QCOMPARE(splash->rev->text(), QStringLiteral("Revision: v2.2.0"));
        QCOMPARE(splash->size(), QSize(548, 213));
        QCOMPARE(shown, 0);
        TRY_VERIFY(splash.isNull());
        QCOMPARE(shown, 1);
    }

    // The window look once added title and button hints, and the window manager framed the splash.
    void splashHasNoFrame()
    {
        TSY splash([] {});
        const Qt::WindowFlags flags = splash.windowFlags();
        QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
        QCOMPARE(flags & (Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMinimizeButtonHint),
                 Qt::WindowFlags());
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
        QObject context;
        // The last argument makes the opener the always-succeeding "true" command, so a false
        // result can only come from the address check. The callback fails the test if anything
        // reaches the point of starting.
        QVERIFY(!MHyperJump::open(&context, address, [] { QFAIL("nothing was to be started"); }, QStringLiteral("true")));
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
        // succeedingOpener runs while the data is built, so the script exists before the row runs.
        QTest::newRow("browser started") << succeedingOpener() << false;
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
            return;
        }
        // Its outcome is handled in the same step that collects the ended opener, so once the
        // opener is gone for good, the outcome is known.
        const auto pidText = [&opener] { return test::fileBytes(opener + QStringLiteral(".pid")); };
        // Waiting for the newline ensures the pid file has been written completely before it is
        // parsed.
        TRY_VERIFY(pidText().endsWith('\n'));
        const pid_t pid = pidText().trimmed().toInt();
        QVERIFY(pid > 0);
        // Signal 0 only probes for the process; kill fails once the opener has exited and been
        // collected, and by then any failure would already have been counted.
        TRY_VERIFY(::kill(pid, 0) != 0);
        QCOMPARE(failures, 0);
    }
};

QTEST_MAIN(tst_TSY)
#include "tst_TSY.moc"

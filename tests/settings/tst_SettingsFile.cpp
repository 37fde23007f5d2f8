/*
 * Tests SettingsFile on three points. countAfter works out a new count from the stored text and an
 * amount to add. Several processes adding to the same count through addToCount lose none of the
 * additions. A settings file that cannot be written keeps its values in memory for the run and
 * reports the failure only once.
 */
#include "settings/SettingsFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>
#include <sys/wait.h>
#include <unistd.h>

using namespace tessaly;

class tst_SettingsFile : public QObject {
    Q_OBJECT
private slots:
    // Stored text that is empty, not an integer, or beyond 64 bits starts the count again at the
    // amount; spaces around a number are ignored. A sum past the top stops there: Max - 1 plus 5
    // gives Max.
    void countAfter_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<qint64>("expected");
        constexpr qint64 Max = std::numeric_limits<qint64>::max();
        QTest::newRow("empty starts the count") << "" << qint64(3) << qint64(3);
        QTest::newRow("adds") << "41" << qint64(2) << qint64(43);
        QTest::newRow("spaces around") << " 7 " << qint64(1) << qint64(8);
        QTest::newRow("not a number restarts") << "abc" << qint64(2) << qint64(2);
        QTest::newRow("decimal restarts") << "1.5" << qint64(2) << qint64(2);
        QTest::newRow("beyond 64 bits restarts") << "99999999999999999999" << qint64(1) << qint64(1);
        QTest::newRow("overflow stops at the top") << QString::number(Max - 1) << qint64(5) << Max;
        QTest::newRow("at the top stays") << QString::number(Max) << qint64(1) << Max;
    }
    void countAfter()
    {
        QFETCH(QString, stored);
        QFETCH(qint64, amount);
        QFETCH(qint64, expected);
        QCOMPARE(SettingsFile::countAfter(stored, amount), expected);
    }

    // Parallel jobs each counting their prints end with every print counted.
    void parallelCountsAddUp()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Settings.ini");
        constexpr int Jobs = 4;
        constexpr int Prints = 50;
        QList<pid_t> children;
        // Each child process opens its own SettingsFile on the same path and adds 2 fifty times.
        // With four children the file must end at 4 * 50 * 2 = 400, so no addition from one
        // process may overwrite another's.
        for (int j = 0; j < Jobs; ++j) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                SettingsFile settings(path);
                for (int i = 0; i < Prints; ++i) {
                    // A failed addition ends the child with status 1, which the parent's check
                    // below turns into a test failure.
                    if (!settings.addToCount("PrintedToDate", 2))
                        ::_exit(1);
                }
                ::_exit(0);
            }
            children.append(pid);
        }
        // Every child is waited for before the file is read, so the final count includes all of
        // their additions.
        for (pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
            QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        QCOMPARE(SettingsFile(path).read("PrintedToDate"), QString::number(Jobs * Prints * 2));
    }

    // A file that cannot be written: the run goes on with the values it was given, and says why once.
    void unwritableFileHoldsValuesForTheRun()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Settings.ini");
        // With a folder at the file's path, every attempt to save the file fails.
        QVERIFY(QDir(dir.path()).mkdir("Settings.ini")); // a folder where the file should be
        SettingsFile settings(path);
        // No notice is pending before anything has failed.
        QVERIFY(!settings.takeUnsavedNotice());
        // The write reports failure, yet the value is still kept in memory and read back for the
        // rest of the run.
        QVERIFY(!settings.write("PrintQuality", "-3"));
        QCOMPARE(settings.read("PrintQuality"), QStringLiteral("-3"));
        QVERIFY(settings.unsavedReason().contains(path));
        // The reason names the path and carries more than 25 further characters, the system's own
        // error text.
        QVERIFY(settings.unsavedReason().size() > path.size() + 25); // the system's reason follows
        // The notice is given once: the first take returns true and the next returns false.
        QVERIFY(settings.takeUnsavedNotice());
        QVERIFY(!settings.takeUnsavedNotice());
        // Counting still fails to save but adds up in memory, 2 + 2 = 4, and raises no second
        // notice.
        QVERIFY(!settings.addToCount("PrintedToDate", 2));
        QVERIFY(!settings.addToCount("PrintedToDate", 2));
        QCOMPARE(settings.read("PrintedToDate"), QStringLiteral("4"));
        QVERIFY(!settings.takeUnsavedNotice());
    }
};

QTEST_GUILESS_MAIN(tst_SettingsFile)
#include "tst_SettingsFile.moc"

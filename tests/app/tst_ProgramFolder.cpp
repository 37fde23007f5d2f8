/*
 * Checks how the program folder is chosen and how subfolders are made in it. A --home argument
 * beats TESSALY_HOME, which beats XDG_DATA_HOME; the XDG case appends "Tessaly". Each row sets
 * both variables before calling ProgramFolder::choose, so no row sees a value left over from
 * another row. A last test makes the same subfolder twice and expects success both times.
 */
#include "base/ProgramFolder.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;

class tst_ProgramFolder : public QObject {
    Q_OBJECT
private slots:
    void choose_data()
    {
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("env");
        QTest::addColumn<QString>("xdg");
        QTest::addColumn<QString>("expected");
        QTest::newRow("--home wins") << "/tmp/a" << "/tmp/b" << "/tmp/x" << "/tmp/a";
        // A relative --home is resolved against the current directory at the time of the call, so
        // "rel" becomes "<cwd>/rel".
        QTest::newRow("relative --home") << "rel" << "" << "" << QDir::current().absoluteFilePath("rel");
        QTest::newRow("environment") << "" << "/tmp/b" << "/tmp/x" << "/tmp/b";
        QTest::newRow("xdg data") << "" << "" << "/tmp/x" << "/tmp/x/Tessaly";
    }
    void choose()
    {
        QFETCH(QString, home);
        QFETCH(QString, env);
        QFETCH(QString, xdg);
        QFETCH(QString, expected);
        // An empty column sets the variable to an empty value rather than removing it. The rows
        // expect choose to pass over it as if it were unset.
        qputenv("TESSALY_HOME", env.toUtf8());
        qputenv("XDG_DATA_HOME", xdg.toUtf8());
        QCOMPARE(ProgramFolder::choose(home), expected);
    }
    void subfolderTwiceIsNoError()
    {
        QTemporaryDir dir;
        ProgramFolder folder(dir.path() + "/home");
        QVERIFY(folder.ensureExists());
        QVERIFY(folder.makeSubfolder("Templates"));
        QVERIFY(folder.makeSubfolder("Templates"));
        QVERIFY(QFileInfo(folder.file("Templates")).isDir());
    }
};

// Only QCoreApplication is needed, because ProgramFolder is exercised without any window.
QTEST_GUILESS_MAIN(tst_ProgramFolder)
#include "tst_ProgramFolder.moc"

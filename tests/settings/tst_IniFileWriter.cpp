#include "settings/CDS_CIni.h"
#include "settings/IniFileWriter.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tessaly;

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void place(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Runs work in a child process and returns its exit status; the child never returns into the test.
template <typename Work>
pid_t spawn(Work work)
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(work());
    return pid;
}

int waitFor(pid_t pid)
{
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

class tst_IniFileWriter : public QObject {
    Q_OBJECT
private slots:
    // The value of a last line without a line ending is replaced on that line, every other byte kept.
    void unendedLastLine_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("empty value") << QByteArray("[SETTINGS]\nA=1\nPrintQuality=")
                                     << QByteArray("[SETTINGS]\nA=1\nPrintQuality=-3");
        QTest::newRow("no equals") << QByteArray("[SETTINGS]\nA=1\nPrintQuality")
                                   << QByteArray("[SETTINGS]\nA=1\nPrintQuality=-3");
        QTest::newRow("spaces after =") << QByteArray("[SETTINGS]\r\nPrintQuality =  ")
                                        << QByteArray("[SETTINGS]\r\nPrintQuality =-3");
        QTest::newRow("new key after unended line") << QByteArray("[SETTINGS]\r\nA=1")
                                                    << QByteArray("[SETTINGS]\r\nA=1\r\nPrintQuality=-3\r\n");
        QTest::newRow("unended header") << QByteArray("[SETTINGS]")
                                        << QByteArray("[SETTINGS]\nPrintQuality=-3\n");
    }
    void unendedLastLine()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        const QString path = dir.filePath("Settings.ini");
        place(path, before);
        CDS_CIni ini;
        ini.setFilename(path);
        QVERIFY(ini.WriteValue("SETTINGS", "PrintQuality", "-3"));
        QCOMPARE(contents(path), after);
        QString value;
        QVERIFY(ini.ReadValue("SETTINGS", "PrintQuality", value));
        QCOMPARE(value, QStringLiteral("-3"));
    }

    void unendedSectionOfItsOwn()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("t.ini");
        place(path, "[A]\nx=1\n[B]");
        CDS_CIni ini;
        ini.setFilename(path);
        QVERIFY(ini.WriteSection("B", {"k", "l"}, {"1", "2"}));
        QCOMPARE(contents(path), QByteArray("[A]\nx=1\n[B]\nk=1\nl=2\n"));
    }

    // Processes that add to one counter at the same time must not lose each other's additions.
    void parallelWritersLoseNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Settings.ini");
        constexpr int Writers = 4;
        constexpr int Rounds = 60;
        QList<pid_t> children;
        for (int w = 0; w < Writers; ++w) {
            children.append(spawn([&] {
                CDS_CIni ini;
                ini.setFilename(path);
                for (int i = 0; i < Rounds; ++i) {
                    const bool added = ini.ChangeValue("SETTINGS", "PrintedToDate", [](const QString& old) {
                        return QString::number(old.toLongLong() + 1);
                    });
                    if (!added)
                        return 1;
                    if (!ini.WriteValue("OTHER", QStringLiteral("W%1").arg(w), QString::number(i)))
                        return 2;
                }
                return 0;
            }));
        }
        for (pid_t child : children)
            QCOMPARE(waitFor(child), 0);
        CDS_CIni ini;
        ini.setFilename(path);
        QString value;
        QVERIFY(ini.ReadValue("SETTINGS", "PrintedToDate", value));
        QCOMPARE(value.toInt(), Writers * Rounds);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Settings.ini"});
    }

    // A writer killed between making its temporary file and renaming it leaves an orphan; the next
    // write clears it and leaves other hidden files alone.
    void orphanedTemporariesRemoved()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Settings.ini");
        place(path, "[SETTINGS]\nA=1\n");
        place(dir.filePath(".Settings.ini.k3J9qZ"), "half");
        place(dir.filePath(".Settings.ini.x1Y2z3"), "half");
        place(dir.filePath(".Settings.ini.keepme1"), "not ours");
        place(dir.filePath(".Other.ini.k3J9qZ"), "not ours");
        CDS_CIni ini;
        ini.setFilename(path);
        QVERIFY(ini.WriteValue("SETTINGS", "A", "2"));
        QDir folder(dir.path());
        QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{".Other.ini.k3J9qZ", ".Settings.ini.keepme1", "Settings.ini"}));
    }

    void killedWriterBlocksNobody()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Settings.ini");
        const pid_t holder = spawn([&] {
            IniFileWriter::rewrite(path, [](const QByteArray&, QByteArray&) {
                ::pause(); // killed while it holds the lock
                return 0;
            });
            return 0;
        });
        QTest::qWait(100);
        ::kill(holder, SIGKILL);
        waitFor(holder);
        CDS_CIni ini;
        ini.setFilename(path);
        QElapsedTimer timer;
        timer.start();
        QVERIFY(ini.WriteValue("SETTINGS", "A", "1"));
        QVERIFY(timer.elapsed() < IniFileWriter::LockTimeoutMs);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Settings.ini"});
    }

    void danglingLinkWritesItsTarget()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("real"));
        const QString link = dir.filePath("Settings.ini");
        QVERIFY(QFile::link("real/Settings.ini", link));
        CDS_CIni ini;
        ini.setFilename(link);
        QVERIFY(ini.WriteValue("SETTINGS", "A", "1"));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(contents(dir.filePath("real/Settings.ini")), QByteArray("[SETTINGS]\nA=1\n"));
    }

    // Another user's file stays theirs after we rewrite it.
    void ownerAndGroupKept()
    {
        if (::geteuid() != 0)
            QSKIP("needs root to hand a file to another user");
        QTemporaryDir dir;
        const QString path = dir.filePath("Settings.ini");
        place(path, "[SETTINGS]\nA=1\n");
        const QByteArray native = QFile::encodeName(path);
        QVERIFY(::chown(native.constData(), 4321, 4322) == 0);
        QVERIFY(::chmod(native.constData(), 0664) == 0);
        CDS_CIni ini;
        ini.setFilename(path);
        QVERIFY(ini.WriteValue("SETTINGS", "A", "2"));
        struct stat info {};
        QVERIFY(::stat(native.constData(), &info) == 0);
        QCOMPARE(info.st_uid, uid_t(4321));
        QCOMPARE(info.st_gid, gid_t(4322));
        QCOMPARE(info.st_mode & 07777, mode_t(0664));
        QCOMPARE(contents(path), QByteArray("[SETTINGS]\nA=2\n"));
    }

    // A writable file in a folder that takes no new file is rewritten where it stands.
    void writableFileInClosedFolder()
    {
        if (::geteuid() != 0)
            QSKIP("needs root to play another user");
        QTemporaryDir dir;
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
        const QString path = dir.filePath("Settings.ini");
        place(path, "[SETTINGS]\nA=1\nB=2\n");
        const QByteArray native = QFile::encodeName(path);
        constexpr uid_t Nobody = 65534;
        QVERIFY(::chown(native.constData(), Nobody, Nobody) == 0);
        const pid_t child = spawn([&] {
            if (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
                return 3;
            CDS_CIni ini;
            ini.setFilename(path);
            return ini.WriteValue("SETTINGS", "A", "10") ? 0 : 1;
        });
        QCOMPARE(waitFor(child), 0);
        QCOMPARE(contents(path), QByteArray("[SETTINGS]\nA=10\nB=2\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Settings.ini"});
    }
};

QTEST_GUILESS_MAIN(tst_IniFileWriter)
#include "tst_IniFileWriter.moc"

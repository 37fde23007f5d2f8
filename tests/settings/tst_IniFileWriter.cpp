#include "WriterFolder.h"
#include "settings/CDS_CIni.h"
#include "settings/IniFileWriter.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

#include <sys/resource.h>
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

// Every section's entries, key to value, as the store reads them.
using Sections = QMap<QByteArray, QMap<QByteArray, QByteArray>>;

Sections sectionsOf(const QByteArray& bytes)
{
    Sections sections;
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("read.ini"));
    place(path, bytes);
    CDS_CIni ini;
    ini.setFilename(path);
    QStringList names;
    ini.Enum_SectionNames(names);
    for (const QString& name : names) {
        QStringList keys, values;
        ini.ReadSection(name, keys, values);
        for (qsizetype i = 0; i < keys.size(); ++i)
            sections[name.toLatin1()].insert(keys[i].toLatin1(), values[i].toLatin1());
    }
    return sections;
}

// The file's bytes as a reader takes them.
QByteArray readable(const QString& path)
{
    QByteArray bytes;
    IniFileWriter::readFile(QFile::encodeName(path), bytes);
    return bytes;
}

// 0 when the value was written.
int writeValue(const QString& path, const QByteArray& key, const QByteArray& value)
{
    CDS_CIni ini;
    ini.setFilename(path);
    return ini.WriteValue(QStringLiteral("SETTINGS"), QString::fromLatin1(key), QString::fromLatin1(value)) ? 0 : 1;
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

    // What killed writers and users leave beside the file: only a plain file that a writer of ours
    // made as its temporary goes, and a lock file that outlived its writer, whosever it was, lets the
    // next writer through and goes with its release.
    void leftoversBesideTheFile_data()
    {
        QTest::addColumn<QStringList>("leftovers"); // "kind:name" for a folder, link, read-only or foreign file
        QTest::addColumn<QStringList>("kept");
        const QString ours = QStringLiteral(".Settings.ini.tessaly-new-");
        QTest::newRow("temporaries of killed writers") << QStringList{ours + "k3J9qZ", ours + "x1Y2z3"} << QStringList{};
        const QStringList users{".Settings.ini.backup", ".Settings.ini.k3J9qZ", ".Settings.ini.old"};
        QTest::newRow("the user's files") << users << users;
        const QStringList near{ours + "keepme1", ours + "ab_c-d", ours, ".Other.ini.tessaly-new-k3J9qZ"};
        QTest::newRow("names near a temporary's") << near << near;
        QTest::newRow("a temporary's name on no plain file of ours")
            << QStringList{"folder:" + ours + "Dir123", "link:" + ours + "Lnk123", "foreign:" + ours + "Frn123"}
            << QStringList{ours + "Dir123", ours + "Frn123", ours + "Lnk123"};
        QTest::newRow("lock left by a killed writer") << QStringList{".Settings.ini.lock"} << QStringList{};
        QTest::newRow("read-only lock left behind") << QStringList{"readonly:.Settings.ini.lock"} << QStringList{};
        QTest::newRow("another user's lock left behind") << QStringList{"foreign:.Settings.ini.lock"} << QStringList{};
    }
    void leftoversBesideTheFile()
    {
        QFETCH(QStringList, leftovers);
        QFETCH(QStringList, kept);
        if (::geteuid() != 0 && leftovers.join(' ').contains(QLatin1String("foreign:")))
            QSKIP("needs root to leave another user's file");
        const test::WriterFolder folder(test::WriterFolder::Access::Open, "[SETTINGS]\nA=1\n");
        for (const QString& leftover : leftovers) {
            const QString kind = leftover.contains(u':') ? leftover.section(u':', 0, 0) : QString();
            const QString name = leftover.section(u':', -1);
            if (kind == QLatin1String("folder"))
                QVERIFY(QDir(folder.filePath(".")).mkdir(name));
            else if (kind == QLatin1String("link"))
                QVERIFY(QFile::link(QStringLiteral("Settings.ini"), folder.filePath(name)));
            else
                QVERIFY(folder.place(name, "half", kind == QLatin1String("readonly") ? 0444 : 0644,
                                     kind == QLatin1String("foreign")));
        }
        // The write goes through at once: a lock that blocked it would time out and fail it.
        QCOMPARE(folder.run([&] { return writeValue(folder.settings(), "A", "2"); }), 0);
        QStringList expected = kept + QStringList{"Settings.ini"};
        expected.sort();
        QCOMPARE(folder.entries(), expected);
        QCOMPARE(contents(folder.settings()), QByteArray("[SETTINGS]\nA=2\n"));
    }

    // A writer in a folder that takes no new file rewrites the file in place. Stopped at any byte of
    // that rewrite, killed as by a kill or refused as by a full disk (the file-size limit does either
    // at the chosen byte), it leaves a file that reads as before or as after, and the next write
    // leaves nothing of the attempt behind.
    void inPlaceRewriteStoppedAtAnyByte_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("diskFull");
        QByteArray lf = "; settings\n[SETTINGS]\n";
        for (int i = 0; i < 12; ++i)
            lf += "Key" + QByteArray::number(i) + "=" + QByteArray(i + 3, char('a' + i)) + "\n";
        lf += "[OTHER]\nX=1\n";
        QByteArray crlf = lf;
        crlf.replace("\n", "\r\n").chop(2);
        QTest::newRow("value grows, killed") << lf << QByteArray("Key4") << QByteArray(300, 'x') << false;
        QTest::newRow("value shrinks, killed") << lf << QByteArray("Key11") << QByteArray("z") << false;
        QTest::newRow("new key in a CRLF file without a last line end, disk full")
            << crlf << QByteArray("Key99") << QByteArray(200, 'y') << true;
    }
    void inPlaceRewriteStoppedAtAnyByte()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, value);
        QFETCH(bool, diskFull);
        const Sections old = sectionsOf(before);
        // What the write gives where nothing stops it, through a temporary file.
        const test::WriterFolder open(test::WriterFolder::Access::Open, before);
        QCOMPARE(open.run([&] { return writeValue(open.settings(), key, value); }), 0);
        const Sections written = sectionsOf(contents(open.settings()));
        QVERIFY(written != old);

        // Coarse steps up to the size at which the write completes, then every byte just below it.
        constexpr int Step = 13;
        int status = -1;
        qint64 limit = before.size();
        for (; status != 0; limit += Step) {
            QVERIFY2(limit < before.size() + 65536, "the write never completes");
            stopAt(limit, before, key, value, diskFull, old, written, status);
            if (QTest::currentTestFailed())
                return;
        }
        for (qint64 below = limit - Step - 1; below > limit - 2 * Step && below >= before.size(); --below) {
            stopAt(below, before, key, value, diskFull, old, written, status);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // Killed at random moments while it rewrites a 200 KB file in place, a writer never costs a write
    // it reported done, nor leaves a value with bytes of another.
    void killedInPlaceWriterLosesNothing()
    {
        constexpr int Keys = 40, Kills = 25;
        // Sections a section read takes whole; the keys written go into the first.
        QByteArray initial = "[SETTINGS]\n";
        for (int i = 0; initial.size() < 200 * 1024; ++i) {
            if (i % 400 == 0)
                initial += "[Fixed" + QByteArray::number(i / 400) + "]\n";
            initial += "Fixed" + QByteArray::number(i) + "=" + QByteArray(40, char('a' + i % 26)) + "\n";
        }
        const Sections fixed = sectionsOf(initial);
        const test::WriterFolder folder(test::WriterFolder::Access::Closed, initial);
        const auto keyOf = [](int write) { return "Key" + QByteArray::number(write % Keys); };
        const auto valueOf = [](int write) {
            return QByteArray::number(write) + ':' + QByteArray(write * 37 % 500, 'v');
        };
        int next = 0; // the first write not reported done
        for (int kill = 0; kill < Kills; ++kill) {
            int acks[2];
            QVERIFY(::pipe(acks) == 0);
            const int first = next;
            const pid_t writer = folder.start([&] {
                ::close(acks[0]);
                for (int write = first;; ++write) {
                    if (writeValue(folder.settings(), keyOf(write), valueOf(write)) != 0)
                        return 1;
                    if (::write(acks[1], &write, sizeof write) != sizeof write)
                        return 2;
                }
            });
            ::close(acks[1]);
            const int awaited = 1 + QRandomGenerator::global()->bounded(4);
            int done = -1;
            for (int i = 0; i < awaited && ::read(acks[0], &done, sizeof done) == sizeof done; ++i) {
            }
            // Any delay will do: it only varies where in a write the kill lands.
            QTest::qWait(QRandomGenerator::global()->bounded(30));
            ::kill(writer, SIGKILL);
            QCOMPARE(test::WriterFolder::waitFor(writer), 128 + SIGKILL);
            for (int ack = 0; ::read(acks[0], &ack, sizeof ack) == sizeof ack;)
                done = ack;
            ::close(acks[0]);
            QVERIFY(done >= first);
            next = done + 1;

            Sections now = sectionsOf(readable(folder.settings()));
            for (int key = 0; key < Keys; ++key) {
                const QByteArray name = "Key" + QByteArray::number(key);
                int last = done;
                while (last >= 0 && last % Keys != key)
                    --last;
                const QByteArray value = now["SETTINGS"].take(name);
                // The write under way when the kill came may have finished unreported.
                const bool inFlight = keyOf(next) == name && value == valueOf(next);
                QVERIFY2(inFlight || value == (last < 0 ? QByteArray() : valueOf(last)), name + '=' + value);
            }
            QVERIFY(now.take("SETTINGS").isEmpty());
            QCOMPARE(now, fixed);
        }
    }

    void killedWriterBlocksNobody()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Settings.ini");
        int held[2];
        QVERIFY(::pipe(held) == 0);
        const pid_t holder = spawn([&] {
            IniFileWriter::rewrite(path, [&](const QByteArray&, QByteArray&) {
                const char lock = 'L';
                if (::write(held[1], &lock, 1) == 1)
                    ::pause(); // killed while it holds the lock
                return 0;
            });
            return 0;
        });
        ::close(held[1]);
        char lock = 0;
        const bool lockHeld = ::read(held[0], &lock, 1) == 1;
        ::close(held[0]);
        ::kill(holder, SIGKILL);
        waitFor(holder);
        QVERIFY(lockHeld);
        // A lock still held would let the write fail once its time is up.
        CDS_CIni ini;
        ini.setFilename(path);
        QVERIFY(ini.WriteValue("SETTINGS", "A", "1"));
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

private:
    // One write of key=value that the file-size limit stops at byte `limit`; its status and what the
    // file reads as then.
    static void stopAt(qint64 limit, const QByteArray& before, const QByteArray& key, const QByteArray& value,
                       bool diskFull, const Sections& old, const Sections& written, int& status)
    {
        const test::WriterFolder folder(test::WriterFolder::Access::Closed, before);
        status = folder.run([&] {
            std::signal(SIGXFSZ, diskFull ? SIG_IGN : SIG_DFL);
            const rlimit noCore{0, 0};
            const rlimit size{rlim_t(limit), rlim_t(limit)};
            ::setrlimit(RLIMIT_CORE, &noCore);
            ::setrlimit(RLIMIT_FSIZE, &size);
            return writeValue(folder.settings(), key, value);
        });
        const Sections now = sectionsOf(readable(folder.settings()));
        const QByteArray at = "stopped at byte " + QByteArray::number(limit);
        if (status == 0)
            QVERIFY2(now == written, at);
        else if (diskFull)
            QVERIFY2(status == 1 && now == old, at);
        else
            QVERIFY2(status == 128 + SIGXFSZ && (now == old || now == written), at);
        QCOMPARE(folder.run([&] { return writeValue(folder.settings(), "Later", "1"); }), 0);
        QVERIFY2(!contents(folder.settings()).contains("tessaly-rewrite"), at);
    }
};

QTEST_GUILESS_MAIN(tst_IniFileWriter)
#include "tst_IniFileWriter.moc"

/*
 * Tests how DiscDrive turns anything that is not a drive with a disc into a RuntimeError, and how
 * it picks the device from settings. refused passes readId a missing path, a dangling symlink, an
 * empty name, a regular file, a folder, a FIFO and /dev/null. For each it checks the error number
 * and the exact description. device checks that the stored DiscDevice value is trimmed, that a
 * blank value falls back to a /dev/ path, and that the lookup reads that one key and writes
 * nothing. initTestCase builds the fixtures once, in a temporary directory that every row shares.
 */
#include "ErrorOf.h"
#include "RecordingSettings.h"
#include "base/RuntimeError.h"
#include "lookup/DiscDrive.h"
#include "settings/SettingsKeys.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace tessaly;

// This machine has no optical drive: what is checked is that every path that is not a drive with a
// disc ends in a plain message, without a crash and without waiting forever.
class tst_DiscDrive : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Every fixture and row names its files through this helper, so initTestCase and refused_data
    // refer to the same entries inside m_dir.
    QString path(const char* name) const { return m_dir.filePath(QLatin1String(name)); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QFile file(path("track.wav"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("RIFF");
        file.close();
        // The target "gone" is never created, so "dangling" exists only as a link that resolves to
        // nothing; readId must report it like a path that is absent.
        QVERIFY(QFile::link(path("gone"), path("dangling")));
        // Opening a pipe that nobody writes to would block.
        QCOMPARE(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
    }

    void refused_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("description");
        // Nothing named sr9 is ever created in m_dir, so this row covers a path that does not
        // exist at all.
        const QString missing = path("sr9");
        QTest::newRow("no such path") << missing << int(Err::PathNotFound) << QStringLiteral("No drive at ") + missing;
        QTest::newRow("link to nothing") << path("dangling") << int(Err::PathNotFound)
                                         << QStringLiteral("No drive at ") + path("dangling");
        // An empty name has no path to put in the message, so the expected text ends without one.
        QTest::newRow("no name") << QString() << int(Err::PathNotFound) << QStringLiteral("No drive is named");
        // Entries that exist but are not drives expect PathFileAccess, while absent ones expect
        // PathNotFound, so the two codes must stay apart.
        QTest::newRow("regular file") << path("track.wav") << int(Err::PathFileAccess)
                                      << path("track.wav") + QStringLiteral(" is not a disc drive");
        QTest::newRow("folder") << m_dir.path() << int(Err::PathFileAccess)
                                << m_dir.path() + QStringLiteral(" is not a disc drive");
        QTest::newRow("named pipe") << path("pipe") << int(Err::PathFileAccess)
                                    << path("pipe") + QStringLiteral(" is not a disc drive");
        QTest::newRow("device that is no drive") << QStringLiteral("/dev/null") << int(Err::PathFileAccess)
                                                 << QStringLiteral("/dev/null is not a disc drive");
    }
    void refused()
    {
        QFETCH(QString, device);
        QFETCH(int, number);
        QFETCH(QString, description);
        // thrownBy yields an optional RuntimeError; when it comes back empty, QVERIFY(error) fails
        // the row.
        const std::optional<RuntimeError> error = test::thrownBy([&] { DiscDrive::readId(device); });
        QVERIFY(error);
        QCOMPARE(error->number, number);
        QCOMPARE(error->description, description);
    }

    void device_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected"); // empty: the system's default drive
        QTest::newRow("set") << QStringLiteral("/dev/sr1") << QStringLiteral("/dev/sr1");
        QTest::newRow("set with blanks") << QStringLiteral("  /dev/sr1 ") << QStringLiteral("/dev/sr1");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("blanks only") << QStringLiteral("   ") << QString();
    }
    void device()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        test::RecordingSettings settings({{SettingsKeys::DiscDevice, stored}});
        const QString drive = DiscDrive::device(settings);
        // The default drive depends on the machine, so only its shape is checked: it lies under
        // /dev/ and has no surrounding blanks.
        if (expected.isEmpty())
            QVERIFY2(drive.startsWith(QLatin1String("/dev/")) && drive.trimmed() == drive, qPrintable(drive));
        else
            QCOMPARE(drive, expected);
        // reads lists every key looked up, so this demands exactly one lookup of DiscDevice; an
        // empty writes list shows device never stores a value.
        QCOMPARE(settings.reads, QStringList{SettingsKeys::DiscDevice});
        QVERIFY(settings.writes.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_DiscDrive)
#include "tst_DiscDrive.moc"

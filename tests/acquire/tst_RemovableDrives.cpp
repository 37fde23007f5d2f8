/*
 * Tests RemovableDrives against a fake machine built inside a temporary directory: a mounts table
 * file, a sys/block tree and a run folder, whose three paths drives() hands to the constructor.
 * init wipes the directory before every test and lays down two fixed disks, sda with two
 * partitions and loop0 with none, so each test adds only the disks, mounts and folders it needs.
 * The expected lists show which mount points and run/gvfs folders count as removable, in what
 * order, and that empty, damaged or missing sources give an empty list rather than an error.
 */
#include "acquire/RemovableDrives.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;

// A machine made of files: a mount table, a /sys/block and a runtime folder.
class tst_RemovableDrives : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Every file the tests make lives under m_dir; init clears and refills it, so the directory
    // itself lasts for the whole run.
    QString path(const QString& relative) const { return m_dir.filePath(relative); }

    void write(const QString& relative, const QByteArray& content)
    {
        // QVERIFY in a void helper records the failure and returns from the helper only; the
        // calling test goes on. Parent folders are made first, so a file can be written at any
        // depth, such as sys/block/sdb/removable.
        QVERIFY(QDir().mkpath(QFileInfo(path(relative)).path()));
        QFile file(path(relative));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The write result is not checked; the file is flushed and closed when QFile leaves scope.
        file.write(content);
    }

    // A disk in sysfs: its removable flag and partition folders. `place` puts the disk's real
    // folder somewhere under devices/ and links /sys/block/<disk> to it, as the kernel does.
    void disk(const QString& name, const char* removable, const QStringList& partitions,
              const QString& place = {})
    {
        // With no place, the disk's folder is sys/block/<name> itself; with a place, sdf for
        // example lives under sys/devices/pci0000:00/.../block/sdf and sys/block/sdf becomes a
        // symbolic link to it.
        const QString real = place.isEmpty()
                                 ? QStringLiteral("sys/block/") + name
                                 : QStringLiteral("sys/devices/") + place + QLatin1Char('/') + name;
        // The flag gets a trailing newline as sysfs files carry one, for example "1\n".
        write(real + QStringLiteral("/removable"), QByteArray(removable) + '\n');
        for (const QString& p : partitions)
            QVERIFY(QDir().mkpath(path(real + QLatin1Char('/') + p)));
        if (!place.isEmpty()) {
            QVERIFY(QDir().mkpath(path(QStringLiteral("sys/block"))));
            // QFile::link makes a symbolic link on Linux, so the disk looks like a kernel block
            // entry that points into its device tree.
            QVERIFY(QFile::link(path(real), path(QStringLiteral("sys/block/") + name)));
        }
    }

    RemovableDrives drives() const
    {
        return {path(QStringLiteral("mounts")), path(QStringLiteral("sys/block")),
                path(QStringLiteral("run"))};
    }

private slots:
    void init()
    {
        // Removing and remaking the directory drops the mounts file, the run folder and any disks
        // an earlier test added.
        QDir(m_dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_dir.path()));
        // sda and loop0 are marked not removable, so their mounts must never be listed.
        disk(QStringLiteral("sda"), "0", {QStringLiteral("sda1"), QStringLiteral("sda2")});
        disk(QStringLiteral("loop0"), "0", {});
    }

    // Traced: sdb1, mounted twice, is listed once at its first mount point, with \040 read as a
    // space; sdc and sde are removable but unmounted, so absent; sdf and mmcblk0 say removable 0
    // yet are listed, being placed under a usb and an mmc device path; sdz1 has no sysfs entry and
    // is dropped.
    void listsRemovableMountsAndCameras()
    {
        // A card reader with three slots, one holding a card; a stick mounted twice; a USB camera
        // and a built-in SD slot that both claim fixed media.
        disk(QStringLiteral("sdb"), "1", {QStringLiteral("sdb1")});
        disk(QStringLiteral("sdc"), "1", {});
        disk(QStringLiteral("sdd"), "1", {QStringLiteral("sdd1")});
        disk(QStringLiteral("sde"), "1", {});
        disk(QStringLiteral("sdf"), "0", {},
             QStringLiteral("pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/host6/block"));
        disk(QStringLiteral("mmcblk0"), "0", {QStringLiteral("mmcblk0p1")},
             QStringLiteral("platform/sdhci/mmc_host/mmc0/mmc0:aaaa/block"));
        write(QStringLiteral("mounts"), "/dev/sda1 / ext4 rw,relatime 0 0\n"
                                        "proc /proc proc rw 0 0\n"
                                        "tmpfs /run tmpfs rw 0 0\n"
                                        "/dev/sdb1 /media/ann/STICK\\040ONE vfat rw 0 0\n"
                                        "/dev/sda2 /home ext4 rw 0 0\n"
                                        "/dev/loop0 /snap/core squashfs ro 0 0\n"
                                        "/dev/sdd1 /media/ann/CARD vfat rw 0 0\n"
                                        "/dev/sdb1 /mnt/again vfat rw 0 0\n"
                                        "/dev/sdf /media/ann/CAMERA vfat rw 0 0\n"
                                        "/dev/mmcblk0p1 /media/ann/SD exfat rw 0 0\n"
                                        "/dev/sdz1 /media/ann/UNKNOWN vfat rw 0 0\n");
        // Of the three gvfs folders, the phone and camera ones are expected and the network share
        // is not.
        for (const char* mount :
             {"mtp:host=Phone_123", "gphoto2:host=%5Busb%3A001%2C007%5D", "smb-share:server=nas"})
            QVERIFY(QDir().mkpath(path(QStringLiteral("run/gvfs/") + QLatin1String(mount))));

        // The expected order is the mounts table order for drives, then the gvfs folders, which
        // come as full paths under the run folder.
        const QStringList expected{QStringLiteral("/media/ann/STICK ONE"),
                                   QStringLiteral("/media/ann/CARD"),
                                   QStringLiteral("/media/ann/CAMERA"),
                                   QStringLiteral("/media/ann/SD"),
                                   path(QStringLiteral("run/gvfs/gphoto2:host=%5Busb%3A001%2C007%5D")),
                                   path(QStringLiteral("run/gvfs/mtp:host=Phone_123"))};
        QCOMPARE(drives().list(), expected);
    }

    void nothingRemovable_data()
    {
        QTest::addColumn<QByteArray>("mounts");
        QTest::newRow("fixed disks only")
            << QByteArray("/dev/sda1 / ext4 rw 0 0\n/dev/sda2 /home ext4 rw 0 0\n");
        QTest::newRow("empty table") << QByteArray();
        // Blank and whitespace-only lines, a device with no mount point, a lone word and stray
        // backslashes must all yield nothing.
        QTest::newRow("garbage") << QByteArray("\n\n   \n/dev/\nnonsense\n\\\\\\\n");
    }

    void nothingRemovable()
    {
        QFETCH(QByteArray, mounts);
        write(QStringLiteral("mounts"), mounts);
        // Only sda and loop0 exist here, both fixed, and there is no run folder.
        QCOMPARE(drives().list(), QStringList());
    }

    void missingSourcesListNothing()
    {
        // A mounts file and a sys folder that do not exist and an empty run path still give an
        // empty list, not an exception.
        const RemovableDrives none(path(QStringLiteral("no/mounts")), path(QStringLiteral("no/sys")),
                                   QString());
        QCOMPARE(none.list(), QStringList());
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(tst_RemovableDrives)
#include "tst_RemovableDrives.moc"

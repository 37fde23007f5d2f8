/*
 * Tests the recent-covers list that RecentCovers keeps in an INI settings file inside a temporary
 * directory. The tests cover its order and its cap of eight, entries whose file has gone, names in
 * any script, and that other content of the file is left untouched. Each test makes its cover
 * files through cover(), so every path it adds exists on disk. Most tests read the list back
 * through a new RecentCovers on the same path, so what is checked is what was stored, not only
 * what one object holds in memory.
 */
#include "FileBytes.h"
#include "coverfile/RecentCovers.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;

class tst_RecentCovers : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Every test uses this one path, and init deletes the file first, so each test starts with an
    // empty list.
    QString settings() const { return m_dir.filePath(QStringLiteral("Settings.ini")); }
    // A cover file that exists.
    QString cover(const QString& name) const
    {
        const QString path = m_dir.filePath(name);
        // Writes a two-byte file only so that the path exists. No test here looks at what the file
        // holds.
        test::writeBytes(path, "PK");
        return path;
    }
    // Reduces entries to bare file names, so the expected lists do not depend on where the
    // temporary directory was created.
    static QStringList paths(const QList<RecentCovers::Entry>& entries)
    {
        QStringList list;
        for (const RecentCovers::Entry& e : entries)
            list << QFileInfo(e.path).fileName();
        return list;
    }

private slots:
    // QtTest calls init before every test function. The QTemporaryDir lasts as long as the test
    // object, so only the settings file needs removing.
    void init() { QFile::remove(settings()); }

    // Most recent first, each file once, eight at most.
    void keepsTheLastEight_data()
    {
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("none") << QStringList{} << QStringList{};
        QTest::newRow("newest first") << QStringList{"a", "b", "c"} << QStringList{"c", "b", "a"};
        QTest::newRow("opened again moves up") << QStringList{"a", "b", "c", "a"} << QStringList{"a", "c", "b"};
        // Ten files added with a cap of eight: "1" and "2", the oldest, drop out, and the rest are
        // listed newest first.
        QTest::newRow("the oldest go") << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}
                                       << QStringList{"10", "9", "8", "7", "6", "5", "4", "3"};
    }
    void keepsTheLastEight()
    {
        QFETCH(QStringList, added);
        QFETCH(QStringList, listed);
        RecentCovers recent(settings());
        for (const QString& name : added)
            QVERIFY(recent.add(cover(name + QStringLiteral(".tessaly"))));
        QStringList expected;
        for (const QString& name : listed)
            expected << name + QStringLiteral(".tessaly");
        // A fresh object on the same file shows the order as stored, not the state of the object
        // that did the adding.
        QCOMPARE(paths(RecentCovers(settings()).entries()), expected);
    }

    // A file gone (or on a drive not mounted now) stays in its place, marked, and comes back with its drive.
    void missingFileStaysMarked()
    {
        RecentCovers recent(settings());
        const QString gone = cover(QStringLiteral("gone.tessaly"));
        recent.add(gone);
        recent.add(cover(QStringLiteral("here.tessaly")));
        // The file is deleted only after both adds. entries() must still list it second, behind
        // the newer "here", with exists false.
        QFile::remove(gone);
        const QList<RecentCovers::Entry> entries = recent.entries();
        QCOMPARE(entries.size(), 2);
        QVERIFY(entries[0].exists);
        QVERIFY(!entries[1].exists);
        QCOMPARE(entries[1].path, gone);
    }

    // Settings.ini is Windows-1252; a name in any script comes back whole all the same.
    void namesSurviveTheFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("Cyrillic and Chinese") << QStringLiteral("Обложка 封面.tessaly");
        // Equals signs, semicolons, brackets, quotes, a hash and a percent escape all carry
        // meaning in INI syntax, so they would break a name that was written naively.
        QTest::newRow("INI characters") << QStringLiteral("a=b;c [d] \"e\" #f%20.tessaly");
        QTest::newRow("accents") << QStringLiteral("Hülle für Café.tessaly");
    }
    void namesSurviveTheFile()
    {
        QFETCH(QString, name);
        const QString path = cover(name);
        QVERIFY(RecentCovers(settings()).add(path));
        const QList<RecentCovers::Entry> entries = RecentCovers(settings()).entries();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0].path, path);
        QVERIFY(entries[0].exists);
    }

    // The list lives in a section of its own: the settings and comments around it stay as they were.
    void otherSettingsStay()
    {
        // The file uses CRLF line ends and a comment line. The test requires the new content to
        // start with exactly these bytes, so the list must go after them.
        const QByteArray before = "; kept\r\n[SETTINGS]\r\nLang=German\r\nLastTemplateUsed=VHS Standard Size\r\n";
        QVERIFY(test::writeBytes(settings(), before));
        QVERIFY(RecentCovers(settings()).add(cover(QStringLiteral("x.tessaly"))));
        const QByteArray after = test::fileBytes(settings());
        QVERIFY2(after.startsWith(before), after.constData());
        QVERIFY2(after.contains("[RecentCovers]\r\nFile1=file://"), after.constData());
    }
};

QTEST_GUILESS_MAIN(tst_RecentCovers)
#include "tst_RecentCovers.moc"

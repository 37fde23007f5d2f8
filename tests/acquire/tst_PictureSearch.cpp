#include "Patience.h"
#include "SearchGate.h"
#include "acquire/PictureSearch.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using namespace tessaly;

class tst_PictureSearch : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const QString& relative) const { return m_dir.filePath(relative); }

    void touch(const QString& relative)
    {
        QVERIFY(QDir().mkpath(QFileInfo(path(relative)).path()));
        QFile file(path(relative));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    void folder(const QString& relative) { QVERIFY(QDir().mkpath(path(relative))); }

    QStringList searched(const QString& relative) const
    {
        QStringList found;
        std::atomic<bool> cancelled{false};
        PictureSearch::searchFolder(
            path(relative), [&found](const QString& p) { found << p; }, cancelled);
        return found;
    }

    QStringList paths(const QString& base, const QStringList& names) const
    {
        QStringList out;
        for (const QString& n : names)
            out << path(base + QLatin1Char('/') + n);
        return out;
    }

    // Every path of every batch a spy on found() saw.
    static QStringList collected(const QSignalSpy& found)
    {
        QStringList all;
        for (const auto& batch : found)
            all += batch.at(0).toStringList();
        return all;
    }

    static QStringList sorted(QStringList list)
    {
        list.sort();
        return list;
    }

private slots:
    void init()
    {
        QDir(m_dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_dir.path()));
    }

    void pictureNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("picture");
        QTest::newRow("JPG") << "DSC_0001.JPG" << true;
        QTest::newRow("jpg") << "a.jpg" << true;
        QTest::newRow("jpeg") << "a.jpeg" << true;
        QTest::newRow("JPEG") << "a.JPEG" << true;
        QTest::newRow("mixed case Jpg") << "a.Jpg" << true;
        QTest::newRow("mixed case bMp") << "a.bMp" << true;
        QTest::newRow("bmp") << "a.bmp" << true;
        // Every format a slot opens, not only the camera's own.
        QTest::newRow("png") << "a.png" << true;
        QTest::newRow("gif") << "a.gif" << true;
        QTest::newRow("metafile") << "a.WMF" << true;
        QTest::newRow("tiff") << "scan.tiff" << true;
        QTest::newRow("text") << "notes.txt" << false;
        QTest::newRow("camera raw sidecar") << "DSC_0001.xmp" << false;
        QTest::newRow("no ending") << "jpg" << false;
        QTest::newRow("ending not last") << "a.jpg.txt" << false;
        QTest::newRow("two dots") << "holiday.2024.jpeg" << true;
        QTest::newRow("longer ending") << "a.jpgx" << false;
        QTest::newRow("trailing dot") << "a.jpg." << false;
        QTest::newRow("non-ASCII name") << QString::fromUtf8("Plage d'été.JPG") << true;
    }

    void pictureNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, picture);
        touch(QStringLiteral("names/") + name);
        QCOMPARE(searched(QStringLiteral("names")), picture ? paths(QStringLiteral("names"), {name}) : QStringList());
    }

    void endingComesFromTheFileName()
    {
        for (const char* name : {"DSC1.JPG", "DSC2.jpg", "DSC3.jpeg", "DSC4.Jpg", "DSC5.txt", "DSC6.bmp"})
            touch(QStringLiteral("card/") + QLatin1String(name));
        // A dot in a folder name gives the files below it no ending.
        touch(QStringLiteral("card/Trip.jpg/README"));
        touch(QStringLiteral("card/my.photos/noending"));
        touch(QStringLiteral("card/my.photos/IMG.JPG"));
        QCOMPARE(sorted(searched(QStringLiteral("card"))),
                 sorted(paths(QStringLiteral("card"), {"DSC1.JPG", "DSC2.jpg", "DSC3.jpeg", "DSC4.Jpg",
                                                       "DSC6.bmp", "my.photos/IMG.JPG"})));
        // The same when the searched folder itself has a dot and the name given ends in a slash.
        touch(QStringLiteral("v1.2/photo"));
        touch(QStringLiteral("v1.2/a.jpg"));
        QStringList found;
        std::atomic<bool> cancelled{false};
        PictureSearch::searchFolder(
            path(QStringLiteral("v1.2/")), [&found](const QString& p) { found << p; }, cancelled);
        QCOMPARE(found, QStringList{path(QStringLiteral("v1.2/a.jpg"))});
    }

    void depthFirstFilesBeforeSubfolders()
    {
        // root: two files and two subtrees; s1 holds a file and a deeper folder.
        touch(QStringLiteral("root/a.jpg"));
        touch(QStringLiteral("root/b.jpg"));
        touch(QStringLiteral("root/s1/c.jpg"));
        touch(QStringLiteral("root/s1/deep/d.jpg"));
        touch(QStringLiteral("root/s1/deep/deeper/e.jpg"));
        touch(QStringLiteral("root/s2/f.jpg"));
        folder(QStringLiteral("root/empty/emptier"));
        const QStringList found = searched(QStringLiteral("root"));
        QCOMPARE(found.size(), 6);
        QCOMPARE(sorted(found.mid(0, 2)), paths(QStringLiteral("root"), {"a.jpg", "b.jpg"}));
        // The subtrees come whole, one after the other, each folder's files before its subfolders'.
        const QStringList s1 = paths(QStringLiteral("root/s1"), {"c.jpg", "deep/d.jpg", "deep/deeper/e.jpg"});
        const QStringList s2 = paths(QStringLiteral("root/s2"), {"f.jpg"});
        QVERIFY2(found.mid(2) == s1 + s2 || found.mid(2) == s2 + s1,
                 qPrintable(found.join(QLatin1Char('\n'))));
    }

    void linksAreNotFollowedIntoFolders()
    {
        touch(QStringLiteral("card/DCIM/a.jpg"));
        folder(QStringLiteral("elsewhere"));
        touch(QStringLiteral("elsewhere/b.jpg"));
        // A loop back to the top, a link to a folder outside, a link to a picture, a dangling link.
        QVERIFY(QFile::link(path(QStringLiteral("card")), path(QStringLiteral("card/DCIM/loop"))));
        QVERIFY(QFile::link(path(QStringLiteral("elsewhere")), path(QStringLiteral("card/outside.jpg"))));
        QVERIFY(
            QFile::link(path(QStringLiteral("elsewhere/b.jpg")), path(QStringLiteral("card/linked.JPG"))));
        QVERIFY(QFile::link(path(QStringLiteral("gone.jpg")), path(QStringLiteral("card/dangling.jpg"))));
        QCOMPARE(sorted(searched(QStringLiteral("card"))),
                 sorted(paths(QStringLiteral("card"), {"DCIM/a.jpg", "linked.JPG"})));
    }

    void missingOrUnreadableFoldersFindNothing()
    {
        QCOMPARE(searched(QStringLiteral("not there")), QStringList());
        touch(QStringLiteral("plain.jpg"));
        QCOMPARE(searched(QStringLiteral("plain.jpg")), QStringList());
        // Root reads every folder whatever its mode, so the closed folder is tried as another user only.
        touch(QStringLiteral("card/closed/x.jpg"));
        touch(QStringLiteral("card/open/y.jpg"));
        QFile::setPermissions(path(QStringLiteral("card/closed")), QFileDevice::Permissions());
        const QStringList found = searched(QStringLiteral("card"));
        QFile::setPermissions(path(QStringLiteral("card/closed")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(found.contains(path(QStringLiteral("card/open/y.jpg"))));
        if (geteuid() != 0)
            QCOMPARE(found.size(), 1);
    }

    void runsOffThreadAndReportsTheCount()
    {
        touch(QStringLiteral("one/a.jpg"));
        touch(QStringLiteral("one/x/b.bmp"));
        touch(QStringLiteral("two/c.jpeg"));
        PictureSearch search;
        QSignalSpy found(&search, &PictureSearch::found);
        QSignalSpy finished(&search, &PictureSearch::finished);
        search.start(
            {path(QStringLiteral("one")), path(QStringLiteral("missing")), path(QStringLiteral("two"))});
        QVERIFY(search.isRunning());
        QVERIFY(finished.wait(test::Patience));
        QVERIFY(!search.isRunning());
        const QStringList all = collected(found);
        QCOMPARE(all, (QStringList{path(QStringLiteral("one/a.jpg")), path(QStringLiteral("one/x/b.bmp")),
                                   path(QStringLiteral("two/c.jpeg"))}));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), 3);
    }

    // The replaced search is held until the new one has begun, then posts pictures: none of them may
    // arrive, before or after the new search's own results.
    void newSearchReplacesTheRunningOne()
    {
        touch(QStringLiteral("small/a.jpg"));
        touch(QStringLiteral("small/b.jpg"));
        test::SearchGate gate(path(QStringLiteral("held")));
        PictureSearch search;
        search.setWalk(gate.walk());
        QSignalSpy found(&search, &PictureSearch::found);
        QSignalSpy finished(&search, &PictureSearch::finished);
        search.start({path(QStringLiteral("held"))});
        QVERIFY(gate.waitUntilHeld());
        // Cancelled by the new search, the old worker goes on and posts what it found.
        search.start({path(QStringLiteral("small"))});
        QVERIFY(gate.waitUntilReported());
        QVERIFY(finished.wait(test::Patience));
        // Whatever the old worker posted is queued by now.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(sorted(collected(found)), paths(QStringLiteral("small"), {"a.jpg", "b.jpg"}));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), 2);
        QVERIFY(!search.isRunning());
    }

    // The gate's pictures themselves get through when their search is the latest one.
    void heldSearchReportsOnceReleased()
    {
        test::SearchGate gate(path(QStringLiteral("held")));
        PictureSearch search;
        search.setWalk(gate.walk());
        QSignalSpy found(&search, &PictureSearch::found);
        QSignalSpy finished(&search, &PictureSearch::finished);
        search.start({path(QStringLiteral("held"))});
        QVERIFY(gate.waitUntilHeld());
        QVERIFY(search.isRunning());
        gate.release();
        QVERIFY(finished.wait(test::Patience));
        QCOMPARE(collected(found), gate.pictures());
        QCOMPARE(finished.at(0).at(0).toInt(), int(PictureSearch::BatchSize));
    }

    void cancelledSearchSaysNothingMore()
    {
        test::SearchGate gate(path(QStringLiteral("held")));
        PictureSearch search;
        search.setWalk(gate.walk());
        QSignalSpy found(&search, &PictureSearch::found);
        QSignalSpy finished(&search, &PictureSearch::finished);
        search.start({path(QStringLiteral("held"))});
        QVERIFY(gate.waitUntilHeld());
        search.cancel();
        QVERIFY(!search.isRunning());
        // Let go by the cancel itself, the worker still posts what it found.
        QVERIFY(gate.waitUntilReported());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(found.size(), 0);
        QCOMPARE(finished.size(), 0);
    }

    void destroyedWhileRunning()
    {
        test::SearchGate gate(path(QStringLiteral("held")));
        auto search = std::make_unique<PictureSearch>();
        search->setWalk(gate.walk());
        search->start({path(QStringLiteral("held"))});
        QVERIFY(gate.waitUntilHeld());
        search->start({path(QStringLiteral("held"))});
        QVERIFY(gate.waitUntilHeld());
        // Both workers post pictures while the object goes; none may arrive at it afterwards.
        search.reset();
        QVERIFY(gate.waitUntilReported());
        QVERIFY(gate.waitUntilReported());
        QCoreApplication::sendPostedEvents();
    }
};

QTEST_GUILESS_MAIN(tst_PictureSearch)
#include "tst_PictureSearch.moc"

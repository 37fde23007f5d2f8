/*
 * Tests Download, which fetches an address into a target file under a size limit. It emits
 * progress, then one outcome signal: finished, or failed carrying a RuntimeError. Success must
 * replace the target with exactly the received body; every failure must keep the old file and
 * leave no other file in its folder. setIdleTimeout, setDeadline and setBodyCheck are set before
 * start, and a second start replaces a transfer still running.
 */
#include "online/Download.h"

#include "FileBytes.h"
#include "HttpTestServer.h"
#include "Patience.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;
using tessaly::test::HttpTestServer;
using tessaly::test::fileBytes;
using tessaly::test::writeBytes;

Q_DECLARE_METATYPE(HttpTestServer::Reply)

namespace {

// One MiB limit used by every test; a body announced or streamed beyond it ends in TooLarge.
constexpr qint64 ListLimit = 1024 * 1024;
// The contents every failing download must leave untouched.
const QByteArray Old = "[Coversites]\nold=good list\n";

// Waits for the outcome; the error number, or 0 for a stored file.
int outcome(Download& download)
{
    // The spies attach only after start has returned, so these tests rely on Download reporting
    // its outcome from the event loop, not from inside start.
    QSignalSpy done(&download, &Download::finished);
    QSignalSpy failed(&download, &Download::failed);
    // -1 means no outcome in time and -2 means more than one outcome or a download still running.
    // Neither can be mistaken for 0 or an error number.
    if (!QTest::qWaitFor([&] { return done.count() + failed.count() > 0; }, test::Patience))
        return -1;
    // One outcome only, however the transfer ended: what was already queued arrives now, and a
    // download that runs no more has nothing left that could report later.
    QCoreApplication::sendPostedEvents();
    if (done.count() + failed.count() != 1 || download.isRunning())
        return -2;
    // A RuntimeError can travel in a QVariant only because of the metatype declaration and its
    // registration in initTestCase.
    return failed.isEmpty() ? 0 : failed.first().first().value<RuntimeError>().number;
}

} // namespace

Q_DECLARE_METATYPE(tessaly::RuntimeError)

class tst_Download : public QObject {
    Q_OBJECT

private slots:
    // QSignalSpy can store RuntimeError arguments of `failed` only once the type is registered.
    void initTestCase() { qRegisterMetaType<RuntimeError>(); }

    void storesTheWholeBody_data()
    {
        QTest::addColumn<HttpTestServer::Reply>("reply");
        QTest::addColumn<qint64>("total");
        // 300003 bytes, which arrive over many reads; the "end" tail shows the last piece was
        // kept.
        const QByteArray body = QByteArray(300000, 'a') + "end";
        QTest::newRow("with length") << HttpTestServer::Reply{200, body} << qint64(body.size());
        // Chunked replies carry no length, so progress must report a total of -1.
        QTest::newRow("in chunks, without length")
            << HttpTestServer::Reply{200, body, HttpTestServer::Kind::Chunked} << qint64(-1);
        QTest::newRow("empty body") << HttpTestServer::Reply{200, QByteArray()} << qint64(0);
    }
    void storesTheWholeBody()
    {
        QFETCH(HttpTestServer::Reply, reply);
        QFETCH(qint64, total);
        HttpTestServer server;
        server.serve("/f", reply);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("CvrS.bin"));
        // 500000 bytes, longer than any new body, so leftover tail bytes would show in the
        // comparison.
        QVERIFY(writeBytes(target, QByteArray(500000, 'o'))); // longer than the new body: nothing of it may stay
        Download download;
        QSignalSpy progress(&download, &Download::progress);
        download.start(server.url("/f"), target, ListLimit);
        QCOMPARE(outcome(download), 0);
        QCOMPARE(fileBytes(target), reply.body);
        QVERIFY(!progress.isEmpty());
        // The final progress report gives the full received count and the announced total.
        QCOMPARE(progress.last().at(0).toLongLong(), qint64(reply.body.size()));
        QCOMPARE(progress.last().at(1).toLongLong(), total);
        // Only the target remains, hidden files included, so any temporary file was renamed or
        // removed.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("CvrS.bin")});
        // Asked for as it is: a compressed body that stops early would pass for a whole one.
        QVERIFY(server.lastRequest("/f").contains("\r\nAccept-Encoding: identity"));
    }

    void followsWebRedirects()
    {
        HttpTestServer server;
        server.serve("/new", "moved body");
        // An http redirect to another http path on the server is followed.
        server.redirect("/old", server.url("/new").toString().toLatin1());
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("f"));
        Download download;
        download.start(server.url("/old"), target, ListLimit);
        QCOMPARE(outcome(download), 0);
        QCOMPARE(fileBytes(target), QByteArray("moved body"));
    }

    // Every failure keeps the good file and leaves no temporary file behind.
    void failureKeepsTheOldFile_data()
    {
        using K = HttpTestServer::Kind;
        QTest::addColumn<HttpTestServer::Reply>("reply");
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("deadlineMs"); // 0: the default
        QTest::newRow("404") << HttpTestServer::Reply{404, "gone"} << 404 << 0;
        QTest::newRow("500") << HttpTestServer::Reply{500, "oops"} << 500 << 0;
        QTest::newRow("never answers") << HttpTestServer::Reply{200, {}, K::Silent} << Err::TimedOut << 0;
        // 5000 bytes are announced but fewer are sent before the connection ends.
        QTest::newRow("body cut short") << HttpTestServer::Reply{200, "[Coversites]\nname=A", K::CutShort, 5000}
                                        << Err::TransferCut << 0;
        QTest::newRow("2 GB announced") << HttpTestServer::Reply{200, "x", K::CutShort, 2LL * 1024 * 1024 * 1024}
                                        << Err::TooLarge << 0;
        // With no length given, the size limit alone stops an endless body.
        QTest::newRow("endless without length") << HttpTestServer::Reply{200, {}, K::Endless} << Err::TooLarge << 0;
        // Redirects may lead only to web addresses; ftp and file targets are refused.
        QTest::newRow("redirect to ftp")
            << HttpTestServer::Reply{302, {}, K::Normal, -1, {{"Location", "ftp://127.0.0.1/CvrS.bin"}}}
            << Err::AddressRefused << 0;
        QTest::newRow("redirect to a file")
            << HttpTestServer::Reply{301, {}, K::Normal, -1, {{"Location", "file:///etc/passwd"}}}
            << Err::AddressRefused << 0;
        // The path redirects to itself until the redirect count runs out.
        QTest::newRow("redirect loop") << HttpTestServer::Reply{302, {}, K::Normal, -1, {{"Location", "/f"}}}
                                       << Err::TooManyRedirects << 0;
        // Bodies whose end cannot be told from a cut.
        QByteArray list = "[Coversites]\n";
        for (int i = 0; i < 40; ++i)
            list += "name=Site " + QByteArray::number(i) + "\nSiteURL=http://site" + QByteArray::number(i) +
                    ".example/\ninfo=Covers\nrating=3\n";
        // The whole body arrives, but a close cannot be told from a cut, so it is refused.
        QTest::newRow("without length, ended by closing") << HttpTestServer::Reply{200, list, K::NoLength}
                                                          << Err::LengthUnconfirmed << 0;
        QTest::newRow("gzip body cut short")
            << HttpTestServer::Reply{200, list, K::GzipCut} << Err::LengthUnconfirmed << 0;
        QTest::newRow("gzip body cut short, with its length")
            << HttpTestServer::Reply{200, list, K::GzipCutWithLength} << Err::LengthUnconfirmed << 0;
        // Two differing length headers, so no single length can be confirmed.
        QTest::newRow("two lengths") << HttpTestServer::Reply{200, list.left(30), K::TwoLengths, 20}
                                     << Err::LengthUnconfirmed << 0;
        // Chunk framing shows where the body stopped, so this is reported as a cut, not as
        // unconfirmed.
        QTest::newRow("chunks cut short") << HttpTestServer::Reply{200, list, K::ChunkedCut} << Err::TransferCut << 0;
        // A byte now and then keeps the idle time-out from ever running out; the deadline does not wait.
        QTest::newRow("trickle past the deadline")
            << HttpTestServer::Reply{200, QByteArray(100000, 'x'), K::Trickle} << Err::TimedOut << 1000;
    }
    void failureKeepsTheOldFile()
    {
        QFETCH(HttpTestServer::Reply, reply);
        QFETCH(int, error);
        QFETCH(int, deadlineMs);
        HttpTestServer server;
        server.serve("/f", reply);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("CvrS.bin"));
        QVERIFY(writeBytes(target, Old));
        Download download;
        // Silence is given up on quickly only where it is the answer: a busy machine is slow to answer too.
        if (reply.kind == HttpTestServer::Kind::Silent)
            download.setIdleTimeout(300);
        if (deadlineMs > 0)
            download.setDeadline(deadlineMs);
        download.start(server.url("/f"), target, ListLimit);
        QCOMPARE(outcome(download), error);
        QCOMPARE(fileBytes(target), Old);
        // Hidden files are listed too, so a leftover temporary file would fail this.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("CvrS.bin")});
    }

    void refusedBeforeAnyTransfer_data()
    {
        QTest::addColumn<QUrl>("address");
        QTest::addColumn<int>("error");
        // refusingUrl names an address where the connection is refused.
        QTest::newRow("connection refused") << HttpTestServer::refusingUrl("/f") << Err::CannotConnect;
        QTest::newRow("ftp") << QUrl(QStringLiteral("ftp://127.0.0.1/Install.exe")) << Err::AddressRefused;
        QTest::newRow("file") << QUrl(QStringLiteral("file:///bin/sh")) << Err::AddressRefused;
        // An empty QUrl counts as a refused address.
        QTest::newRow("no address") << QUrl() << Err::AddressRefused;
    }
    void refusedBeforeAnyTransfer()
    {
        QFETCH(QUrl, address);
        QFETCH(int, error);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("f"));
        QVERIFY(writeBytes(target, Old));
        Download download;
        download.start(address, target, ListLimit);
        QCOMPARE(outcome(download), error);
        QCOMPARE(fileBytes(target), Old);
    }

    void bodyCheckDecidesBeforeTheFileIsReplaced()
    {
        HttpTestServer server;
        server.serve("/bad", "garbage");
        server.serve("/good", "[Coversites]\n");
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("f"));
        QVERIFY(writeBytes(target, Old));
        Download download;
        // The check sees the whole body before the target is replaced; returning an error keeps
        // the old file.
        download.setBodyCheck([](const QByteArray& body) -> std::optional<RuntimeError> {
            if (!body.startsWith('['))
                return RuntimeError::of(Err::DamagedList);
            return std::nullopt;
        });
        download.start(server.url("/bad"), target, ListLimit);
        QCOMPARE(outcome(download), Err::DamagedList);
        QCOMPARE(fileBytes(target), Old);
        // The same object is started again after its first outcome, with the body check still in
        // place.
        download.start(server.url("/good"), target, ListLimit);
        QCOMPARE(outcome(download), 0);
        QCOMPARE(fileBytes(target), QByteArray("[Coversites]\n"));
    }

    void unwritableFolderFails()
    {
        HttpTestServer server;
        server.serve("/f", "body");
        QTemporaryDir dir;
        Download download;
        // The missing subfolder makes the file unwritable, so the download fails with
        // PathFileAccess.
        download.start(server.url("/f"), dir.filePath(QStringLiteral("missing/f")), ListLimit);
        QCOMPARE(outcome(download), Err::PathFileAccess);
    }

    void restartDropsTheRunningTransfer()
    {
        HttpTestServer server;
        server.serve("/slow", HttpTestServer::Reply{200, {}, HttpTestServer::Kind::Silent});
        server.serve("/f", "second");
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("f"));
        Download download;
        download.start(server.url("/slow"), target, ListLimit);
        // Waits until the silent request has reached the server, so the second start interrupts a
        // live transfer.
        QVERIFY(QTest::qWaitFor([&] { return server.requests("/slow") == 1; }, test::Patience));
        download.start(server.url("/f"), target, ListLimit);
        // outcome demands exactly one signal, so the dropped transfer must report nothing at all.
        QCOMPARE(outcome(download), 0);
        QCOMPARE(fileBytes(target), QByteArray("second"));
    }
};

// No widgets are used, so the GUI-less main suffices.
QTEST_GUILESS_MAIN(tst_Download)
#include "tst_Download.moc"

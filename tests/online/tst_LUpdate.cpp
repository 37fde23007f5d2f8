/*
 * Exercises the live update window against a local HTTP test server. LUpdate fetches a description
 * file, offers a version newer than 220, downloads the checked installer, checks its signature
 * against a key pair made once for the run, and only then starts it and asks the program to exit.
 * Each test gets a fresh program folder, server and parent widget from init. open builds the
 * window, counts exit requests through setExit so the test process keeps running, and waits for
 * the description fetch to finish. The installer is a shell script that writes a marker outside
 * the program folder, so a started installer can be detected.
 */
#include "ControllerHost.h"
#include "FileBytes.h"
#include "HttpTestServer.h"
#include "Patience.h"
#include "SigningKey.h"
#include "document/CoverDocument.h"
#include "base/ProgramFolder.h"
#include "document/StatusLine.h"
#include "online/Download.h"
#include "online/ui/LUpdate.h"
#include "online/ui/LiveUpdateController.h"
#include "print/QtPrinter.h"
#include "settings/SettingsFile.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <sodium.h>

using namespace tessaly;
using tessaly::test::HttpTestServer;
using tessaly::test::writeBytes;
using KeyPair = tessaly::test::SigningKey;

// Declared so Reply and Kind can be columns of data-driven tests.
Q_DECLARE_METATYPE(HttpTestServer::Reply)
Q_DECLARE_METATYPE(HttpTestServer::Kind)

namespace {

const QByteArray DescriptionPath = "/TSY/Live/Update.bin";
const QByteArray InstallerPath = "/TSY/Setup.sh";
const QString Entry = QStringLiteral("Tessaly 3.0.0 - new cover types");

// Lines end in CRLF; the location, padded with two spaces on each side, and the signature are
// written only when given, so rows can leave either out.
QByteArray description(const QByteArray& version, const QByteArray& location = {}, const QByteArray& signature = {})
{
    QByteArray text = "[APP]\r\nLatestAppVer=" + version + "\r\nLatestAppDis=" + Entry.toLatin1() + "\r\n";
    if (!location.isEmpty())
        text += "LatestAppLoc=  " + location + "  \r\n";
    if (!signature.isEmpty())
        text += "LatestAppSig=" + signature + "\r\n";
    return text;
}

} // namespace

class tst_LUpdate : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<HttpTestServer> m_server;
    std::unique_ptr<KeyPair> m_trusted;
    // Lives for the whole run, outside the per-test program folder, so the marker path stays
    // fixed; init removes any old marker.
    std::unique_ptr<QTemporaryDir> m_markDir;
    QWidget* m_main = nullptr;
    QPointer<LUpdate> m_window;
    // Counts calls to the exit callback; a correct install asks for exactly one.
    int m_exits = 0;
    // Silence is given up on quickly only where it is the answer: a busy machine is slow to answer too.
    bool m_silentServer = false;

    ProgramFolder folder() const { return ProgramFolder(m_dir->path()); }
    QString descriptionFile() const { return folder().file(QStringLiteral("Update.bin")); }
    QString installerFile() const { return folder().file(QStringLiteral("Temp/Install.exe")); }
    QString marker() const { return m_markDir->filePath(QStringLiteral("installer-ran")); }
    // A small installer that leaves a mark when it runs.
    QByteArray installer() const { return "#!/bin/sh\necho ran > '" + marker().toLocal8Bit() + "'\n"; }

    LUpdate& open()
    {
        m_window = new LUpdate(folder(), m_server->url(DescriptionPath), InstallerSignature(m_trusted->publicKey),
                               false, m_main);
        m_window->setExit([this] { ++m_exits; });
        if (m_silentServer) {
            // Shortened only for a silent server, where the timeout is the expected answer.
            m_window->Updater->setIdleTimeout(400);
            m_window->Downloader->setIdleTimeout(400);
        }
        m_window->show();
        m_window->load();
        // QVERIFY returns from the function it is in, and open returns a reference, so the check
        // is wrapped in a lambda whose failure just ends the lambda.
        [&] { QVERIFY(QTest::qWaitFor([&] { return !m_window->Updater->isRunning(); }, test::Patience)); }();
        return *m_window;
    }
    void checkAndInstall(LUpdate& w)
    {
        QCOMPARE(w.List1->count(), 1);
        // The entry starts unchecked, so it has to be ticked before Command1 starts a download.
        w.List1->item(0)->setCheckState(Qt::Checked);
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !w.Downloader->isRunning(); }, test::Patience));
    }
    // An update that ended short of the installer says what happened, and nothing says to wait.
    static void endedSaying(const LUpdate& w, const QString& status, const QString& outcome)
    {
        QCOMPARE(w.Label1->text(), status);
        // Outcome must be showing, with no progress bar and no wait message in Label2.
        QVERIFY(w.Outcome->isVisible());
        QCOMPARE(w.Outcome->text(), outcome);
        QVERIFY(w.Label2->text().isEmpty());
        QVERIFY(!w.ProgressBar1->isVisible());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(sodium_init() >= 0);
        // One trusted key for the whole run: the case tables sign with it before each test starts.
        m_trusted = std::make_unique<KeyPair>();
        m_markDir = std::make_unique<QTemporaryDir>();
    }
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_server = std::make_unique<HttpTestServer>();
        // The window is parented to this widget; cleanup deletes the window first, and its
        // QPointer is already null if the window closed itself.
        m_main = new QWidget;
        m_exits = 0;
        m_silentServer = false;
        // An earlier test's marker would otherwise pass the install check.
        QFile::remove(marker());
    }
    void cleanup()
    {
        delete m_window;
        delete m_main;
        m_server.reset();
        m_dir.reset();
    }

    void offersOnlyANewerVersion_data()
    {
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<bool>("offered");
        // The version is compared as a number: 1000 beats 220 although it sorts before it as text,
        // while 3.0.0, text and a missing value are not offered.
        QTest::newRow("equal") << QByteArray("220") << false;
        QTest::newRow("300") << QByteArray("300") << true;
        QTest::newRow("1000") << QByteArray("1000") << true;
        QTest::newRow("older") << QByteArray("210") << false;
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("dotted") << QByteArray("3.0.0") << false;
        QTest::newRow("text") << QByteArray("new") << false;
    }
    void offersOnlyANewerVersion()
    {
        QFETCH(QByteArray, version);
        QFETCH(bool, offered);
        // Port 1 is never contacted here; the location only has to be present.
        const QByteArray text = description(version, "http://127.0.0.1:1/x");
        m_server->serve(DescriptionPath, text);
        LUpdate& w = open();
        QFile stored(descriptionFile());
        QVERIFY(stored.open(QIODevice::ReadOnly));
        // The description is stored in the program folder byte for byte as served.
        QCOMPARE(stored.readAll(), text);
        QCOMPARE(w.List1->count(), offered ? 1 : 0);
        QCOMPARE(w.Command1->isEnabled(), offered);
        if (offered) {
            QCOMPARE(w.List1->item(0)->text(), Entry);
            QCOMPARE(w.List1->item(0)->checkState(), Qt::Unchecked);
            QCOMPARE(w.Label1->text(), QStringLiteral("Please Check The Update/s To Install"));
            QCOMPARE(w.Label2->text(), QStringLiteral("1 Update Item/s Available For Download.."));
        } else {
            QCOMPARE(w.Label1->text(), QStringLiteral("Ready....."));
            QCOMPARE(w.Label2->text(), QStringLiteral("No Updates Found At This Time"));
        }
    }

    void uncheckedEntryDoesNothing()
    {
        m_server->serve(InstallerPath, installer());
        m_server->serve(DescriptionPath, description("300", m_server->url(InstallerPath).toEncoded(),
                                                     m_trusted->sign(installer())));
        LUpdate& w = open();
        // Clicking with the entry unchecked must neither download nor request an exit.
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        // A download would be running from the click on.
        QVERIFY(!w.Downloader->isRunning());
        QCOMPARE(m_server->requests(InstallerPath), 0);
        QVERIFY(!w.ProgressBar1->isVisible());
        QCOMPARE(m_exits, 0);
    }

    // Opening deletes the old description, so a failed fetch leaves none behind.
    void failedFetchLeavesNoDescription_data()
    {
        QTest::addColumn<HttpTestServer::Reply>("reply");
        QTest::addColumn<QString>("status");
        // A 500 with a valid description in its body is still a failure.
        QTest::newRow("404") << HttpTestServer::Reply{404, "gone"} << "Status:Error! 404 Not Found";
        QTest::newRow("500") << HttpTestServer::Reply{500, description("999")} << "Status:Error! 500 Internal Server Error";
        QTest::newRow("silent") << HttpTestServer::Reply{200, {}, HttpTestServer::Kind::Silent}
                                << "Status:Error! 35761 Request timed out";
        // Only part of a description is sent before the connection drops.
        QTest::newRow("cut short") << HttpTestServer::Reply{200, "[APP]\nLatestAppVer=3", HttpTestServer::Kind::CutShort, 400}
                                   << "Status:Error! 35765 The transfer was cut short";
        // Binary bytes in place of the text description.
        QTest::newRow("garbage") << HttpTestServer::Reply{200, QByteArray("\x89PNG\r\n\x1a\n\0\0", 10)}
                                 << "Status:Error! 35770 The downloaded file is damaged";
    }
    void failedFetchLeavesNoDescription()
    {
        QFETCH(HttpTestServer::Reply, reply);
        QFETCH(QString, status);
        // An old description is written first so the test shows that opening removes it.
        QVERIFY(writeBytes(descriptionFile(), description("300")));
        m_server->serve(DescriptionPath, reply);
        m_silentServer = reply.kind == HttpTestServer::Kind::Silent;
        LUpdate& w = open();
        endedSaying(w, status, QStringLiteral("The check for updates failed."));
        QVERIFY(!QFile::exists(descriptionFile()));
        QCOMPARE(w.List1->count(), 0);
        QVERIFY(!w.Command1->isEnabled());
    }

    void signedInstallerStartsAndTheProgramEnds_data()
    {
        QTest::addColumn<HttpTestServer::Kind>("kind");
        QTest::addColumn<int>("maximum");
        // With a length the bar's maximum is the installer's size in bytes; chunked without a
        // length, maximum 0 makes it a busy bar.
        QTest::newRow("with length") << HttpTestServer::Kind::Normal << int(installer().size());
        QTest::newRow("in chunks without length: busy bar") << HttpTestServer::Kind::Chunked << 0;
    }
    void signedInstallerStartsAndTheProgramEnds()
    {
        QFETCH(HttpTestServer::Kind, kind);
        QFETCH(int, maximum);
        m_server->serve(InstallerPath, HttpTestServer::Reply{200, installer(), kind});
        m_server->serve(DescriptionPath, description("300", m_server->url(InstallerPath).toEncoded(),
                                                     m_trusted->sign(installer())));
        folder().makeSubfolder(QStringLiteral("Temp"));
        // A stale file in Temp must be replaced by the new download, which then has to be
        // executable.
        QVERIFY(writeBytes(installerFile(), "an older download"));
        LUpdate& w = open();
        checkAndInstall(w);
        QCOMPARE(w.FilName->text(), QStringLiteral("Install.exe"));
        QVERIFY(w.ProgressBar1->isVisible());
        QCOMPARE(w.ProgressBar1->maximum(), maximum);
        if (maximum > 0) {
            QCOMPARE(w.ProgressBar1->value(), maximum);
            // Full progress is shown as 100 with two decimals in the current locale.
            QCOMPARE(w.Label2->text(), QLocale().toString(100.0, 'f', 2) + QStringLiteral("% Complete - Please Wait"));
        }
        QCOMPARE(m_exits, 1);
        // Retried because the script runs in its own process and writes the marker later.
        TRY_VERIFY(QFile::exists(marker()));
        QVERIFY(QFileInfo(installerFile()).isExecutable());
    }

    // Nothing but a complete file signed by the trusted key is started; the rest is deleted.
    void unsignedInstallersNeverStart_data()
    {
        QTest::addColumn<QByteArray>("served");
        QTest::addColumn<QByteArray>("signature");
        QTest::addColumn<QByteArray>("location"); // empty: the test server's installer
        QTest::addColumn<bool>("cut");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("outcome");
        const QString refused = QStringLiteral("Status:Error! 35771 The installer is not signed by the publisher");
        const QString notMatching =
            QStringLiteral("The download was refused: its signature does not match. Nothing was installed.");
        const QString failed = QStringLiteral("The download failed. Nothing was installed.");
        const QByteArray script = installer();
        QByteArray tampered = script;
        // Changes the byte before the final newline, inside the marker path.
        tampered[tampered.size() - 2] = 'X';
        const KeyPair other;
        QTest::newRow("one byte changed") << tampered << m_trusted->sign(script) << QByteArray() << false << refused
                                          << notMatching;
        QTest::newRow("no signature") << script << QByteArray() << QByteArray() << false << refused << notMatching;
        QTest::newRow("another key") << script << other.sign(script) << QByteArray() << false << refused << notMatching;
        // Well-formed base64 that is still not a valid signature.
        QTest::newRow("signature garbage") << script << QByteArray("bm90IGEgc2lnbmF0dXJl") << QByteArray() << false
                                           << refused << notMatching;
        QTest::newRow("cut short") << script << m_trusted->sign(script) << QByteArray() << true
                                   << "Status:Error! 35765 The transfer was cut short" << failed;
        // The ftp and file schemes are rejected with 35752 before anything is downloaded.
        QTest::newRow("ftp address") << script << m_trusted->sign(script) << QByteArray("ftp://127.0.0.1/Install.exe")
                                     << false << "Status:Error! 35752 Only http and https addresses are used" << failed;
        QTest::newRow("file address") << script << m_trusted->sign(script) << QByteArray("file:///bin/sh") << false
                                      << "Status:Error! 35752 Only http and https addresses are used" << failed;
    }
    void unsignedInstallersNeverStart()
    {
        QFETCH(QByteArray, served);
        QFETCH(QByteArray, signature);
        QFETCH(QByteArray, location);
        QFETCH(bool, cut);
        QFETCH(QString, status);
        QFETCH(QString, outcome);
        // Only the first 10 bytes of the script are sent, as a CutShort reply.
        m_server->serve(InstallerPath, cut ? HttpTestServer::Reply{200, served.left(10), HttpTestServer::Kind::CutShort,
                                                                   served.size()}
                                           : HttpTestServer::Reply{200, served});
        m_server->serve(DescriptionPath,
                        description("300", location.isEmpty() ? m_server->url(InstallerPath).toEncoded() : location,
                                    signature));
        LUpdate& w = open();
        checkAndInstall(w);
        endedSaying(w, status, outcome);
        // A refused or partial download is deleted from Temp.
        QVERIFY(!QFile::exists(installerFile()));
        // An installer is started from its file just before the program ends, so none ran.
        QCOMPARE(m_exits, 0);
        QVERIFY(w.isVisible());
        // The offer stands for another try.
        QVERIFY(w.Command1->isEnabled());
    }

    // Whatever stops an offered update on its way to a running installer, the window ends saying so.
    void failedInstallSaysWhatHappened_data()
    {
        QTest::addColumn<HttpTestServer::Reply>("reply");
        QTest::addColumn<bool>("cannotSave");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("outcome");
        const QString failed = QStringLiteral("The download failed. Nothing was installed.");
        QTest::newRow("server error") << HttpTestServer::Reply{500, installer()} << false
                                      << "Status:Error! 500 Internal Server Error" << failed;
        QTest::newRow("not found") << HttpTestServer::Reply{404, "gone"} << false << "Status:Error! 404 Not Found"
                                   << failed;
        QTest::newRow("cannot save") << HttpTestServer::Reply{200, installer()} << true
                                     << "Status:Error! 75 Path/File access error" << failed;
        QTest::newRow("signed, but no program")
            << HttpTestServer::Reply{200, "no program\n"} << false << "Status:Error! 75 Path/File access error"
            << "The installer could not be started. Nothing was installed.";
    }
    void failedInstallSaysWhatHappened()
    {
        QFETCH(HttpTestServer::Reply, reply);
        QFETCH(bool, cannotSave);
        QFETCH(QString, status);
        QFETCH(QString, outcome);
        m_server->serve(InstallerPath, reply);
        m_server->serve(DescriptionPath, description("300", m_server->url(InstallerPath).toEncoded(),
                                                     m_trusted->sign(reply.body)));
        LUpdate& w = open();
        if (cannotSave) {
            // Temp is swapped for a file after the window has loaded, so only saving the installer
            // fails.
            QVERIFY(QDir(folder().file(QStringLiteral("Temp"))).removeRecursively());
            QVERIFY(writeBytes(folder().file(QStringLiteral("Temp")), "a file where the folder was"));
        }
        checkAndInstall(w);
        endedSaying(w, status, outcome);
        QCOMPARE(m_exits, 0);
        QVERIFY(w.Command1->isEnabled());
    }

    // Another try starts without the last one's outcome.
    void anotherTryForgetsTheLastOutcome()
    {
        // Unsigned: refused each time.
        m_server->serve(InstallerPath, installer());
        // No signature is given, so every download is refused.
        m_server->serve(DescriptionPath, description("300", m_server->url(InstallerPath).toEncoded()));
        LUpdate& w = open();
        checkAndInstall(w);
        QVERIFY(w.Outcome->isVisible());
        // The outcome of a download never comes from inside the click that starts it.
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        // Right after the second click the download is running, the old outcome is hidden, and
        // Label2 is empty.
        QVERIFY(w.Downloader->isRunning());
        QVERIFY(!w.Outcome->isVisible());
        QVERIFY(w.ProgressBar1->isVisible());
        QVERIFY(w.Label2->text().isEmpty());
    }

    void cancelRestoresTheMainWindow()
    {
        m_server->serve(DescriptionPath, description("300"));
        // Minimized first, so the test can show that Cancel restores it.
        m_main->showMinimized();
        LUpdate& w = open();
        QPointer<LUpdate> window = &w;
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        // Cancel deletes the window, which clears the QPointer.
        TRY_VERIFY(!window);
        QVERIFY(!m_main->isMinimized());
        QVERIFY(m_main->isVisible());
    }

    void controllerOpensFromTheInfoMenu()
    {
        m_server->serve(DescriptionPath, description("300"));
        // The settings file points the update server at the test server before the host reads it.
        QVERIFY(writeBytes(folder().settingsFile(), "[SETTINGS]\nUpdateServer=" + m_server->base().toLatin1() + "\n"));
        tessaly::test::ControllerHost host(m_dir->path());
        QMainWindow& main = host.window;
        QAction* entry = host.form.Liveupdate;
        LiveUpdateController controller(host.context(), &main);
        QVERIFY(entry->isEnabled());
        main.show();
        entry->trigger();
        QPointer<LUpdate> w = controller.window();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        // Opening the update window minimizes the main window.
        QVERIFY(main.isMinimized());
        TRY_COMPARE(w->List1->count(), 1);
        QCOMPARE(m_server->requests(DescriptionPath), 1);
        // Opening from the menu makes the Temp folder.
        QVERIFY(QFileInfo(folder().file(QStringLiteral("Temp"))).isDir());
        w->close();
        // Closing deletes the window and restores the main window.
        TRY_VERIFY(!w);
        QVERIFY(!main.isMinimized());
    }
};

QTEST_MAIN(tst_LUpdate)
#include "tst_LUpdate.moc"

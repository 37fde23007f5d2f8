/*
 * Drives the CoverSites window against a local HTTP test server. Each test serves a list at
 * ListPath, opens the window on a fresh temporary program folder, waits until the download ends,
 * then checks the labels, the list widget and the stored list file. init and cleanup build and
 * tear down the folder, server and parent widget for each test function, so no state crosses
 * between them. The last two tests reach the window through CoverSitesController and through the
 * main `mode` window. They check that the menu entry opens it and hides the main window, and that
 * closing it brings the main window back.
 */
#include "ControllerHost.h"
#include "FileBytes.h"
#include "HttpTestServer.h"
#include "Patience.h"
#include "document/CoverDocument.h"
#include "base/MHyperJump.h"
#include "base/ProgramFolder.h"
#include "document/StatusLine.h"
#include "ui/PictureButton.h"
#include "app/ui/mode.h"
#include "online/Download.h"
#include "online/ui/CoverSites.h"
#include "online/ui/CoverSitesController.h"
#include "print/QtPrinter.h"
#include "settings/SettingsFile.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;
using tessaly::test::HttpTestServer;
using tessaly::test::fileBytes;
using tessaly::test::writeBytes;

// Lets a Reply value be used as a QTest data column.
Q_DECLARE_METATYPE(HttpTestServer::Reply)

namespace {

// The path the server answers on; the window is given this address, and the downloaded body is
// kept as CvrS.bin in the program folder.
const QByteArray ListPath = "/TSY/CvrS.bin";

QByteArray record(const QByteArray& name, const QByteArray& address, const QByteArray& about, const QByteArray& rating)
{
    return "SiteName=" + name + "\r\nSiteURL=" + address + "\r\nSiteDis=" + about + "\r\nSiteRate=" + rating + "\r\n";
}

// Four records served out of order, with markup in one name and one description. Their ratings 2,
// 0, 7 and 5 cover a partial star row, no stars, an invalid rating and a full row.
const QByteArray Three = "[Coversites]\r\n" + record("Zed Covers", "http://zed.example", "Z covers", "2") +
                         record("Alpha Art", "http://alpha.example", "Lots of <b>art</b>", "0") +
                         record("<b>Mid</b>", "https://mid.example", "middle", "7") +
                         record("Top", "http://top.example", "best", "5");

// Returns the list's item texts in row order, as the user sees them.
QStringList items(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

} // namespace

class tst_CoverSites : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<HttpTestServer> m_server;
    // Parent of every window a test opens, so the window is deleted with it if cleanup misses it.
    QWidget* m_main = nullptr;
    // QPointer turns null if the window deletes itself, so deleting it in cleanup is then a no-op.
    QPointer<CoverSites> m_window;
    // Addresses handed to the test opener in place of starting a browser.
    QStringList m_opened;
    // Silence is given up on quickly only where it is the answer: a busy machine is slow to answer too.
    bool m_silentServer = false;

    ProgramFolder folder() const { return ProgramFolder(m_dir->path()); }
    QString listFile() const { return folder().file(QStringLiteral("CvrS.bin")); }

    // Opens the window against the test server and waits until the download has ended.
    CoverSites& open(TextReader texts = {})
    {
        // Each call builds a new window; the previous one lives on as a child of m_main until
        // cleanup.
        m_window = new CoverSites(folder(), m_server->url(ListPath), std::move(texts), false, m_main);
        // Double clicks are recorded in m_opened instead of being passed to the desktop.
        m_window->setOpener([this](const QString& address, const std::function<void()>&) { m_opened << address; });
        if (m_silentServer)
            m_window->Inet->setIdleTimeout(400);
        m_window->show();
        m_window->load();
        // QVERIFY returns void on failure, which cannot happen inside a function returning a
        // reference. The lambda gives the macro a void function to return from.
        [&] { QVERIFY(QTest::qWaitFor([&] { return !m_window->Inet->isRunning(); }, test::Patience)); }();
        return *m_window;
    }
    void click(CoverSites& w, const QString& address)
    {
        // Exactly one matching row is required, so the click below lands on the intended site.
        const auto found = w.cvrlist->findItems(address, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        const QRect rect = w.cvrlist->visualItemRect(found.first());
        // Item rectangles are in viewport coordinates, and the list receives mouse events through
        // its viewport, so the click goes there.
        QTest::mouseClick(w.cvrlist->viewport(), Qt::LeftButton, {}, rect.center());
    }

private slots:
    void init()
    {
        // Each test function gets a new folder, server and parent, so a list written by one test
        // cannot be found by the next.
        m_dir = std::make_unique<QTemporaryDir>();
        m_server = std::make_unique<HttpTestServer>();
        m_main = new QWidget;
        m_opened.clear();
        m_silentServer = false;
    }
    void cleanup()
    {
        // The window goes first, then its parent. If the window is already gone, the QPointer is
        // null and delete does nothing.
        delete m_window;
        delete m_main;
        m_server.reset();
        m_dir.reset();
    }

    void listsSitesInOrder()
    {
        m_server->serve(ListPath, Three);
        // Keys not in this table give an empty QString; the rating label then keeps its built-in
        // English text.
        const QHash<QString, QString> language{{"DoubleClickOnASitetoVisit", "Doppelklick"}, {"Websites", "Seiten:"}};
        CoverSites& w = open([&](const QString& key) { return language.value(key); });
        QCOMPARE(items(w.cvrlist), (QStringList{"http://alpha.example", "http://top.example", "http://zed.example",
                                                "https://mid.example"}));
        // Mid, with its invalid rating 7, is still counted and listed.
        QCOMPARE(w.Label4->text(), QStringLiteral("Status:Ready.... 4 Sites Found"));
        QCOMPARE(w.Label1->text(), QStringLiteral("Doppelklick"));
        QCOMPARE(w.Label3->text(), QStringLiteral("Seiten:"));
        QCOMPARE(w.rating->text(), QStringLiteral("Site Rating:"));
        // The stored file is byte-identical to what was served, CRLF line ends included.
        QCOMPARE(fileBytes(listFile()), Three);
        // Before any click, the description shows "-" and the star picture stays hidden.
        QCOMPARE(w.Text1->toPlainText(), QStringLiteral("-"));
        QVERIFY(!w.RatePic->isVisible());
    }

    void clickShowsNameDescriptionAndStars()
    {
        m_server->serve(ListPath, Three);
        CoverSites& w = open();
        click(w, "http://zed.example");
        QCOMPARE(w.Label2->text(), QStringLiteral("Site Info: Zed Covers"));
        QCOMPARE(w.Text1->toPlainText(), QStringLiteral("Z covers"));
        QVERIFY(w.RatePic->isVisible());
        // Rating 2 gives 605 / 15 = 40 pixels.
        QCOMPARE(w.RatePic->width(), 40);
        // Rated 0: no stars. The following site rated 2 shows its stars again.
        click(w, "http://alpha.example");
        // Rating 0 hides the picture instead of giving it zero width.
        QVERIFY(!w.RatePic->isVisible());
        QCOMPARE(w.Text1->toPlainText(), QStringLiteral("Lots of <b>art</b>"));
        click(w, "http://zed.example");
        QVERIFY(w.RatePic->isVisible());
        QCOMPARE(w.RatePic->width(), 40);
        // A rating of 7 is no rating: the stars stay as they were. Markup in a name stays text.
        click(w, "https://mid.example");
        QCOMPARE(w.Label2->text(), QStringLiteral("Site Info: <b>Mid</b>"));
        QCOMPARE(w.Label2->textFormat(), Qt::PlainText);
        // After the rating-7 click, the picture keeps the visibility and the 40-pixel width from
        // Zed.
        QVERIFY(w.RatePic->isVisible());
        QCOMPARE(w.RatePic->width(), 40);
        click(w, "http://top.example");
        QCOMPARE(w.RatePic->width(), 105);
        QCOMPARE(w.Label4->text(), QStringLiteral("Status:Ready.... 4 Sites Found"));
    }

    void cutRecordIsReported()
    {
        // The first record has no line before its address; the last has nothing after its address.
        // All three addresses are still listed.
        m_server->serve(ListPath, "[Coversites]\nSiteURL=http://first.example\nd=desc\nr=3\n" +
                                      record("B", "http://b.example", "bee", "1") + "n=Last\nSiteURL=http://last.example\n");
        CoverSites& w = open();
        QCOMPARE(w.cvrlist->count(), 3);
        click(w, "http://b.example");
        QCOMPARE(w.Label4->text(), QStringLiteral("Status:Ready.... 3 Sites Found"));
        click(w, "http://last.example");
        QCOMPARE(w.Label2->text(), QStringLiteral("Site Info: Last"));
        // A cut record leaves fields it could not fill as they were, so the description is still
        // Bee's.
        QCOMPARE(w.Text1->toPlainText(), QStringLiteral("bee")); // left from before
        QCOMPARE(w.Label4->text(), QStringLiteral("Status:There May Have been A Error Retreving Some Data"));
        click(w, "http://first.example");
        // first.example has no name line before it, so the label keeps the last name shown.
        QCOMPARE(w.Label2->text(), QStringLiteral("Site Info: Last"));
    }

    void shorterListLeavesNothingOfTheOlder()
    {
        // A long older file on disk: if the new body were written over it in place, old tail bytes
        // would survive.
        QByteArray many = "[Coversites]\n";
        for (int i = 0; i < 50; ++i)
            many += record("Old" + QByteArray::number(i), "http://old" + QByteArray::number(i) + ".example", "x", "1");
        QVERIFY(writeBytes(listFile(), many));
        const QByteArray one = "[Coversites]\n" + record("New", "http://new.example", "fresh", "4");
        m_server->serve(ListPath, one);
        CoverSites& w = open();
        QCOMPARE(fileBytes(listFile()), one);
        QCOMPARE(items(w.cvrlist), QStringList{"http://new.example"});
        QCOMPARE(w.Label4->text(), QStringLiteral("Status:Ready.... 1 Sites Found"));
    }

    // A failed or refused download says so and lists the sites of the last good one.
    void failureKeepsTheLastGoodList_data()
    {
        using K = HttpTestServer::Kind;
        QTest::addColumn<HttpTestServer::Reply>("reply");
        QTest::addColumn<QString>("status");
        // HTTP failures show the status code and its reason phrase.
        QTest::newRow("404") << HttpTestServer::Reply{404, "missing"} << "Status:Error! 404 Not Found";
        // A 500 reply is refused even though its body looks like a list.
        QTest::newRow("500") << HttpTestServer::Reply{500, "[Coversites]\nSiteURL=x\n"}
                             << "Status:Error! 500 Internal Server Error";
        QTest::newRow("silent server") << HttpTestServer::Reply{200, {}, K::Silent}
                                       << "Status:Error! 35761 Request timed out";
        QTest::newRow("cut short") << HttpTestServer::Reply{200, Three.left(60), K::CutShort, Three.size()}
                                   << "Status:Error! 35765 The transfer was cut short";
        // 2LL << 30 announces 2 GiB while only one byte is sent.
        QTest::newRow("2 GB") << HttpTestServer::Reply{200, "[", K::CutShort, 2LL << 30}
                              << "Status:Error! 35766 The file is larger than allowed";
        QTest::newRow("garbage") << HttpTestServer::Reply{200, QByteArray(3000, '\xfe')}
                                 << "Status:Error! 35770 The downloaded file is damaged";
        QTest::newRow("no Coversites section") << HttpTestServer::Reply{200, "[Sites]\nSiteURL=http://a.example\n"}
                                               << "Status:Error! 35770 The downloaded file is damaged";
        // The good three-record list with one bad line at the end is still refused whole.
        QTest::newRow("line without =") << HttpTestServer::Reply{200, Three + "no equals sign\r\n"}
                                        << "Status:Error! 35770 The downloaded file is damaged";
    }
    void failureKeepsTheLastGoodList()
    {
        QFETCH(HttpTestServer::Reply, reply);
        QFETCH(QString, status);
        const QByteArray good = "[Coversites]\n" + record("Kept", "http://kept.example", "k", "3");
        QVERIFY(writeBytes(listFile(), good));
        m_server->serve(ListPath, reply);
        // Set before open so that open applies the short idle timeout.
        m_silentServer = reply.kind == HttpTestServer::Kind::Silent;
        CoverSites& w = open();
        QCOMPARE(w.Label4->text(), status);
        QCOMPARE(fileBytes(listFile()), good);
        QCOMPARE(items(w.cvrlist), QStringList{"http://kept.example"});
        // The window was given no texts, so Label1 shows its English default beside the kept list.
        QCOMPARE(w.Label1->text(), QStringLiteral("Double Click On A Site To Visit"));
    }

    void failureWithoutAnEarlierList()
    {
        // Built directly, never shown, with default texts and an address that refuses connections.
        // The error arrives later, so the check below polls.
        CoverSites* w = new CoverSites(folder(), HttpTestServer::refusingUrl(ListPath), {}, {}, m_main);
        m_window = w;
        w->load();
        TRY_COMPARE(w->Label4->text(), QStringLiteral("Status:Error! 35764 Cannot connect to the server"));
        // With no earlier list, Label1 stays empty instead of showing the ready text beside the
        // error.
        QCOMPARE(w->Label1->text(), QString()); // not "Status:Ready..." beside the error
        QCOMPARE(w->cvrlist->count(), 0);
        // A failed first download leaves no list file behind.
        QVERIFY(!QFile::exists(listFile()));
    }

    void doubleClickOpensOnlyWebAddresses()
    {
        m_server->serve(ListPath, "[Coversites]\n" + record("Web", "https://web.example/covers", "w", "1") +
                                      record("Script", "javascript:alert(1)", "s", "1") +
                                      record("Local", "file:///etc/passwd", "l", "1"));
        CoverSites& w = open();
        // The web address comes last, so the final check shows that the two earlier double clicks
        // reached no opener. Each single click selects the row before the double click.
        for (const QString address : {"javascript:alert(1)", "file:///etc/passwd", "https://web.example/covers"}) {
            const auto item = w.cvrlist->findItems(address, Qt::MatchExactly).first();
            const QPoint at = w.cvrlist->visualItemRect(item).center();
            QTest::mouseClick(w.cvrlist->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(w.cvrlist->viewport(), Qt::LeftButton, {}, at);
            // Only addresses starting with 'h' are tested as web ones here; the others must set
            // the refusal status.
            if (!address.startsWith(u'h'))
                QCOMPARE(w.Label4->text(), QStringLiteral("Status:Error! 35752 Only http and https addresses are used"));
        }
        QCOMPARE(m_opened, QStringList{"https://web.example/covers"});
    }

    // The desktop's opener tells of a missing browser by its exit status alone; the window says so.
    void siteNoBrowserOpensIsReported()
    {
        m_server->serve(ListPath, "[Coversites]\n" + record("Web", "https://web.example/covers", "w", "1"));
        CoverSites& w = open();
        w.setOpener([&w](const QString& address, const std::function<void()>& failed) {
            // The standard `false` command exits with a failure status, which makes MHyperJump
            // call the failure callback.
            MHyperJump::open(&w, address, failed, QStringLiteral("false"));
        });
        const auto item = w.cvrlist->findItems(QStringLiteral("https://web.example/covers"), Qt::MatchExactly).first();
        const QPoint at = w.cvrlist->visualItemRect(item).center();
        QTest::mouseClick(w.cvrlist->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(w.cvrlist->viewport(), Qt::LeftButton, {}, at);
        // Polled, because the report comes only after the opener process has ended.
        TRY_COMPARE(w.Label4->text(), QStringLiteral("Status:No web browser could open the site"));
    }

    void controllerOpensFromTheMenuAndCloseBringsBackTheMainWindow()
    {
        m_server->serve(ListPath, Three);
        // The settings name the server base, here with a trailing slash and in the next test
        // without one; either way the window has to reach ListPath.
        QVERIFY(writeBytes(folder().settingsFile(), "[SETTINGS]\nCoverSitesServer=" + m_server->base().toLatin1() + "/\n"));
        tessaly::test::ControllerHost host(m_dir->path());
        QMainWindow& main = host.window;
        QAction* entry = host.form.CoverSite;
        CoverSitesController controller(host.context(), &main);
        QVERIFY(entry->isEnabled());
        main.show();
        entry->trigger();
        QPointer<CoverSites> w = controller.window();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        // Opening the window hides the main window.
        QVERIFY(!main.isVisible());
        TRY_COMPARE(w->cvrlist->count(), 4);
        // Opening the window made exactly one request for the list.
        QCOMPARE(m_server->requests(ListPath), 1);
        // miniprog minimizes the window; CloseProg below closes and deletes it, which turns the
        // QPointer null and shows the main window again.
        QTest::mouseClick(w->miniprog, Qt::LeftButton);
        TRY_VERIFY(w->isMinimized());
        QTest::mouseClick(w->CloseProg, Qt::LeftButton);
        TRY_VERIFY(!w);
        QVERIFY(main.isVisible());
    }

    void mainWindowMenuOpensTheDirectory()
    {
        m_server->serve(ListPath, Three);
        QVERIFY(writeBytes(folder().settingsFile(), "[SETTINGS]\nCoverSitesServer=" + m_server->base().toLatin1() + "\n"));
        // mode's constructor takes a printer, so one is kept alive for the whole test.
        QtPrinter printer;
        QPointer<mode> main = new mode(folder(), printer);
        main->load();
        main->show();
        main->findChild<QAction*>(QStringLiteral("CoverSite"))->trigger();
        TRY_VERIFY(!main->isVisible());
        QPointer<CoverSites> w;
        // The window mode opened is found among the top-level widgets, as mode's menu action gives
        // no handle to it.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* sites = qobject_cast<CoverSites*>(top))
                w = sites;
        }
        QVERIFY(w);
        TRY_COMPARE(w->Label4->text(), QStringLiteral("Status:Ready.... 4 Sites Found"));
        w->close();
        TRY_VERIFY(!w);
        QVERIFY(main->isVisible());
        // mode has no parent, so the test deletes it itself.
        delete main;
    }
};

// Widgets need a full QApplication, hence QTEST_MAIN rather than the GUI-less form.
QTEST_MAIN(tst_CoverSites)
#include "tst_CoverSites.moc"

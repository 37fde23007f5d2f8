/*
 * Drives the Find Cover Online window through a controller hosted in a test main window, with the
 * music database and cover art settings pointed at one local test server. init builds a fresh
 * temporary folder, server and host for each test and puts a DVD cover type on the document before
 * the controller is made. cleanup deletes the controller before resetting the host, then fails the
 * test if the server recorded any rule breaches. openWindow triggers the menu action and searchFor
 * types words and presses Return, so every test goes in through the keyboard path a user takes.
 */
#include "ControllerHost.h"
#include "MusicServer.h"
#include "Patience.h"
#include "catalogue/CoverCatalogue.h"
#include "online/ui/FindCover.h"
#include "online/ui/FindCoverController.h"
#include "settings/SettingsKeys.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

using namespace tessaly;
using test::HttpTestServer;

// The Find Cover Online window as a user works it, keyboard first, against the local music
// database: the window only wires its controls to the search, which the core tests go through.
class tst_FindCover : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<test::MusicServer> m_music;
    std::unique_ptr<test::ControllerHost> m_host;
    FindCoverController* m_controller = nullptr;

    // Returns null unless the triggered action left a visible window, so callers can QVERIFY the
    // result before touching its controls.
    FindCover* openWindow()
    {
        m_host->form.FindCoverOnline->trigger();
        FindCover* window = m_controller->window();
        return window && window->isVisible() ? window : nullptr;
    }
    void searchFor(FindCover* window, const QString& words)
    {
        window->SearchText->setText(words);
        QTest::keyClick(window->SearchText, Qt::Key_Return);
        // A failed search ends with no rows, so the wait also stops once Cancel is disabled and
        // does not run to its limit.
        TRY_VERIFY(window->Results->topLevelItemCount() > 0 || !window->CancelSearch->isEnabled());
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_music = std::make_unique<test::MusicServer>();
        m_host = std::make_unique<test::ControllerHost>(m_dir->path());
        // Both services share the one server, so every request a test causes is served and counted
        // there.
        m_host->settings.write(SettingsKeys::MusicBrainzServer, m_music->server.base());
        m_host->settings.write(SettingsKeys::CoverArtServer, m_music->server.base());
        // This path is inside the temporary folder and is never created, which is what the no
        // drive row relies on.
        m_host->settings.write(SettingsKeys::DiscDevice, m_dir->filePath(QStringLiteral("no-such-drive")));
        CoverLayout layout;
        // The cover type's geometry is written into the layout first, and both go to the document
        // before the controller is built on the host's context.
        const CoverType* type = CoverCatalogue::find(QStringLiteral("DVD Normal {0005}"));
        type->writeGeometry(layout);
        m_host->document.setCoverType(*type, layout);
        m_controller = new FindCoverController(m_host->context(), &m_host->window);
    }
    void cleanup()
    {
        // Deleted before the host is reset, since it was built on the host's context and the
        // host's window.
        delete m_controller;
        m_host.reset();
        // Every breach the server recorded goes into the failure message, one per line.
        QVERIFY2(m_music->ruleBreaches().isEmpty(), qPrintable(m_music->ruleBreaches().join(u'\n')));
    }

    void searchThroughToCover()
    {
        FindCover* window = openWindow();
        QVERIFY(window);
        QVERIFY(m_host->form.FindCoverOnline->isEnabled());
        QVERIFY(!window->UseRelease->isEnabled());
        QVERIFY(!window->CancelSearch->isEnabled());

        searchFor(window, QStringLiteral("Harbour Lights Long Way Round"));
        QCOMPARE(window->Results->topLevelItemCount(), 2);
        const QTreeWidgetItem* first = window->Results->topLevelItem(0);
        QCOMPARE(first->text(0), QStringLiteral("The Long Way Round"));
        QCOMPARE(first->text(2), QStringLiteral("1998"));
        QCOMPARE(first->text(4), QStringLiteral("CD"));
        QCOMPARE(window->Results->topLevelItem(1)->text(4), QStringLiteral("2\u00d712\" Vinyl"));
        // The list has the focus with the best release current, so Enter takes it.
        QCOMPARE(window->Results->currentItem(), first);
        QVERIFY(window->UseRelease->isEnabled());
        // The thumbnail of the row in view arrives by itself.
        TRY_VERIFY(m_music->server.requests("/img/front-250.jpg") == 1);

        window->UseRelease->click();
        // While a release is being applied, Cancel is live and Use Release is not.
        QVERIFY(window->CancelSearch->isEnabled());
        QVERIFY(!window->UseRelease->isEnabled());
        TRY_VERIFY(m_host->document.hasPicture(2));
        // The picture in slot 1 is checked against the server's front image by size only.
        QCOMPARE(m_host->document.picture(1).size(), test::MusicServer::Front.size());
        QVERIFY(window->Message->text().contains(QLatin1String("The Long Way Round")));
        QVERIFY(!window->CancelSearch->isEnabled());
        // One undo takes it all back.
        m_host->history.stack().undo();
        QVERIFY(!m_host->document.hasPicture(1));
        QVERIFY(m_host->document.texts(1).empty() && m_host->document.texts(2).empty());
    }

    // Without the texts box, only pictures and the track list come.
    void withoutTexts()
    {
        FindCover* window = openWindow();
        searchFor(window, QStringLiteral("Long Way Round"));
        window->TakeTexts->setChecked(false);
        // Return on the results list takes the current release, as the Use Release button does.
        QTest::keyClick(window->Results, Qt::Key_Return);
        TRY_VERIFY(m_host->document.hasPicture(2));
        int plain = 0;
        // Only Plain items are counted, so text items of other kinds do not fail the test.
        for (int slot : {1, 2})
            for (const TextItem& item : m_host->document.texts(slot))
                plain += item.kind == TextItem::Kind::Plain;
        QCOMPARE(plain, 0);
    }

    // A failing service, a drive that is not there: the window says so and the cover stays.
    void failuresShown_data()
    {
        QTest::addColumn<bool>("disc");
        QTest::addColumn<QString>("said");
        QTest::newRow("server error") << false << "500";
        QTest::newRow("no drive") << true << "no-such-drive";
    }
    void failuresShown()
    {
        QFETCH(bool, disc);
        QFETCH(QString, said);
        // Served in both rows; the disc row expects its message to name the missing drive rather
        // than the 500.
        m_music->server.serve("/ws/2/release", HttpTestServer::Reply{500, "down"});
        FindCover* window = openWindow();
        if (disc)
            window->ReadDisc->click();
        else
            searchFor(window, QStringLiteral("Long Way Round"));
        TRY_VERIFY(!window->CancelSearch->isEnabled());
        QVERIFY2(window->Message->text().contains(said), qPrintable(window->Message->text()));
        QCOMPARE(window->Results->topLevelItemCount(), 0);
        QVERIFY(!m_host->document.hasPicture(1));
        // After either failure, reading a disc is offered again.
        QVERIFY(window->ReadDisc->isEnabled());
    }

    // Closing the window while a release is on its way cancels it: the cover stays as it was.
    void closedWhileFetching()
    {
        // A Silent reply accepts the back image request and never answers it, which holds the
        // fetch of the release open.
        m_music->server.serve("/img/back.jpg", HttpTestServer::Reply{200, {}, HttpTestServer::Kind::Silent});
        FindCover* window = openWindow();
        searchFor(window, QStringLiteral("Long Way Round"));
        window->UseRelease->click();
        // Waiting for the request ensures Escape arrives mid-fetch, not before it starts.
        TRY_COMPARE(m_music->server.requests("/img/back.jpg"), 1);
        // Either a busy bar, with maximum 0, or a bar showing progress.
        QVERIFY(window->Progress->maximum() == 0 || window->Progress->value() >= 0);
        QTest::keyClick(window, Qt::Key_Escape);
        // The controller drops its window once it closes, and nothing from the cancelled fetch
        // reaches slot 1.
        TRY_VERIFY(!m_controller->window());
        QVERIFY(!m_host->document.hasPicture(1));
        // Opened again, it is ready for the next search.
        window = openWindow();
        QVERIFY(window);
        QVERIFY(!window->CancelSearch->isEnabled());
        // Either the search box holds the focus or no widget does.
        QVERIFY(window->SearchText->hasFocus() || QApplication::focusWidget() == nullptr);
    }
};

QTEST_MAIN(tst_FindCover)
#include "tst_FindCover.moc"

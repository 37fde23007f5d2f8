/*
 * Checks the three server addresses OnlineServers reads from settings that hold a single key:
 * unset or blank gives the public server, a set value loses its surrounding spaces and trailing
 * slashes, and the cover-sites address gets a fixed path appended.
 */
#include "RecordingSettings.h"
#include "online/OnlineServers.h"
#include "settings/SettingsKeys.h"

#include <QtTest>

using namespace tessaly;

// Each server is the Settings.ini key when one is set, else the public one; only the path is ours.
class tst_OnlineServers : public QObject {
    Q_OBJECT

private slots:
    void servers_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("database default") << SettingsKeys::MusicBrainzServer << "" << "https://musicbrainz.org";
        QTest::newRow("database set") << SettingsKeys::MusicBrainzServer << "http://127.0.0.1:8080/" << "http://127.0.0.1:8080";
        QTest::newRow("database blank") << SettingsKeys::MusicBrainzServer << "   " << "https://musicbrainz.org";
        QTest::newRow("art default") << SettingsKeys::CoverArtServer << "" << "https://coverartarchive.org";
        // The leading space and both trailing slashes are dropped.
        QTest::newRow("art set") << SettingsKeys::CoverArtServer << " http://mirror.example//" << "http://mirror.example";
        // The fixed path replaces the trailing slash rather than following it.
        QTest::newRow("sites") << SettingsKeys::CoverSitesServer << "http://a.example/" << "http://a.example/TSY/CvrS.bin";
    }
    void servers()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        // RecordingSettings records every write, so the last check shows that reading a server
        // writes nothing back.
        test::RecordingSettings settings({{key, value}});
        const QUrl got = key == SettingsKeys::MusicBrainzServer ? OnlineServers::musicBrainz(settings)
                         : key == SettingsKeys::CoverArtServer  ? OnlineServers::coverArt(settings)
                                                                 : OnlineServers::coverSitesList(settings);
        QCOMPARE(got.toString(), expected);
        QVERIFY(settings.writes.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_OnlineServers)
#include "tst_OnlineServers.moc"

/*
 * Tests how CoverSiteList turns raw list bytes into sorted addresses, per-address record details
 * and star widths, and how it refuses damaged input. `read` returns either a list or a
 * RuntimeError, and the other calls are made on a list that read successfully. Each check is a Qt
 * data-driven pair: the `_data` slot fills a table of rows, and the slot of the same name runs
 * once per row.
 */
#include "online/CoverSiteList.h"

#include <QtTest>

using namespace tessaly;

namespace {

// Builds one complete record as four key lines ending in CRLF. The name, description and rating
// may be empty, but every key line is always present.
QByteArray record(const QByteArray& name, const QByteArray& address, const QByteArray& about, const QByteArray& rating)
{
    return "SiteName=" + name + "\r\nSiteURL=" + address + "\r\nSiteDis=" + about + "\r\nSiteRate=" + rating + "\r\n";
}

// qFatal ends the whole test program, not just the current row. Every caller needs a readable list
// before it can check anything else.
CoverSiteList listOf(const QByteArray& bytes)
{
    auto result = CoverSiteList::read(bytes);
    if (!std::holds_alternative<CoverSiteList>(result))
        qFatal("list not read");
    return std::get<CoverSiteList>(result);
}

} // namespace

class tst_CoverSiteList : public QObject {
    Q_OBJECT

private slots:
    void addressesInAlphabeticalOrder_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("addresses");
        QTest::newRow("three records") << "[Coversites]\n" + record("Zed", "http://zed.example", "z", "1") +
                                              record("Alpha", "http://alpha.example", "a", "5") +
                                              record("Mid", "https://mid.example", "m", "3")
                                       << QStringList{"http://alpha.example", "http://zed.example", "https://mid.example"};
        // Sorting ignores letter case, but the output keeps each address exactly as written ("B"
        // stays upper case).
        QTest::newRow("letter case ignored") << "[Coversites]\n" + record("b", "http://B.example", "", "1") +
                                                    record("a", "http://a.example", "", "1") +
                                                    record("c", "http://c.example", "", "1")
                                             << QStringList{"http://a.example", "http://B.example", "http://c.example"};
        // The key alone marks an address; where it stands in a record does not matter.
        QTest::newRow("other sections and keys") << QByteArray("[Other]\nSiteURL=http://no.example\n[coversites]\n"
                                                               "SiteURL=http://first.example\nname=x\n"
                                                               "siteurl=http://lower.example\n")
                                                 << QStringList{"http://first.example"};
        // Listing filters nothing by scheme; any SiteURL value is listed and sorted like the
        // others.
        QTest::newRow("unsafe addresses are listed") << "[Coversites]\n" + record("j", "javascript:alert(1)", "", "1") +
                                                            record("f", "file:///etc/passwd", "", "2")
                                                     << QStringList{"file:///etc/passwd", "javascript:alert(1)"};
    }
    void addressesInAlphabeticalOrder()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, addresses);
        // Compared as a QStringList, so order, count and duplicates all have to match.
        QCOMPARE(listOf(bytes).sortedAddresses(), addresses);
    }

    // Every row must be refused by both read and check, with the same DamagedList number.
    void damagedListsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("no Coversites section") << QByteArray("[Sites]\nSiteURL=http://a.example\n");
        // A section header followed straight away by another section counts as damaged, even
        // though a later section holds a SiteURL key.
        QTest::newRow("empty section") << QByteArray("[Coversites]\n[Next]\nSiteURL=http://a.example\n");
        // A single line without '=' spoils the list, even after a complete record.
        QTest::newRow("line without =") << "[Coversites]\n" + record("A", "http://a.example", "d", "1") + "broken line\n";
        // A fixed byte pattern built from the index, so a failure reproduces the same way on every
        // run.
        QByteArray garbage(2048, Qt::Uninitialized);
        for (int i = 0; i < garbage.size(); ++i)
            garbage[i] = char((i * 73 + 11) & 0xFF);
        QTest::newRow("garbage") << garbage;
        QTest::newRow("html error page") << QByteArray("<html><body>500 Internal Server Error</body></html>");
    }
    void damagedListsAreRefused()
    {
        QFETCH(QByteArray, bytes);
        const auto result = CoverSiteList::read(bytes);
        QVERIFY(std::holds_alternative<RuntimeError>(result));
        QCOMPARE(std::get<RuntimeError>(result).number, Err::DamagedList);
        // check reports the same error as read, so bytes can be vetted without keeping a list.
        QCOMPARE(CoverSiteList::check(bytes)->number, Err::DamagedList);
    }

    void clickShowsTheRecord_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("width"); // -1: width kept
        const QByteArray three = "[Coversites]\n" + record("One", "http://one.example", "first site", "5") +
                                 record("Two", "http://two.example", "second = site", "0") +
                                 record("Three", "http://three.example", "", "2");
        // Rating 5 gives 1575 / 15 = 105 pixels.
        QTest::newRow("five stars") << three << "http://one.example" << "One" << "first site" << 105;
        // Only the first '=' on a line splits key from value, so the description keeps its own
        // '='.
        QTest::newRow("no stars; = in text") << three << "http://two.example" << "Two" << "second = site" << 0;
        QTest::newRow("two stars") << three << "http://three.example" << "Three" << "" << 40;
        // Ratings outside 0 to 5 give no width; value_or turns that empty optional into the
        // table's -1.
        QTest::newRow("rating 7 keeps the width") << "[Coversites]\n" + record("S", "http://s.example", "d", "7")
                                                  << "http://s.example" << "S" << "d" << -1;
        // The address also stands as another record's description, later in the section: that
        // occurrence's neighbours are shown.
        QTest::newRow("last occurrence decides")
            << "[Coversites]\n" + record("Real", "http://x.example", "real site", "4") +
                   record("Other", "http://other.example", "http://x.example", "1") +
                   record("Third", "http://third.example", "t", "2")
            << "http://x.example" << "http://other.example" << "1" << -1;
    }
    void clickShowsTheRecord()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, address);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(int, width);
        const auto info = listOf(bytes).info(address);
        QVERIFY(std::holds_alternative<CoverSiteList::SiteInfo>(info));
        const auto& site = std::get<CoverSiteList::SiteInfo>(info);
        QCOMPARE(site.name, name);
        QCOMPARE(site.description, description);
        QCOMPARE(site.ratingWidth.value_or(-1), width);
    }

    // When the lines around the address are missing, info returns a CutRecord holding what was
    // found.
    void cutRecordsKeepWhatWasFound_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("hasName");
        QTest::addColumn<bool>("hasDescription");
        // With no line before the address, neither a name nor the description that follows is
        // reported.
        QTest::newRow("address first") << QByteArray("[Coversites]\nSiteURL=http://a.example\nd=x\nr=1\n") << false << false;
        QTest::newRow("nothing after") << QByteArray("[Coversites]\nn=A\nSiteURL=http://a.example\n") << true << false;
        QTest::newRow("no rating") << QByteArray("[Coversites]\nn=A\nSiteURL=http://a.example\nd=x\n") << true << true;
    }
    void cutRecordsKeepWhatWasFound()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, hasName);
        QFETCH(bool, hasDescription);
        const auto info = listOf(bytes).info(QStringLiteral("http://a.example"));
        QVERIFY(std::holds_alternative<CoverSiteList::CutRecord>(info));
        const auto& cut = std::get<CoverSiteList::CutRecord>(info);
        QCOMPARE(cut.name.has_value(), hasName);
        QCOMPARE(cut.description.has_value(), hasDescription);
        // The key letters do not matter here ("n="): the name comes from the line's position, not
        // its key.
        if (hasName)
            QCOMPARE(*cut.name, QStringLiteral("A"));
    }

    void ratingWidths_data()
    {
        QTest::addColumn<QString>("rating");
        QTest::addColumn<int>("width");
        // Twips of the stars cut to the rating, 15 twips to the pixel.
        QTest::newRow("5") << "5" << 1575 / 15;
        QTest::newRow("4") << "4" << 1215 / 15;
        QTest::newRow("3") << "3" << 920 / 15;
        // Rating 2: 605 / 15 = 40 by integer division, dropping the remainder 5.
        QTest::newRow("2") << "2" << 605 / 15;
        QTest::newRow("1") << "1" << 300 / 15;
        QTest::newRow("0") << "0" << 0;
        // The rating must be one of "0" to "5" exactly; "7", an empty string, "5.0" and "-1" all
        // give no width.
        QTest::newRow("7") << "7" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("5.0") << "5.0" << -1;
        QTest::newRow("-1") << "-1" << -1;
    }
    void ratingWidths()
    {
        QFETCH(QString, rating);
        QFETCH(int, width);
        QCOMPARE(CoverSiteList::ratingWidth(rating).value_or(-1), width);
    }
};

// The test shows no widgets, so it needs no GUI application.
QTEST_GUILESS_MAIN(tst_CoverSiteList)
#include "tst_CoverSiteList.moc"

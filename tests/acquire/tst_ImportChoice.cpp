/*
 * Tests the two non-window parts of an import: ImportTexts, which builds captions and messages
 * from a lookup function, and ImportChoice, which remembers one picture path per cover slot. The
 * ImportChoice calls run in a fixed order: choose or forget per slot, then load(), which opens
 * every chosen file and writes the failing slot (0 for none) through its pointer, then handOver()
 * into a CoverSlots built over a CoverDocument. A failing file makes load() or handOver() throw a
 * RuntimeError carrying its error number, and the document is left as it was.
 */
#include "acquire/ImportChoice.h"
#include "acquire/ImportTexts.h"
#include "catalogue/CoverCatalogue.h"
#include "document/CoverDocument.h"
#include "document/CoverSlots.h"
#include "document/StatusLine.h"
#include "base/RuntimeError.h"
#include "settings/SettingsFile.h"

#include <QHash>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;

class tst_ImportChoice : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Writes a 40x30 RGB32 picture of one colour into the temporary folder and returns its path;
    // the size is what the expected info line "40x30  24bit" rests on.
    QString picture(const QString& name, const QColor& colour)
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = m_dir.filePath(name);
        image.save(path);
        return path;
    }

private slots:
    void captions_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("front");
        QTest::addColumn<QString>("back");
        QTest::newRow("CD") << "CD"
                            << "Importer Comme CD Avant"
                            << "Importer Comme CD Arriere";
        QTest::newRow("DVD") << "DVD"
                             << "Importer Comme DVD Avant"
                             << "Importer Comme DVD Jaquette";
        // The family is whatever the main window's label held; anything but CD names the DVD.
        QTest::newRow("unset") << "-"
                               << "Importer Comme DVD Avant"
                               << "Importer Comme DVD Jaquette";
    }

    void captions()
    {
        QFETCH(QString, family);
        QFETCH(QString, front);
        QFETCH(QString, back);
        // Captions are assembled word by word from lookup keys. The family word ("CD", "DVD") has
        // no entry here, so it appears as it stands.
        const QHash<QString, QString> french{{"Import", "Importer"},
                                             {"As", "Comme"},
                                             {"Front", "Avant"},
                                             {"Back", "Arriere"},
                                             {"Inlay", "Jaquette"}};
        const ImportTexts texts([] { return true; },
                                [&french](const QString& key) { return french.value(key); });
        // familyNamed turns the row's text into a family, so "-" shows how an unknown name is
        // treated.
        QCOMPARE(texts.frontCaption(CoverCatalogue::familyNamed(family)), front);
        QCOMPARE(texts.backCaption(CoverCatalogue::familyNamed(family)), back);
    }

    void countsAndMessage()
    {
        const QHash<QString, QString> file{
            {"Devices", "Geraete"}, {"Found", "Gefunden"}, {"Images", "Bilder"}};
        const ImportTexts texts([] { return true; }, [&file](const QString& key) { return file.value(key); });
        // The count goes before the words for devices and after them for pictures: 2 gives "2 :
        // Geraete Gefunden", 0 gives "Gefunden : 0 Bilder".
        QCOMPARE(texts.deviceCount(2), QStringLiteral("2 : Geraete Gefunden"));
        QCOMPARE(texts.pictureCount(0), QStringLiteral("Gefunden : 0 Bilder"));
        // Keys the file lacks read in English rather than as nothing.
        QCOMPARE(texts.noDriveMessage(),
                 QStringLiteral("No Removable Drive Found\nPlease Plug In Your Camera Or Memory Card"));
        // With no lookup function at all, text() yields the key in capitals, so "Search" reads
        // "SEARCH".
        const ImportTexts noFile([] { return true; }, {});
        QCOMPARE(noFile.text(QStringLiteral("Search")), QStringLiteral("SEARCH"));
    }

    // An import fills the slots it was chosen for, as opened files arrive; the other slot of the
    // cover stays as it was.
    void handOverFillsTheChosenSlotsAndKeepsTheOther_data()
    {
        QTest::addColumn<bool>("front");
        QTest::addColumn<bool>("back");
        // The slot numbers in the order pictureChanged fired; with both slots chosen, the back (2)
        // arrives before the front (1).
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("both") << true << true << QList<int>{2, 1};
        QTest::newRow("front only") << true << false << QList<int>{1};
        QTest::newRow("back only") << false << true << QList<int>{2};
    }

    void handOverFillsTheChosenSlotsAndKeepsTheOther()
    {
        QFETCH(bool, front);
        QFETCH(bool, back);
        QFETCH(QList<int>, order);
        // Slot 1 is chosen first with a black picture, so each row also proves that a later
        // choose() replaces it and forget() clears it.
        ImportChoice choice;
        // An earlier choice for a slot is replaced.
        choice.choose(1, picture(QStringLiteral("old.bmp"), Qt::black));
        if (front)
            choice.choose(1, picture(QStringLiteral("front.bmp"), Qt::red));
        else
            choice.forget(1);
        if (back)
            choice.choose(2, picture(QStringLiteral("back.bmp"), Qt::blue));

        CoverDocument document;
        StatusLine status;
        SettingsFile settings(m_dir.filePath(QStringLiteral("Settings.ini")));
        CoverSlots target(document, status, settings);
        QImage earlier(8, 8, QImage::Format_RGB32);
        earlier.fill(Qt::green);
        // Both slots start green with a known info line, so the slot that is not imported can be
        // checked as unchanged.
        for (int slot : {1, 2}) {
            document.loadPicture(slot, earlier, QStringLiteral("earlier %1").arg(slot));
        }
        // The spy is created after the pre-loading so it sees only the import's signals.
        QSignalSpy pictures(&document, &CoverDocument::pictureChanged);
        // Starts at -1 so the test proves that a successful load writes 0.
        int failed = -1;
        choice.handOver(choice.load(&failed), target);
        QCOMPARE(failed, 0);
        QList<int> arrived;
        for (const auto& args : pictures)
            arrived << args.at(0).toInt();
        QCOMPARE(arrived, order);
        for (int slot : {1, 2}) {
            const bool imported = slot == 1 ? front : back;
            const QColor colour = !imported ? QColor(Qt::green) : slot == 1 ? QColor(Qt::red) : QColor(Qt::blue);
            QCOMPARE(document.picture(slot).pixelColor(2, 2), colour);
            // An imported slot's info line comes from the picture itself: 40x30, with the RGB32
            // file reported as 24bit.
            QCOMPARE(document.infoLine(slot),
                     imported ? QStringLiteral("40x30  24bit") : QStringLiteral("earlier %1").arg(slot));
            QCOMPARE(document.framed(slot), imported);
            // Pictures loaded with loadPicture count as opened too, so this holds for both slots
            // in every row.
            QVERIFY(document.pictureOpened(slot));
        }
    }

    void failedFileHandsNothingOver_data()
    {
        QTest::addColumn<int>("brokenSlot");
        QTest::addColumn<int>("number");
        QTest::newRow("front deleted after the search") << 1 << int(Err::FileNotFound);
        QTest::newRow("back damaged") << 2 << int(Err::InvalidPicture);
    }

    void failedFileHandsNothingOver()
    {
        QFETCH(int, brokenSlot);
        QFETCH(int, number);
        ImportChoice choice;
        choice.choose(1, picture(QStringLiteral("front.bmp"), Qt::red));
        choice.choose(2, picture(QStringLiteral("back.jpg"), Qt::blue));
        // Either the chosen file is deleted after it was chosen, or it is truncated and
        // overwritten with text that no reader can decode.
        if (number == Err::FileNotFound) {
            QVERIFY(QFile::remove(choice.chosen(brokenSlot)));
        } else {
            QFile file(choice.chosen(brokenSlot));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("this is no picture");
        }
        CoverDocument document;
        StatusLine status;
        SettingsFile settings(m_dir.filePath(QStringLiteral("Settings.ini")));
        CoverSlots target(document, status, settings);
        // Starts at 0 and must end as the broken slot's number.
        int failed = 0;
        try {
            choice.handOver(choice.load(&failed), target);
            QFAIL("the broken file was handed over");
        } catch (const RuntimeError& e) {
            QCOMPARE(e.number, number);
        }
        QCOMPARE(failed, brokenSlot);
        // Even when only slot 2 is broken, the good front picture is not handed over either.
        QVERIFY(!document.hasPicture(1) && !document.hasPicture(2));
        QVERIFY(!document.pictureOpened(1));
    }
};

QTEST_GUILESS_MAIN(tst_ImportChoice)
#include "tst_ImportChoice.moc"

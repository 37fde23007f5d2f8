#include "PictureBytes.h"
#include "app/CoverDocument.h"
#include "app/CoverSlots.h"
#include "app/StatusLine.h"
#include "base/RuntimeError.h"
#include "settings/SettingsFile.h"

#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using namespace tessaly;

namespace {

// Records what the slot operations change in the document and show in the status line, in order.
struct RecordingView {
    CoverDocument document;
    StatusLine status;
    QStringList events;
    QImage pictures[2];

    RecordingView()
    {
        CoverLayout layout;
        document.setCoverType(QStringLiteral("DVD Normal {0005}"), QStringLiteral("DVD"), layout);
        document.setCaptions(QStringLiteral("Front"), QStringLiteral("Inlay"));
        QObject::connect(&status, &StatusLine::changed, [this](const QString& text) { events << text; });
        QObject::connect(&document, &CoverDocument::buttonsChanged,
                         [this](int slot) { events << QStringLiteral("enable %1").arg(slot); });
        QObject::connect(&document, &CoverDocument::infoLineChanged, [this](int slot) {
            events << QStringLiteral("info %1 [%2]").arg(slot).arg(document.infoLine(slot));
        });
        QObject::connect(&document, &CoverDocument::pictureChanged, [this](int slot) {
            pictures[slot - 1] = document.picture(slot);
            events << QStringLiteral("picture %1").arg(slot);
        });
    }
    // A picture that was in the slot before the operation under test.
    void preset(int slot, const QImage& picture)
    {
        document.setPicture(slot, picture);
        events.clear();
    }
};

} // namespace

class tst_CoverSlots : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString picture(const QString& name, int w, int h)
    {
        const QString path = m_dir.filePath(name);
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::green);
        image.save(path);
        return path;
    }

private slots:
    void openShowsStepsInOrder_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("slot 1") << 1
                                << QStringList{"Status: Loading..", "Status: Opening Front", "enable 1",
                                               "info 1 [24x12  24bit]", "picture 1", "Status: Ready....."};
        QTest::newRow("slot 2") << 2
                                << QStringList{"Status: Opening Inlay", "Status: Loading..", "enable 2",
                                               "info 2 [24x12  24bit]", "picture 2", "Status: Ready....."};
    }
    void openShowsStepsInOrder()
    {
        QFETCH(int, slot);
        QFETCH(QStringList, expected);
        RecordingView view;
        SettingsFile settings(m_dir.filePath(QStringLiteral("Settings.ini")));
        CoverSlots slotOps(view.document, view.status, settings);
        slotOps.openFile(slot, picture(QStringLiteral("p.bmp"), 24, 12));
        QCOMPARE(view.events, expected);
        QCOMPARE(view.pictures[slot - 1].pixelColor(0, 0), QColor(Qt::black));
        QCOMPARE(view.pictures[slot - 1].pixelColor(5, 5), QColor(Qt::green));
    }

    // A header whose depth cannot be stored fails after the buttons were enabled and before the
    // picture is touched.
    void damagedHeaderStopsBeforeThePicture()
    {
        RecordingView view;
        view.preset(1, QImage(3, 3, QImage::Format_RGB32));
        const QImage before = view.pictures[0];
        SettingsFile settings(m_dir.filePath(QStringLiteral("Settings.ini")));
        CoverSlots slotOps(view.document, view.status, settings);
        const QString path = m_dir.filePath(QStringLiteral("deep.png"));
        QVERIFY(test::writeBytes(path, test::pngHeader(10, 10, 200, 2)));
        slotOps.openFile(1, path);
        QCOMPARE(view.events.last(), QStringLiteral("Status: Error! 6 Overflow"));
        QVERIFY(view.events.contains(QStringLiteral("enable 1")));
        QCOMPARE(view.pictures[0], before);
    }

    void infoSwitchedOffEmptiesBothLines()
    {
        RecordingView view;
        SettingsFile settings(m_dir.filePath(QStringLiteral("off.ini")));
        settings.write(QStringLiteral("ShowFileInfo"), QStringLiteral("0"));
        settings.write(QStringLiteral("BoxAroundCover"), QStringLiteral("0"));
        CoverSlots slotOps(view.document, view.status, settings);
        slotOps.openFile(2, picture(QStringLiteral("q.bmp"), 8, 8));
        QVERIFY(view.events.contains(QStringLiteral("info 1 []")));
        QVERIFY(view.events.contains(QStringLiteral("info 2 []")));
        QCOMPARE(view.pictures[1].pixelColor(0, 0), QColor(Qt::green));
    }

    void dropsThatAreRefused_data()
    {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::newRow("nothing") << QList<QUrl>{};
        QTest::newRow("web address") << QList<QUrl>{QUrl(QStringLiteral("http://example.invalid/a.jpg"))};
        QTest::newRow("text file") << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/readme.txt"))};
        QTest::newRow("no extension") << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/jpg"))};
    }
    void dropsThatAreRefused()
    {
        QFETCH(QList<QUrl>, urls);
        RecordingView view;
        SettingsFile settings(m_dir.filePath(QStringLiteral("Settings.ini")));
        CoverSlots slotOps(view.document, view.status, settings);
        QMimeData data;
        data.setUrls(urls);
        QVERIFY(!slotOps.drop(1, &data));
        QVERIFY(view.events.isEmpty());
    }

    void droppedFileThatFailsReportsIt()
    {
        RecordingView view;
        SettingsFile settings(m_dir.filePath(QStringLiteral("Settings.ini")));
        CoverSlots slotOps(view.document, view.status, settings);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("gone.GIF")))});
        QVERIFY(!slotOps.drop(2, &data));
        QCOMPARE(view.events.last(), QStringLiteral("Status: Error! 53 File not found"));
        QVERIFY(view.pictures[1].isNull());
    }

    void savingAnEmptySlotFails()
    {
        RecordingView view;
        SettingsFile settings(m_dir.filePath(QStringLiteral("Settings.ini")));
        CoverSlots slotOps(view.document, view.status, settings);
        try {
            slotOps.save(1, m_dir.filePath(QStringLiteral("empty.bmp")));
            QFAIL("an empty slot was saved");
        } catch (const RuntimeError& e) {
            QCOMPARE(e.number, Err::InvalidPicture);
        }
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("empty.bmp"))));
    }
};

QTEST_MAIN(tst_CoverSlots)
#include "tst_CoverSlots.moc"

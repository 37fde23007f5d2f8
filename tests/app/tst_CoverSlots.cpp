#include "PictureBytes.h"
#include "app/CoverSlots.h"
#include "base/RuntimeError.h"
#include "app/SlotView.h"
#include "settings/SettingsFile.h"

#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using namespace tessaly;

namespace {

// Records what the slot operations show, in order.
struct RecordingView : SlotView {
    QStringList events;
    QString coverType = QStringLiteral("DVD Normal {0005}");
    QImage pictures[2];

    void setStatus(const QString& text) override { events << text; }
    QString slotCaption(int slot) const override { return slot == 1 ? "Front" : "Inlay"; }
    QString coverTypeText() const override { return coverType; }
    void enableSlotButtons(int slot) override { events << QStringLiteral("enable %1").arg(slot); }
    void setInfoLine(int slot, const QString& text) override { events << QStringLiteral("info %1 [%2]").arg(slot).arg(text); }
    QImage slotPicture(int slot) const override { return pictures[slot - 1]; }
    void setSlotPicture(int slot, const QImage& picture) override
    {
        pictures[slot - 1] = picture;
        events << QStringLiteral("picture %1").arg(slot);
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
        CoverSlots slotOps(view, settings);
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
        view.pictures[0] = QImage(3, 3, QImage::Format_RGB32);
        const QImage before = view.pictures[0];
        SettingsFile settings(m_dir.filePath(QStringLiteral("Settings.ini")));
        CoverSlots slotOps(view, settings);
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
        CoverSlots slotOps(view, settings);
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
        CoverSlots slotOps(view, settings);
        QMimeData data;
        data.setUrls(urls);
        QVERIFY(!slotOps.drop(1, &data));
        QVERIFY(view.events.isEmpty());
    }

    void droppedFileThatFailsReportsIt()
    {
        RecordingView view;
        SettingsFile settings(m_dir.filePath(QStringLiteral("Settings.ini")));
        CoverSlots slotOps(view, settings);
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
        CoverSlots slotOps(view, settings);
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

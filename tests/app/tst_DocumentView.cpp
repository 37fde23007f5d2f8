#include "ControllerHost.h"
#include "app/ui/DocumentView.h"
#include "catalogue/CoverCatalogue.h"
#include "ui/ModeForm.h"
#include "ui/PictureDisplay.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;

namespace {

QImage picture()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

QString enabled(const ModeForm& form)
{
    QStringList on;
    const std::pair<const char*, QObject*> controls[] = {
        {"Settings1", form.Settings1}, {"inspect1", form.inspect1}, {"print1", form.print1},
        {"settings2", form.settings2}, {"inspect2", form.inspect2}, {"print2", form.print2},
        {"PrintBoth", form.PrintBoth}, {"PrintBothEntry", form.PrintBothEntry}};
    for (const auto& [name, control] : controls)
        if (control->property("enabled").toBool())
            on << QLatin1String(name);
    return on.join(QLatin1Char(' '));
}

// The main window's controls with the view on them, the cover of the given type.
struct ViewedCover {
    explicit ViewedCover(const QString& coverType)
    {
        view = new DocumentView(host.context(), &host.window);
        CoverLayout layout;
        const CoverType* type = CoverCatalogue::find(coverType);
        type->writeGeometry(layout);
        host.document.setCoverType(*type, layout);
    }
    QTemporaryDir dir;
    test::ControllerHost host{dir.path()};
    DocumentView* view;
};

} // namespace

// Every control that may be off takes its state from the cover and whether a job is printing.
class tst_DocumentView : public QObject {
    Q_OBJECT

private slots:
    void enabledStatesFollowTheCover_data()
    {
        QTest::addColumn<QString>("coverType");
        QTest::addColumn<QString>("slot1");  // "opened", "dropped" or "" for empty
        QTest::addColumn<QString>("slot2");
        QTest::addColumn<bool>("printing");
        QTest::addColumn<QString>("expected");
        const QString dvd = QStringLiteral("DVD Normal {0005}");
        QTest::newRow("empty cover") << dvd << "" << "" << false << "PrintBoth PrintBothEntry";
        QTest::newRow("slot 1 opened")
            << dvd << "opened" << "" << false << "Settings1 inspect1 print1 PrintBoth PrintBothEntry";
        QTest::newRow("both opened") << dvd << "opened" << "opened" << false
                                     << "Settings1 inspect1 print1 settings2 inspect2 print2 PrintBoth PrintBothEntry";
        // A bitmap from another program can be looked at and printed with both, not on its own.
        QTest::newRow("bitmap dropped") << dvd << "dropped" << "" << false << "inspect1 PrintBoth PrintBothEntry";
        QTest::newRow("printing") << dvd << "opened" << "opened" << true << "Settings1 inspect1 settings2 inspect2";
        // The sticky label has no slot 2 to print on its own.
        QTest::newRow("one-slot type") << "CD/DVD Sticky Label (Off Set)" << "opened" << "opened" << false
                                       << "Settings1 inspect1 print1 settings2 inspect2 PrintBoth PrintBothEntry";
    }
    void enabledStatesFollowTheCover()
    {
        QFETCH(QString, coverType);
        QFETCH(QString, slot1);
        QFETCH(QString, slot2);
        QFETCH(bool, printing);
        QFETCH(QString, expected);
        ViewedCover cover(coverType);
        test::ControllerHost& host = cover.host;
        DocumentView* view = cover.view;
        for (int slot : {1, 2}) {
            const QString& how = slot == 1 ? slot1 : slot2;
            if (how == QLatin1String("opened"))
                host.document.loadPicture(slot, picture(), QString());
            else if (how == QLatin1String("dropped"))
                host.document.placeBitmap(slot, picture());
        }
        view->setPrinting(printing);
        QCOMPARE(enabled(host.form), expected);
        // A finished job gives back what the cover offers.
        view->setPrinting(false);
        if (printing)
            QVERIFY(host.form.print1->isEnabled() && host.form.PrintBoth->isEnabled());
    }

    // A template of one cover takes slot 2 and PrintBoth away only while it is laid over the type.
    void oneCoverTemplateOffersPrintBothAgainWhenLeft()
    {
        ViewedCover cover(QStringLiteral("DVD Normal {0005}"));
        test::ControllerHost& host = cover.host;
        const CoverType& dvd = *CoverCatalogue::find(QStringLiteral("DVD Normal {0005}"));
        const CoverLayout layout = host.document.layout();
        for (int slot : {1, 2})
            host.document.loadPicture(slot, picture(), QString());
        host.document.setTemplate(QStringLiteral("single.tsy"), layout, 1);
        QCOMPARE(enabled(host.form), QStringLiteral("Settings1 inspect1 print1"));
        host.document.setCoverType(dvd, layout);
        QCOMPARE(enabled(host.form),
                 QStringLiteral("Settings1 inspect1 print1 settings2 inspect2 print2 PrintBoth PrintBothEntry"));
    }

    // Text shows over the slot picture where printing puts it: on the DVD wrap's front face, the
    // right part of the slot; after a change of text, the picture shows the new text.
    void textShowsOnItsFace()
    {
        ViewedCover cover(QStringLiteral("DVD Normal {0005}"));
        test::ControllerHost& host = cover.host;
        QImage white(40, 30, QImage::Format_RGB32);
        white.fill(Qt::white);
        host.document.loadPicture(1, white, QString());
        TextItem item;
        item.text = QStringLiteral("HOLIDAY");
        item.face = 2; // back, spine, front
        host.document.setTexts(1, {item});
        PictureDisplay& display = *host.form.Image1;
        QCOMPARE(display.texts().size(), 1);
        const QRectF front = display.texts().first().fraction;
        QVERIFY2(qAbs(front.left() - 14.45 / 27.5) < 1e-6 && qAbs(front.width() - 13.05 / 27.5) < 1e-6,
                 qPrintable(QStringLiteral("%1 %2").arg(front.left()).arg(front.width())));

        // Dark pixels of the text lie right of the spine only.
        const QImage shot = display.grab().toImage();
        const QRect area = display.contentsRect();
        int darkLeft = 0, darkRight = 0;
        for (int y = area.top() + 2; y < area.bottom() - 2; ++y)
            for (int x = area.left() + 2; x < area.right() - 2; ++x)
                if (qGray(shot.pixel(x, y)) < 80)
                    ++(x < area.left() + front.left() * area.width() ? darkLeft : darkRight);
        QCOMPARE(darkLeft, 0);
        QVERIFY(darkRight > 0);

        host.document.setTexts(1, {});
        QVERIFY(display.texts().isEmpty());
    }
};

QTEST_MAIN(tst_DocumentView)
#include "tst_DocumentView.moc"

#include "ControllerHost.h"
#include "ModalHelper.h"
#include "Patience.h"
#include "app/ui/DocumentView.h"
#include "app/ui/SlotActions.h"
#include "catalogue/CoverCatalogue.h"
#include "text/ui/TextController.h"
#include "text/ui/TextWindow.h"
#include "ui/PictureDisplay.h"

#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;

namespace {

constexpr double SlotW = 27.5; // slot 1 of the DVD wrap, 27.5 x 18.3 cm
constexpr double SlotH = 18.3;
const QRectF Start(2, 3, 6, 3); // the dragged text's own box, cm

// The main window's slot pictures showing a DVD cover with one boxed text on slot 1, with the
// controllers that answer a press on them.
struct DragHost {
    DragHost()
    {
        const CoverType* dvd = CoverCatalogue::find(QLatin1String(CoverCatalogue::QuickDvd));
        CoverLayout layout;
        dvd->writeGeometry(layout);
        host.document.setCoverType(*dvd, layout);
        new DocumentView(host.context(), &host.window);
        new SlotActions(host.context(), &host.window);
        controller = new TextController(host.context(), &host.window);
        TextItem item;
        item.text = QStringLiteral("Holiday");
        item.box = SlotGeometry::fromCm(Start);
        host.document.setTexts(1, {item});
        host.history.reset();
        host.window.show();
    }
    PictureDisplay& display() { return *host.form.Image1; }
    // A point of the slot in the display's pixels.
    QPoint at(double xCm, double yCm)
    {
        const QRect area = display().contentsRect();
        return {area.left() + int(xCm / SlotW * area.width()), area.top() + int(yCm / SlotH * area.height())};
    }
    QRectF box() const { return host.document.texts(1).at(0).box->toCm(); }
    // Press, move in steps, release, as a hand does.
    void drag(QPoint from, QPoint by)
    {
        QTest::mousePress(&display(), Qt::LeftButton, {}, from);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(&display(), from + by * step / 4);
        QTest::mouseRelease(&display(), Qt::LeftButton, {}, from + by);
    }

    QTemporaryDir dir;
    test::ControllerHost host{dir.path()};
    TextController* controller;
};

} // namespace

// A text's box dragged over the slot picture moves the text, by the pointer's way in centimetres
// of the slot; a click on it still opens a picture.
class tst_TextBoxDragging : public QObject {
    Q_OBJECT

private slots:
    void dragMovesTheBox_data()
    {
        QTest::addColumn<QPoint>("by"); // pixels
        QTest::newRow("right and down") << QPoint(60, 25);
        QTest::newRow("left and up") << QPoint(-10, -15);
    }
    void dragMovesTheBox()
    {
        QFETCH(QPoint, by);
        DragHost h;
        const QRect area = h.display().contentsRect();
        h.drag(h.at(4, 4), by);
        const QRectF moved = h.box();
        const double dx = by.x() * SlotW / area.width();
        const double dy = by.y() * SlotH / area.height();
        QVERIFY2(qAbs(moved.x() - (Start.x() + dx)) < 1e-9 && qAbs(moved.y() - (Start.y() + dy)) < 1e-9,
                 qPrintable(QStringLiteral("%1 %2, wanted %3 %4").arg(moved.x()).arg(moved.y()).arg(Start.x() + dx).arg(Start.y() + dy)));
        QCOMPARE(moved.size(), Start.size());
        QCOMPARE(h.host.history.stack().count(), 1);
        // The picture shows the text where it went.
        const QRectF shown = h.display().texts().constFirst().fraction;
        QVERIFY(qAbs(shown.left() - moved.x() / SlotW) < 1e-9);

        // A second drag of the same box is a step of its own.
        h.drag(h.at(moved.x() + 1, moved.y() + 1), QPoint(10, 0));
        QCOMPARE(h.host.history.stack().count(), 2);
        h.host.history.stack().undo();
        QCOMPARE(h.box(), moved);
        h.host.history.stack().undo();
        QCOMPARE(h.box(), Start);
    }

    // Dragged past the slot's edge, the box stops at it.
    void dragStopsAtTheEdge()
    {
        DragHost h;
        h.drag(h.at(4, 4), QPoint(-200, 600));
        QCOMPARE(h.box(), QRectF(0, SlotH - Start.height(), Start.width(), Start.height()));
    }

    // A click on a text without moving opens a picture, as a click elsewhere does, and moves nothing.
    void clickStillOpensAPicture()
    {
        DragHost h;
        bool asked = false;
        test::answerNextModal([&asked](QWidget* modal) {
            asked = qobject_cast<QFileDialog*>(modal) != nullptr;
            qobject_cast<QDialog*>(modal)->reject();
        });
        QTest::mouseClick(&h.display(), Qt::LeftButton, {}, h.at(4, 4));
        TRY_VERIFY(asked);
        QCOMPARE(h.box(), Start);
        QCOMPARE(h.host.history.stack().count(), 0);
    }

    // An open Text window turns to the item being dragged and shows where it goes.
    void openWindowFollowsTheDrag()
    {
        DragHost h;
        TextItem other;
        other.text = QStringLiteral("Back");
        other.face = 0;
        std::vector<TextItem> texts = h.host.document.texts(1);
        texts.insert(texts.begin(), other);
        h.host.document.setTexts(1, texts);
        h.controller->open(2);
        h.drag(h.at(4, 4), QPoint(30, 0));
        TextWindow* window = h.controller->window();
        QCOMPARE(window->slot(), 1);
        QCOMPARE(window->selected(), 1);
        QCOMPARE(window->BoxX->value(), std::round(h.host.document.texts(1).at(1).box->toCm().x() * 100) / 100);
    }
};

QTEST_MAIN(tst_TextBoxDragging)
#include "tst_TextBoxDragging.moc"

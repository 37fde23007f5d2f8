#include "ui/PictureDisplay.h"

#include <QtTest>

using namespace tessaly;

namespace {

// Pixels neither white nor the black border: what the hint's letters leave inside the box.
int inkInside(QWidget& widget)
{
    const QImage shot = widget.grab().toImage();
    int ink = 0;
    for (int y = 2; y < shot.height() - 2; ++y)
        for (int x = 2; x < shot.width() - 2; ++x)
            ink += shot.pixelColor(x, y) != QColor(Qt::white);
    return ink;
}

} // namespace

class tst_PictureDisplay : public QObject {
    Q_OBJECT
private slots:
    // An empty slot says what to do with it; a picture, or a box too small for the whole hint,
    // shows no trace of it.
    void hintOnlyInAnEmptyBoxWithRoom_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<bool>("hint");
        QTest::newRow("empty slot") << QSize(225, 145) << false << true;
        QTest::newRow("narrow empty slot") << QSize(129, 145) << false << true;
        QTest::newRow("slot with a picture") << QSize(225, 145) << true << false;
        QTest::newRow("slot shrunk away by a one-cover template") << QSize(20, 50) << false << false;
    }
    void hintOnlyInAnEmptyBoxWithRoom()
    {
        QFETCH(QSize, size);
        QFETCH(bool, picture);
        QFETCH(bool, hint);
        PictureDisplay box;
        box.setPalette(QPalette(Qt::white));
        box.resize(size);
        box.setText(QStringLiteral("Click or drop a picture here"));
        if (picture) {
            QImage white(10, 10, QImage::Format_RGB32);
            white.fill(Qt::white);
            box.setPicture(white);
        }
        QCOMPARE(inkInside(box) > 0, hint);
    }
};

QTEST_MAIN(tst_PictureDisplay)
#include "tst_PictureDisplay.moc"

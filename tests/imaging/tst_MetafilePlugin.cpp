#include "PictureBytes.h"
#include "base/RuntimeError.h"
#include "imaging/PictureFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;

namespace {

// True when a library whose file name contains the text is mapped into this process.
bool mapped(const QByteArray& name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

} // namespace

// ImageMagick is large to load and only metafiles need it: it comes in with the first metafile.
class tst_MetafilePlugin : public QObject {
    Q_OBJECT
private slots:
    void loadedOnlyByTheFirstMetafile()
    {
        QTemporaryDir dir;
        const QString jpeg = dir.filePath(QStringLiteral("photo.jpg"));
        QImage photo(64, 48, QImage::Format_RGB32);
        photo.fill(Qt::green);
        QVERIFY(photo.save(jpeg, "JPEG"));
        QVERIFY(!PictureFile::load(jpeg).isNull());
        QVERIFY(!mapped("libMagick"));
        QVERIFY(!mapped("tessaly_metafile"));

        const QString wmf = dir.filePath(QStringLiteral("drawing.wmf"));
        QFile file(wmf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(test::placeableWmf(1440, 720, 1440));
        file.close();
        const QImage picture = PictureFile::load(wmf);
        QCOMPARE(picture.size(), QSize(96, 48));
        // Red over the left half, blue on the right: the plug-in's pixels arrive in the right order.
        QCOMPARE(picture.pixel(10, 24), qRgb(255, 0, 0));
        QCOMPARE(picture.pixel(80, 24), qRgb(0, 0, 255));
        QVERIFY(mapped("tessaly_metafile"));
        QVERIFY(mapped("libMagick"));
    }
};

QTEST_GUILESS_MAIN(tst_MetafilePlugin)
#include "tst_MetafilePlugin.moc"

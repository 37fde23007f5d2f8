/*
 * Checks Windows1252 against Qt's own windows-1252 decoder for all 256 byte values, and checks
 * that decoding and then re-encoding every byte returns the same bytes.
 */
#include "settings/Windows1252.h"

#include <QStringDecoder>
#include <QtTest>

using namespace tessaly;

namespace {

QByteArray everyByte()
{
    QByteArray bytes(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        bytes[i] = char(i);
    return bytes;
}

} // namespace

class tst_Windows1252 : public QObject {
    Q_OBJECT
private slots:
    void agreesWithTheSystemCodec()
    {
        QStringDecoder system("windows-1252");
        // The named codec is only available when Qt has a system codec backend, so without one the
        // comparison is skipped instead of failed.
        if (!system.isValid())
            QSKIP("Qt was built without ICU: no system codec to compare with");
        const QString expected = system(everyByte());
        const QString decoded = Windows1252::toUnicode(everyByte());
        QCOMPARE(decoded.size(), 256);
        for (int i = 0; i < 256; ++i)
            QVERIFY2(decoded[i] == expected[i], qPrintable(QString::number(i, 16)));
    }
    void everyByteRoundTrips()
    {
        QCOMPARE(Windows1252::fromUnicode(Windows1252::toUnicode(everyByte())), everyByte());
    }
};

QTEST_GUILESS_MAIN(tst_Windows1252)
#include "tst_Windows1252.moc"

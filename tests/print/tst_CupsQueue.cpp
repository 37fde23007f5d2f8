#include "TestSupport.h"
#include "print/CupsQueue.h"

#include <QtTest>

#include <algorithm>

using namespace tessaly;

class tst_CupsQueue : public QObject {
    Q_OBJECT
private slots:
    // A queue's libcups details: the resolution it renders at by default is one it lists, and a
    // queue the system does not know answers empty rather than reading a missing destination.
    void queueDetails_data()
    {
        QTest::addColumn<QString>("queue");
        QTest::addColumn<QString>("uri");
        QTest::addColumn<bool>("listsResolutions");
        QTest::newRow("PDF queue") << "PDF" << "cups-pdf:/" << true;
        QTest::newRow("unknown queue") << "NoSuchQueue" << "" << false;
    }
    void queueDetails()
    {
        TESSALY_REQUIRE_CUPS();
        QFETCH(QString, queue);
        QFETCH(QString, uri);
        QFETCH(bool, listsResolutions);
        const CupsQueue cups(queue);
        QCOMPARE(cups.name(), queue);
        QCOMPARE(cups.deviceUri(), uri);
        const QList<int> listed = cups.resolutions();
        QCOMPARE(!listed.isEmpty(), listsResolutions);
        QVERIFY(std::adjacent_find(listed.begin(), listed.end(), std::greater_equal<int>()) == listed.end());
        if (listsResolutions)
            QVERIFY2(listed.contains(cups.defaultResolution()), qPrintable(QString::number(cups.defaultResolution())));
        else
            QCOMPARE(cups.defaultResolution(), 0);
    }
};

QTEST_MAIN(tst_CupsQueue)
#include "tst_CupsQueue.moc"

#include "TestSupport.h"

#include "PageRaster.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <QtGlobal>

namespace tessaly::test {

QString fixture(const QString& name)
{
    return QStringLiteral(TESSALY_FIXTURES "/") + name;
}

QString programBinary()
{
    return QStringLiteral(TESSALY_BINARY);
}

bool cupsAvailable()
{
    return qEnvironmentVariable("TESSALY_TEST_CUPS") == QLatin1String("1");
}

QString cupsPdfOutputDir()
{
    return qEnvironmentVariable("TESSALY_CUPS_PDF_DIR", QDir::homePath() + QStringLiteral("/PDF"));
}

QString waitForCupsOutput(const QString& docName)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 60000) {
        const QFileInfoList found =
            QDir(cupsPdfOutputDir()).entryInfoList({docName + QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
        if (!found.isEmpty() && pdfPageCount(found.first().filePath()) > 0)
            return found.first().filePath();
        QTest::qWait(200);
    }
    return {};
}

} // namespace tessaly::test

/*
 * Answers the tests' questions about their surroundings: fixture and program paths fixed when the
 * tests are built, whether CUPS is available, and where cups-pdf's output of a named job appears.
 */
#include "TestSupport.h"

#include "PageRaster.h"
#include "Patience.h"

#include <QDeadlineTimer>
#include <QDir>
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
    const QDeadlineTimer deadline(Patience);
    while (!deadline.hasExpired()) {
        const QFileInfoList found =
            QDir(cupsPdfOutputDir()).entryInfoList({docName + QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
        // The newest match comes first (QDir::Time). It only counts once pdfPageCount reads a page
        // from it, so a PDF that cups-pdf is still writing is passed over until the deadline.
        if (!found.isEmpty() && pdfPageCount(found.first().filePath()) > 0)
            return found.first().filePath();
        // Each look runs a program on the file: a few looks a second are enough.
        QTest::qWait(200);
    }
    return {};
}

} // namespace tessaly::test

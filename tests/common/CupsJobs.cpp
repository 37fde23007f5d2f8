#include "CupsJobs.h"

#include "PageRaster.h"
#include "TestSupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QTest>

namespace tessaly::test {

QStringList cupsPdfFiles()
{
    QStringList files;
    for (const QFileInfo& info : QDir(cupsPdfOutputDir()).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files))
        files << info.filePath();
    return files;
}

QString nextCupsPdf(const QStringList& before, const QString& title)
{
    const QString prefix = QString(title).replace(QLatin1Char(' '), QLatin1Char('_'));
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        for (const QString& file : cupsPdfFiles()) {
            // cups-pdf writes the file in place: it counts once its pages can be read.
            if (!before.contains(file) && QFileInfo(file).fileName().startsWith(prefix) && pdfPageCount(file) > 0)
                return file;
        }
        QTest::qWait(200);
    }
    return {};
}

} // namespace tessaly::test

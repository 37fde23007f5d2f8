#include "CupsJobs.h"

#include "PageRaster.h"
#include "Patience.h"
#include "TestSupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QTest>

namespace tessaly::test {

CupsPdfFiles cupsPdfFiles()
{
    CupsPdfFiles files;
    for (const QFileInfo& info : QDir(cupsPdfOutputDir()).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files))
        files.insert(info.filePath(), info.lastModified());
    return files;
}

QString nextCupsPdf(const CupsPdfFiles& before, const QString& title)
{
    const QString prefix = QString(title).replace(QLatin1Char(' '), QLatin1Char('_'));
    const QDeadlineTimer deadline(Patience);
    while (!deadline.hasExpired()) {
        const CupsPdfFiles now = cupsPdfFiles();
        for (auto file = now.begin(); file != now.end(); ++file) {
            const bool written = !before.contains(file.key()) || before.value(file.key()) != file.value();
            // cups-pdf writes the file in place: it counts once its pages can be read.
            if (written && QFileInfo(file.key()).fileName().startsWith(prefix) && pdfPageCount(file.key()) > 0)
                return file.key();
        }
        // Each look runs a program on the file: a few looks a second are enough.
        QTest::qWait(200);
    }
    return {};
}

} // namespace tessaly::test

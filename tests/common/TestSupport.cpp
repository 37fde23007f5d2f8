#include "TestSupport.h"

#include <QDir>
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

} // namespace tessaly::test

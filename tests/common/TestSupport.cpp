#include "TestSupport.h"

#include <QtGlobal>

namespace tessaly::test {

bool cupsAvailable()
{
    return qEnvironmentVariable("TESSALY_TEST_CUPS") == QLatin1String("1");
}

} // namespace tessaly::test

#pragma once

#include <QString>

namespace tessaly::test {

// Folder of committed fixture files.
inline QString fixture(const QString& name)
{
    return QStringLiteral(TESSALY_FIXTURES "/") + name;
}

// True when the test command started the CUPS server with the PDF queue as default.
bool cupsAvailable();

} // namespace tessaly::test

// Printer tests run under the test command; run by hand without it they skip loudly.
#define TESSALY_REQUIRE_CUPS()                                                                         \
    do {                                                                                               \
        if (!tessaly::test::cupsAvailable())                                                           \
            QSKIP("*** NO CUPS SERVER: run the tests through scripts/test.sh to print for real ***");  \
    } while (0)

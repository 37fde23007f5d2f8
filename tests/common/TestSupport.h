#pragma once

#include <QString>

namespace tessaly::test {

// A committed fixture file.
QString fixture(const QString& name);
// The built program, for tests that run it as a user would.
QString programBinary();

// True when the test command started the CUPS server with the PDF queue as default.
bool cupsAvailable();

} // namespace tessaly::test

// Printer tests run under the test command; run by hand without it they skip loudly.
#define TESSALY_REQUIRE_CUPS()                                                                         \
    do {                                                                                               \
        if (!tessaly::test::cupsAvailable())                                                           \
            QSKIP("*** NO CUPS SERVER: run the tests through scripts/test.sh to print for real ***");  \
    } while (0)

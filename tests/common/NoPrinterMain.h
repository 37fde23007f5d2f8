#pragma once

#include <QtTest>

// main() of a test run on a machine without any printer. libcups settles on its server at the
// first call in a process, so the server is pointed at nothing before anything else runs.
#define TESSALY_NO_PRINTER_MAIN(TestObject, Application)                                              \
    int main(int argc, char** argv)                                                                    \
    {                                                                                                  \
        qputenv("CUPS_SERVER", "/nonexistent/tessaly-no-cups.sock");                                   \
        Application app(argc, argv);                                                                   \
        TestObject test;                                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                                     \
        return QTest::qExec(&test, argc, argv);                                                        \
    }

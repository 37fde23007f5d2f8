#pragma once

#include <QString>

namespace tessaly::test {

// A committed fixture file.
QString fixture(const QString& name);
// The built program, for tests that run it as a user would.
QString programBinary();

// What tests need of the machine beyond their own files, in one place:
// - CUPS: a server with the cups-pdf queue `PDF` as its default printer, which scripts/test.sh starts
//   (TESSALY_TEST_CUPS=1); printing tests skip without it.
// - cups-pdf's output folder, where printed jobs land as PDF files: set by scripts/test.sh from
//   /etc/cups/cups-pdf.conf (TESSALY_CUPS_PDF_DIR), else ~/PDF as that file has it by default.
// - Fonts: the program's Arial is served by Liberation Sans (fonts-liberation2); windows only look
//   right with it. Text items default to DejaVu Sans (fonts-dejavu-core), which also holds Arabic,
//   Hebrew and Greek; the text tests print Chinese and Japanese in WenQuanYi Micro Hei
//   (fonts-wqy-microhei). Text tests measure where text lands and how sizes compare, never a
//   font's exact metrics.

// True when the test command started the CUPS server with the PDF queue as default.
bool cupsAvailable();
// The folder where cups-pdf writes the jobs printed to `PDF`.
QString cupsPdfOutputDir();
// The PDF file cups-pdf made of the job printed under a document name, once it holds a page; empty
// when none shows within the tests' patience.
QString waitForCupsOutput(const QString& docName);

} // namespace tessaly::test

// Printer tests run under the test command; run by hand without it they skip loudly.
#define TESSALY_REQUIRE_CUPS()                                                                         \
    do {                                                                                               \
        if (!tessaly::test::cupsAvailable())                                                           \
            QSKIP("*** NO CUPS SERVER: run the tests through scripts/test.sh to print for real ***");  \
    } while (0)

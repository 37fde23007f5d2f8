// tessaly-scan DEVICE [OPTION VALUE]...
// Scans once from DEVICE with the options set in order, streaming the frames on standard
// output for the program (acquire/ScanStream.h). Run by the program, not by people.

#include "ScanSession.h"
#include "StopSignal.h"
#include "StreamWriter.h"

#include <csignal>
#include <cstdio>

#include <sys/prctl.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    using namespace tessaly;
    if (argc < 2 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: %s DEVICE [OPTION VALUE]...\n", argv[0]);
        return 2;
    }
    StopSignal::install();
    // A parent that dies mid-scan leaves no scan running on the device.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    ScanSession::Settings settings;
    for (int i = 2; i + 1 < argc; i += 2)
        settings.emplace_back(argv[i], argv[i + 1]);
    StreamWriter out(STDOUT_FILENO);
    int code = 0;
    {
        ScanSession session(out);
        code = session.run(argv[1], settings);
    }
    // Nothing more of SANE's to run: backends' exit handlers may hang on the same locks.
    std::fflush(nullptr);
    _exit(code);
}

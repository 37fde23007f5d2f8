// tessaly-scan
// Initialises SANE, then waits for a device and its settings on standard input (SettingsInput)
// and scans once, streaming the frames on standard output for the program
// (acquire/ScanStream.h). Run by the program, not by people.

#include "ScanSession.h"
#include "SettingsInput.h"
#include "StopSignal.h"
#include "StreamWriter.h"

#include <cstdio>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    using namespace tessaly;
    if (argc != 1) {
        std::fprintf(stderr, "usage: %s (device and settings on standard input)\n", argv[0]);
        return 2;
    }
    StopSignal::install();
    // Present at once, before the scan is wanted, rather than a fault per page during it.
    void* shared = mmap(nullptr, std::size_t(ScanStream::Slots) * ScanStream::Chunk, PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_POPULATE, ScanStream::SharedDescriptor, 0);
    StreamWriter out(STDOUT_FILENO, STDIN_FILENO, static_cast<SANE_Byte*>(shared));
    if (shared == MAP_FAILED) {
        out.sendFailure(SANE_STATUS_NO_MEM, "The scanning program has no memory shared with the program");
        return 1;
    }
    int code = 0;
    {
        ScanSession session(out);
        std::string device;
        SettingsInput::Settings settings;
        if (!session.initialise())
            code = 1;
        else if (SettingsInput::read(STDIN_FILENO, device, settings))
            code = session.run(device.c_str(), settings);
    }
    // Nothing more of SANE's to run: backends' exit handlers may hang on the same locks.
    std::fflush(nullptr);
    _exit(code);
}

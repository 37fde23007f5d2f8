#include "StopSignal.h"

#include "acquire/ScanStream.h"

#include <csignal>

#include <unistd.h>

namespace tessaly {

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void onStop(int)
{
    stopRequested = 1;
    alarm(ScanStream::WatchdogSeconds);
}

} // namespace

void StopSignal::install()
{
    struct sigaction action {};
    action.sa_handler = onStop;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a read waiting on the device returns, so the stop is seen at once.
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // A parent gone shows as a failed write, which ends the scan like a stop.
    std::signal(SIGPIPE, SIG_IGN);
    // The alarm's default action ends the process: the watchdog.
    std::signal(SIGALRM, SIG_DFL);
}

bool StopSignal::requested()
{
    return stopRequested != 0;
}

void StopSignal::armWatchdog()
{
    alarm(ScanStream::WatchdogSeconds);
}

} // namespace tessaly

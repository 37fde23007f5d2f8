#pragma once

namespace tessaly {

// The parent's cancel (SIGTERM) and the watchdog that ends this program when SANE hangs on
// its way out. A backend may hang in sane_cancel or sane_close on a lock that its own
// cancelled reading thread left taken; the watchdog's alarm ends the process regardless.
class StopSignal {
public:
    static void install();
    static bool requested();
    // From now on the program has WatchdogSeconds to end.
    static void armWatchdog();
};

} // namespace tessaly

#pragma once

#include <QString>

#include <memory>

namespace tessaly {

class ScanWorkerProcess;

// One scanning program started ahead for the whole process, so a scan does not wait for the
// program's start-up and SANE's initialisation (libsane's libraries take a noticeable part of
// a scan to load). Safe from any thread.
class ScanWorkerSpare {
public:
    // The waiting program when it runs `program`, else a new one. Throws RuntimeError 57 when
    // a new one cannot start.
    static std::unique_ptr<ScanWorkerProcess> take(const QString& program);
    // Starts a program to wait unless one does; one that cannot start is left to take().
    static void refill(const QString& program) noexcept;
    // Ends the waiting program, as SANE closes.
    static void clear();
};

} // namespace tessaly

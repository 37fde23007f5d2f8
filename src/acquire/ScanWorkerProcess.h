#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <mutex>

#include <sys/types.h>

namespace tessaly {

// A run of the scanning program, with its standard output as a stream to this process. It is
// ended by pid, and the pid is only signalled while it is ours: reaping and signalling take
// turns under one lock.
class ScanWorkerProcess {
public:
    // Throws RuntimeError 57 when the program cannot be started.
    ScanWorkerProcess(const QString& program, const QStringList& arguments);
    // Stops a program still running: terminate(), then finish().
    ~ScanWorkerProcess();
    ScanWorkerProcess(const ScanWorkerProcess&) = delete;
    ScanWorkerProcess& operator=(const ScanWorkerProcess&) = delete;

    enum class Read { Done, Ended, Stopped };
    // Reads exactly size bytes: Ended when the stream ends first, Stopped as soon as stop is
    // set while it waits, and when the stream ends after a stop.
    Read read(void* into, qsizetype size, const std::atomic<bool>& stop);

    // Asks the program to stop; safe from any thread, also after it has ended.
    void terminate();

    // Closes the stream and waits for the program's end, killing it when it takes longer than
    // a few seconds. Returns how it ended, for messages ("exit code 1", "signal 9").
    QString finish();

private:
    void waitForExit(int milliseconds) const;

    std::mutex m_lock;
    pid_t m_pid = 0;
    int m_stream = -1;
    QString m_ending;
};

} // namespace tessaly

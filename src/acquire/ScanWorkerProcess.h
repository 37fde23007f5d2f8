#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <atomic>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace tessaly {

// A run of the scanning program, with its standard output as a stream to this process. It
// starts before the scan is wanted and waits for the device and its settings. It is ended by pid,
// and the pid is only signalled while it is ours: reaping and signalling take turns under one
// lock.
class ScanWorkerProcess {
public:
    // Throws RuntimeError 57 when the program cannot be started.
    explicit ScanWorkerProcess(const QString& program);
    // A program never begun has not touched the device and is killed at once; one begun is
    // stopped: terminate(), then finish().
    ~ScanWorkerProcess();
    ScanWorkerProcess(const ScanWorkerProcess&) = delete;
    ScanWorkerProcess& operator=(const ScanWorkerProcess&) = delete;

    const QString& program() const { return m_program; }

    // Starts the scan of the device with the settings, in order. False when the program is no
    // longer there to take them.
    bool begin(const QString& device, const std::vector<std::pair<std::string, std::string>>& settings);

    // The shared slot's bytes (ScanStream); nullptr for a slot that does not exist.
    const uchar* slot(quint32 index) const;
    // Hands the oldest slot taken back to the program.
    void release();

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

    QString m_program;
    std::mutex m_lock;
    pid_t m_pid = 0;
    int m_stream = -1;
    QByteArray m_buffered;
    qsizetype m_taken = 0;
    // The program's standard input: the settings, then the slots handed back.
    int m_control = -1;
    uchar* m_shared = nullptr;
    bool m_begun = false;
    QString m_ending;
};

} // namespace tessaly

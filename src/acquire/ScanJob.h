#pragma once

#include "base/RuntimeError.h"

#include <QObject>
#include <QString>

#include <memory>

class QThread;

namespace tessaly {

class SaneScanner;

// A scan into the scan file, run off the interface thread so the window keeps painting and
// its Cancel button keeps working. Progress and the end arrive as queued signals.
class ScanJob : public QObject {
    Q_OBJECT
public:
    enum class Outcome { Running, Written, Cancelled, Failed };

    ScanJob(SaneScanner& scanner, QString path, QObject* parent = nullptr);
    // Cancels a running scan and waits for it, so the scanner outlives its use.
    ~ScanJob() override;

    void start();
    void cancel();
    Outcome outcome() const { return m_outcome; }
    // Why a scan failed.
    const RuntimeError& error() const { return m_error; }

signals:
    void progress(qint64 done, qint64 expected);
    void finished();

private:
    void run();

    SaneScanner& m_scanner;
    QString m_path;
    std::unique_ptr<QThread> m_thread;
    Outcome m_outcome = Outcome::Running;
    RuntimeError m_error;
};

} // namespace tessaly

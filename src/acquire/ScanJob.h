#pragma once

#include "base/RuntimeError.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <memory>

class QThread;

namespace tessaly {

class SaneScanner;

// A scan into the scan file, run off the interface thread so the window keeps painting and
// its Cancel button keeps working. Progress and the end arrive as queued signals. The picture
// stays in memory as well, so the window need not read back what was just written.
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
    // The picture written to the scan file; null unless the outcome is Written.
    const QImage& picture() const { return m_picture; }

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
    QImage m_picture;
};

} // namespace tessaly

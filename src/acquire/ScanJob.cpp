#include "acquire/ScanJob.h"

#include "acquire/SaneScanner.h"
#include "acquire/ScanFile.h"

#include <QFile>
#include <QThread>

#include <new>

namespace tessaly {

ScanJob::ScanJob(SaneScanner& scanner, QString path, QObject* parent)
    : QObject(parent)
    , m_scanner(scanner)
    , m_path(std::move(path))
{
}

ScanJob::~ScanJob()
{
    if (m_thread && m_thread->isRunning()) {
        m_scanner.cancel();
        m_thread->wait();
    }
}

void ScanJob::start()
{
    m_outcome = Outcome::Running;
    m_picture = QImage();
    m_thread.reset(QThread::create([this] { run(); }));
    // The thread's end is seen on this object's thread, after the outcome is set.
    connect(m_thread.get(), &QThread::finished, this, &ScanJob::finished);
    m_thread->start();
}

void ScanJob::cancel()
{
    if (m_outcome == Outcome::Running)
        m_scanner.cancel();
}

void ScanJob::run()
{
    int lastShown = -1;
    const auto report = [this, &lastShown](qint64 done, qint64 expected) {
        // A signal per thousandth at most, so a fast device does not flood the window.
        const int step = expected > 0 ? int(done * 1000 / expected) : int(done >> 16);
        if (step != lastShown) {
            lastShown = step;
            emit progress(done, expected);
        }
    };
    bool prepared = false;
    try {
        ScanFile::prepare(m_path);
        prepared = true;
        std::optional<QImage> picture = m_scanner.scan(report);
        if (picture) {
            // One block transfer from the picture's memory; nothing is converted again.
            ScanFile::write(*picture, m_path);
            m_picture = std::move(*picture);
        }
        m_outcome = picture ? Outcome::Written : Outcome::Cancelled;
    } catch (const RuntimeError& e) {
        m_error = e;
        m_outcome = Outcome::Failed;
    } catch (const std::bad_alloc&) {
        // A frame of unknown length that outgrew memory, or memory taken since its size was checked.
        m_error = RuntimeError::of(Err::OutOfMemory);
        m_outcome = Outcome::Failed;
    }
    if (m_outcome != Outcome::Written && prepared)
        QFile::remove(m_path);
}

} // namespace tessaly

#include "SearchGate.h"

#include "Patience.h"

#include <QDir>

namespace tessaly::test {

namespace {

QStringList inventedPictures(const QString& folder)
{
    QStringList pictures;
    for (qsizetype i = 0; i < PictureSearch::BatchSize; ++i)
        pictures << QStringLiteral("%1/held%2.jpg").arg(folder).arg(i);
    return pictures;
}

} // namespace

SearchGate::SearchGate(const QString& folder)
    : m_state(std::make_shared<State>())
{
    m_state->folder = QDir::cleanPath(folder);
}

PictureSearch::Walk SearchGate::walk() const
{
    return [state = m_state](const QString& folder, const std::function<void(const QString&)>& found,
                             const std::atomic<bool>& cancelled, const std::function<void()>& folderDone) {
        if (QDir::cleanPath(folder) != state->folder) {
            PictureSearch::searchFolder(folder, found, cancelled, folderDone);
            return;
        }
        state->held.release();
        // A cancelled search lets its worker go as well, so the search's owner never waits for the test.
        while (!state->released.tryAcquire(1, 10) && !cancelled) {
        }
        // A batch's worth: the last of them is passed on at once, however soon after the one before.
        for (const QString& picture : inventedPictures(state->folder))
            found(picture);
        if (folderDone)
            folderDone();
        state->reported.release();
    };
}

QStringList SearchGate::pictures() const
{
    return inventedPictures(m_state->folder);
}

bool SearchGate::waitUntilHeld()
{
    return m_state->held.tryAcquire(1, Patience);
}

void SearchGate::release()
{
    m_state->released.release();
}

bool SearchGate::waitUntilReported()
{
    return m_state->reported.tryAcquire(1, Patience);
}

} // namespace tessaly::test

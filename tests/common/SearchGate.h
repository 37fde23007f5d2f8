#pragma once

#include "acquire/PictureSearch.h"

#include <QSemaphore>
#include <QString>

#include <memory>

namespace tessaly::test {

// A picture search walk that holds a worker at the start of one folder until the test lets it go
// or the search is cancelled; the worker then reports a batch's worth of invented pictures in that
// folder, as a search interrupted in the middle of it still would. Other folders are searched as
// usual. With it a test knows a search is still running, and when it has certainly posted results.
class SearchGate {
public:
    explicit SearchGate(const QString& folder);

    PictureSearch::Walk walk() const;
    // The pictures a released worker reports.
    QStringList pictures() const;

    // False when no worker reached the folder in time.
    bool waitUntilHeld();
    void release();
    // False when the worker did not report in time; true once it posted some of its pictures.
    bool waitUntilReported();

private:
    struct State {
        QString folder;
        QSemaphore held;
        QSemaphore released;
        QSemaphore reported;
    };
    std::shared_ptr<State> m_state;
};

} // namespace tessaly::test

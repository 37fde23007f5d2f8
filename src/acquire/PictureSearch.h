#pragma once

#include <QObject>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace tessaly {

// Finds the pictures a slot opens (JPEG, BMP, PNG, ...) below folders on a worker thread, depth
// first, the files of a folder before its subfolders. Results arrive as signals on the owner's
// thread. Starting a search stops the running one; its results that are still under way are
// dropped, so what arrives belongs to the latest search alone.
class PictureSearch : public QObject {
    Q_OBJECT
public:
    explicit PictureSearch(QObject* parent = nullptr);
    // Stops every search and waits for the workers, which stop within one folder entry.
    ~PictureSearch() override;

    void start(const QStringList& folders);
    void cancel();
    bool isRunning() const { return m_running; }

    // The search itself, on the calling thread. A picture is a file whose name ends, after its last
    // "." and in any letter case, in a format a slot opens. Symbolic links to folders are not followed
    // (no loops, nothing twice); folders that cannot be read are passed over.
    // `folderDone` runs after each folder, so a caller can pass on what it gathered.
    static void searchFolder(const QString& folder, const std::function<void(const QString&)>& found,
                             const std::atomic<bool>& cancelled,
                             const std::function<void()>& folderDone = {});

    // How a worker goes through one folder: searchFolder, unless a test holds the worker in it.
    using Walk = std::function<void(const QString& folder, const std::function<void(const QString&)>& found,
                                    const std::atomic<bool>& cancelled, const std::function<void()>& folderDone)>;
    // For the searches started from now on.
    void setWalk(Walk walk) { m_walk = std::move(walk); }

    // Found pictures are passed on at the latest when this many have gathered.
    static constexpr qsizetype BatchSize = 1000;

signals:
    // Pictures in the order found, delivered in batches while the search runs.
    void found(const QStringList& paths);
    // The search went through every folder; `count` pictures in all.
    void finished(int count);

private:
    struct Run;
    void deliver(quint64 generation, const QStringList& paths, bool last, int count);

    Walk m_walk = searchFolder;
    quint64 m_generation = 0;
    bool m_running = false;
    std::shared_ptr<Run> m_current;
    std::vector<std::pair<std::shared_ptr<Run>, std::thread>> m_workers;
};

} // namespace tessaly

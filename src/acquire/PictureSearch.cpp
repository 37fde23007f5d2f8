#include "acquire/PictureSearch.h"

#include "imaging/PictureFile.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <strings.h>
#include <sys/stat.h>

namespace tessaly {

namespace {

// Pictures reach the list in batches: often enough to watch it fill, seldom enough that a
// folder of thousands does not flood the interface thread.
constexpr qint64 BatchMs = 100;

// The endings of every format a slot opens, read once from the installed image plugins.
const std::vector<std::string>& pictureEndings()
{
    static const std::vector<std::string> endings = [] {
        std::vector<std::string> list;
        for (const QString& pattern : PictureFile::readablePatterns())
            list.push_back(pattern.mid(2).toStdString()); // "*.png" -> "png"
        return list;
    }();
    return endings;
}

bool isPictureBytes(const char* name)
{
    const char* dot = std::strrchr(name, '.');
    if (!dot)
        return false;
    ++dot;
    const std::vector<std::string>& endings = pictureEndings();
    return std::any_of(endings.begin(), endings.end(),
                       [dot](const std::string& ending) { return strcasecmp(dot, ending.c_str()) == 0; });
}

bool isDotEntry(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

} // namespace

struct PictureSearch::Run {
    std::atomic<bool> cancelled{false};
    std::atomic<bool> done{false};
};

PictureSearch::PictureSearch(QObject* parent)
    : QObject(parent)
{
}

PictureSearch::~PictureSearch()
{
    for (auto& [run, thread] : m_workers)
        run->cancelled = true;
    for (auto& [run, thread] : m_workers)
        thread.join();
}

void PictureSearch::searchFolder(const QString& folder, const std::function<void(const QString&)>& found,
                                 const std::atomic<bool>& cancelled, const std::function<void()>& folderDone)
{
    // An explicit stack instead of recursion: a deep tree cannot exhaust the thread's stack.
    // Subfolders go on it in reverse, so the first one is searched next, before its siblings.
    std::vector<std::string> pending{QFile::encodeName(folder).toStdString()};
    std::vector<std::string> subfolders;
    while (!pending.empty() && !cancelled) {
        std::string path = std::move(pending.back());
        pending.pop_back();
        DIR* dir = opendir(path.c_str());
        if (!dir)
            continue;
        if (path.empty() || path.back() != '/')
            path += '/';
        subfolders.clear();
        while (const dirent* entry = readdir(dir)) {
            if (cancelled)
                break;
            const char* name = entry->d_name;
            if (isDotEntry(name))
                continue;
            bool isFolder = entry->d_type == DT_DIR;
            if (entry->d_type == DT_UNKNOWN) {
                struct stat info;
                isFolder =
                    fstatat(dirfd(dir), name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
            }
            if (isFolder) {
                subfolders.push_back(path + name);
            } else if (isPictureBytes(name)) {
                // A link counts when it leads to a file; links to folders are never followed.
                struct stat target;
                if (entry->d_type != DT_LNK ||
                    (fstatat(dirfd(dir), name, &target, 0) == 0 && S_ISREG(target.st_mode)))
                    found(QFile::decodeName(QByteArray::fromStdString(path + name)));
            }
        }
        closedir(dir);
        if (folderDone)
            folderDone();
        pending.insert(pending.end(), std::make_move_iterator(subfolders.rbegin()),
                       std::make_move_iterator(subfolders.rend()));
    }
}

void PictureSearch::start(const QStringList& folders)
{
    cancel();
    // Workers that ended are joined here; the others end soon, having been told to stop.
    for (auto it = m_workers.begin(); it != m_workers.end();) {
        if (it->first->done) {
            it->second.join();
            it = m_workers.erase(it);
        } else {
            ++it;
        }
    }
    pictureEndings(); // the plugins are asked on this thread, not the worker's
    auto run = std::make_shared<Run>();
    const quint64 generation = m_generation;
    m_running = true;
    m_current = run;
    std::thread worker([this, run, folders, generation, walk = m_walk] {
        QStringList batch;
        int count = 0;
        QElapsedTimer sincePassedOn;
        sincePassedOn.start();
        const auto passOn = [&] {
            if (batch.isEmpty() || (batch.size() < BatchSize && sincePassedOn.elapsed() < BatchMs))
                return;
            deliver(generation, batch, false, count);
            batch.clear();
            sincePassedOn.restart();
        };
        for (const QString& folder : folders)
            walk(
                folder,
                [&](const QString& path) {
                    batch << path;
                    ++count;
                    passOn();
                },
                run->cancelled, passOn);
        if (!run->cancelled)
            deliver(generation, batch, true, count);
        run->done = true;
    });
    m_workers.emplace_back(run, std::move(worker));
}

void PictureSearch::cancel()
{
    // Whatever the old run still posts carries an old generation and is dropped on arrival.
    ++m_generation;
    m_running = false;
    if (m_current)
        m_current->cancelled = true;
    m_current.reset();
}

void PictureSearch::deliver(quint64 generation, const QStringList& paths, bool last, int count)
{
    QMetaObject::invokeMethod(
        this,
        [this, generation, paths, last, count] {
            if (generation != m_generation)
                return;
            if (!paths.isEmpty())
                emit found(paths);
            if (last) {
                m_running = false;
                m_current.reset();
                emit finished(count);
            }
        },
        Qt::QueuedConnection);
}

} // namespace tessaly

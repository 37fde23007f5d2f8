#include "settings/IniFileWriter.h"

#include "settings/InPlaceRewrite.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace tessaly {

namespace {

constexpr int MaxLinks = 40; // as the kernel's own limit for a path

} // namespace

int IniFileWriter::readFile(const QByteArray& path, QByteArray& bytes)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    QByteArray data;
    char chunk[65536];
    int error = 0;
    for (;;) {
        const ssize_t count = ::read(fd, chunk, sizeof chunk);
        if (count > 0)
            data.append(chunk, count);
        else if (count == 0)
            break;
        else if (errno != EINTR) {
            error = errno;
            break;
        }
    }
    ::close(fd);
    if (error == 0)
        bytes = InPlaceRewrite::content(data);
    return error;
}

namespace {

int writeAt(int fd, const QByteArray& bytes, off_t at)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t count = ::pwrite(fd, data, std::size_t(left), at);
        if (count < 0 && errno != EINTR)
            return errno;
        if (count > 0) {
            data += count;
            left -= count;
            at += count;
        }
    }
    return 0;
}

QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

QByteArray nameOf(const QByteArray& path)
{
    return path.sliced(path.lastIndexOf('/') + 1);
}

// Files of this program beside the target: "." + name + "." + what they are for.
QByteArray hiddenPrefix(const QByteArray& target)
{
    return '.' + nameOf(target) + '.';
}

// Temporary files are the prefix, a word no user would pick for a file name and six characters.
constexpr char TemporaryMark[] = "tessaly-new-";
constexpr int UniqueChars = 6; // as mkostemp fills them in

QByteArray temporaryPrefix(const QByteArray& target)
{
    return hiddenPrefix(target) + TemporaryMark;
}

bool isUniquePart(QByteArrayView part)
{
    return part.size() == UniqueChars && std::all_of(part.begin(), part.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
}

// A writer killed between creating its temporary file and renaming it leaves the temporary behind;
// under the lock no other writer is between those steps, so every such file is an orphan. Only a
// plain file of our own by that name is one: anything else there is the user's.
void removeOrphans(const QByteArray& target)
{
    const QByteArray folder = folderOf(target);
    const QByteArray prefix = temporaryPrefix(target);
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!name.startsWith(prefix) || !isUniquePart(QByteArrayView(name).sliced(prefix.size())))
            continue;
        const QByteArray path = folder + '/' + name;
        struct stat info {};
        if (::lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid())
            ::unlink(path.constData());
    }
    ::closedir(dir);
}

// An exclusive flock on a lock file beside the target, or on the target itself when the folder
// cannot take one. The kernel drops the lock with the process, so a killed writer blocks nobody.
// The lock file is removed on release; a writer that locked a file already removed tries again.
// A lock needs no writing, so one left by another user's writer still serves.
class WriterLock {
public:
    explicit WriterLock(const QByteArray& target)
        : m_lockPath(folderOf(target) + '/' + hiddenPrefix(target) + "lock")
    {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(IniFileWriter::LockTimeoutMs);
        for (;;) {
            m_fd = ::open(m_lockPath.constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
            if (m_fd < 0) {
                m_lockPath.clear();
                m_fd = ::open(target.constData(), O_RDONLY | O_CLOEXEC);
            }
            if (m_fd < 0) {
                m_error = errno == ENOENT ? 0 : errno; // nothing to lock yet and nowhere to put a lock
                return;
            }
            if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
                if (m_lockPath.isEmpty() || sameFile())
                    return;
            } else if (errno != EWOULDBLOCK && errno != EINTR) {
                m_error = errno;
                return;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            ::close(m_fd);
            m_fd = -1;
            if (std::chrono::steady_clock::now() > deadline) {
                m_error = ETIMEDOUT;
                return;
            }
        }
    }
    ~WriterLock()
    {
        if (m_fd < 0)
            return;
        if (!m_lockPath.isEmpty() && m_error == 0)
            ::unlink(m_lockPath.constData());
        ::close(m_fd);
    }
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;

    int error() const { return m_error; }

private:
    bool sameFile() const
    {
        struct stat held {}, named {};
        return ::fstat(m_fd, &held) == 0 && ::stat(m_lockPath.constData(), &named) == 0 &&
               held.st_dev == named.st_dev && held.st_ino == named.st_ino;
    }

    QByteArray m_lockPath;
    int m_fd = -1;
    int m_error = 0;
};

// Through a record after the old content (InPlaceRewrite), so that a kill at any moment leaves a file
// that reads as the old content or the new one.
int rewriteInPlace(const QByteArray& target, const QByteArray& bytes)
{
    const int fd = ::open(target.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    struct stat old {};
    int error = ::fstat(fd, &old) == 0 ? 0 : errno;
    if (error == 0)
        error = writeAt(fd, InPlaceRewrite::record(old.st_size, bytes), old.st_size);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (error != 0) {
        // The file still reads as before; what was written of the record goes, here or at the next read.
        if (::ftruncate(fd, old.st_size) == 0)
            ::fsync(fd);
        ::close(fd);
        return error;
    }
    // From here the record holds the new content: should the switch fail, the next read and write
    // take it from there.
    if (writeAt(fd, bytes, 0) == 0 && ::fsync(fd) == 0 && ::ftruncate(fd, bytes.size()) == 0)
        ::fsync(fd);
    ::close(fd);
    return 0;
}

int replaceThroughTemporary(const QByteArray& target, const QByteArray& bytes)
{
    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    // A file the user may not write stays as it is, even in a folder where the rename would succeed.
    if (exists && ::access(target.constData(), W_OK) != 0)
        return errno;

    QByteArray temporary = folderOf(target) + '/' + temporaryPrefix(target) + "XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        return exists && (error == EACCES || error == EROFS || error == EPERM) ? rewriteInPlace(target, bytes) : error;
    }
    mode_t mode = old.st_mode & 07777;
    if (!exists) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    // A file that cannot keep its owner and group through a rename (another user's file that we may
    // write) is rewritten in place instead, so it never changes hands.
    if (exists && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0) {
        ::close(fd);
        ::unlink(temporary.constData());
        return rewriteInPlace(target, bytes);
    }
    int error = ::fchmod(fd, mode) == 0 ? writeAt(fd, bytes, 0) : errno;
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.constData(), target.constData()) != 0)
        error = errno;
    if (error != 0)
        ::unlink(temporary.constData());
    return error;
}

} // namespace

QByteArray IniFileWriter::resolveLinks(const QByteArray& path)
{
    QByteArray current = path;
    for (int i = 0; i < MaxLinks; ++i) {
        char buffer[PATH_MAX];
        const ssize_t length = ::readlink(current.constData(), buffer, sizeof buffer - 1);
        if (length < 0)
            return current;
        const QByteArray link(buffer, length);
        current = link.startsWith('/') ? link : folderOf(current) + '/' + link;
    }
    return current;
}

int IniFileWriter::rewrite(const QString& path, const Change& change)
{
    const QByteArray target = resolveLinks(QFile::encodeName(path));
    const WriterLock lock(target);
    if (lock.error() != 0)
        return lock.error();
    removeOrphans(target);
    QByteArray current;
    int error = readFile(target, current);
    if (error == ENOENT) {
        current.clear();
        error = 0;
    }
    if (error != 0)
        return error;
    QByteArray replacement;
    error = change(current, replacement);
    return error != 0 ? error : replaceThroughTemporary(target, replacement);
}

} // namespace tessaly

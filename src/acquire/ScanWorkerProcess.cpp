#include "acquire/ScanWorkerProcess.h"

#include "acquire/ScanStream.h"
#include "base/RuntimeError.h"

#include <QElapsedTimer>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tessaly {

namespace {

// Long enough for a backend to end a scan and close its device; the program's own watchdog
// ends it sooner when it hangs there.
constexpr int GraceMilliseconds = 5000;

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

ScanWorkerProcess::ScanWorkerProcess(const QString& program)
    : m_program(program)
{
    // The settings go through a socket: a write to a program that has gone fails there
    // instead of raising SIGPIPE in this process.
    int stream[2] = {-1, -1};
    int settings[2] = {-1, -1};
    int shared = -1;
    const auto closeAll = [&] {
        for (int descriptor : {stream[0], stream[1], settings[0], settings[1], shared})
            if (descriptor >= 0)
                ::close(descriptor);
    };
    const std::size_t sharedSize = std::size_t(ScanStream::Slots) * ScanStream::Chunk;
    if (::pipe2(stream, O_CLOEXEC) != 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, settings) != 0 ||
        (shared = ::memfd_create("tessaly-scan", MFD_CLOEXEC)) < 0 || ::ftruncate(shared, off_t(sharedSize)) != 0) {
        const int error = errno;
        closeAll();
        throw RuntimeError{Err::DeviceIO, QStringLiteral("The scanning program could not start: ") + systemText(error)};
    }
    // Present at once, while the program starts, rather than a fault per page during the scan.
    void* mapped = ::mmap(nullptr, sharedSize, PROT_READ, MAP_SHARED | MAP_POPULATE, shared, 0);
    if (mapped == MAP_FAILED) {
        const int error = errno;
        closeAll();
        throw RuntimeError{Err::DeviceIO, QStringLiteral("The scanning program could not start: ") + systemText(error)};
    }

    const QByteArray path = program.toLocal8Bit();
    char* argv[] = {const_cast<char*>(path.constData()), nullptr};

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, stream[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&files, settings[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&files, shared, ScanStream::SharedDescriptor);
    // The calling thread may block or ignore signals the program depends on to be stopped.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal : {SIGTERM, SIGALRM, SIGPIPE, SIGINT})
        sigaddset(&defaults, signal);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, path.constData(), &files, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    ::close(std::exchange(stream[1], -1));
    ::close(std::exchange(settings[1], -1));
    ::close(std::exchange(shared, -1));
    if (error != 0) {
        closeAll();
        ::munmap(mapped, sharedSize);
        throw RuntimeError{Err::DeviceIO, QStringLiteral("The scanning program %1 could not start: %2")
                                              .arg(program, systemText(error))};
    }
    m_pid = pid;
    m_stream = stream[0];
    ::fcntl(m_stream, F_SETFL, O_NONBLOCK);
    m_control = settings[0];
    m_shared = static_cast<uchar*>(mapped);
}

ScanWorkerProcess::~ScanWorkerProcess()
{
    if (!m_begun) {
        const std::lock_guard guard(m_lock);
        if (m_pid > 0)
            ::kill(m_pid, SIGKILL);
    }
    terminate();
    finish();
    ::munmap(m_shared, std::size_t(ScanStream::Slots) * ScanStream::Chunk);
}

const uchar* ScanWorkerProcess::slot(quint32 index) const
{
    return index < ScanStream::Slots ? m_shared + std::size_t(index) * ScanStream::Chunk : nullptr;
}

void ScanWorkerProcess::release()
{
    const char handedBack = 1;
    while (::send(m_control, &handedBack, 1, MSG_NOSIGNAL) < 0 && errno == EINTR) {
    }
}

bool ScanWorkerProcess::begin(const QString& device, const std::vector<std::pair<std::string, std::string>>& settings)
{
    m_begun = true;
    std::string text = device.toStdString();
    text.append(1, '\0');
    for (const auto& [name, value] : settings)
        text.append(name).append(1, '\0').append(value).append(1, '\0');
    text.append(1, '\0');
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t sent = ::send(m_control, data, left, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            break;
        data += sent;
        left -= std::size_t(sent);
    }
    return left == 0;
}

ScanWorkerProcess::Read ScanWorkerProcess::read(void* into, qsizetype size, const std::atomic<bool>& stop)
{
    auto* out = static_cast<char*>(into);
    while (size > 0) {
        if (stop)
            return Read::Stopped;
        if (m_buffered.size() > m_taken) {
            const qsizetype part = qMin<qsizetype>(size, m_buffered.size() - m_taken);
            std::memcpy(out, m_buffered.constData() + m_taken, size_t(part));
            m_taken += part;
            out += part;
            size -= part;
            continue;
        }
        // Messages are small and come in runs: one read takes all that wait, and the wait
        // for more is only entered when there are none.
        m_buffered.resize(64 * 1024);
        m_taken = 0;
        const ssize_t got = ::read(m_stream, m_buffered.data(), size_t(m_buffered.size()));
        m_buffered.resize(qMax<qsizetype>(got, 0));
        if (got > 0)
            continue;
        // A stop makes the program end: its end is the stop's, not a failure.
        if (got == 0 || (errno != EINTR && errno != EAGAIN))
            return stop ? Read::Stopped : Read::Ended;
        pollfd ready{m_stream, POLLIN, 0};
        // Woken now and then to see a stop that came without the program ending.
        if (::poll(&ready, 1, 100) < 0 && errno != EINTR)
            return stop ? Read::Stopped : Read::Ended;
    }
    return Read::Done;
}

void ScanWorkerProcess::terminate()
{
    const std::lock_guard guard(m_lock);
    if (m_pid > 0)
        ::kill(m_pid, SIGTERM);
}

void ScanWorkerProcess::waitForExit(int milliseconds) const
{
    // Waiting does not reap, so the pid stays ours for terminate() meanwhile.
    const int handle = int(::syscall(SYS_pidfd_open, m_pid, 0));
    if (handle >= 0) {
        pollfd exited{handle, POLLIN, 0};
        while (::poll(&exited, 1, milliseconds) < 0 && errno == EINTR) {
        }
        ::close(handle);
        return;
    }
    QElapsedTimer waited;
    waited.start();
    siginfo_t info{};
    while (waited.elapsed() < milliseconds) {
        info.si_pid = 0;
        if (::waitid(P_PID, id_t(m_pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != 0)
            return;
        ::usleep(2000);
    }
}

QString ScanWorkerProcess::finish()
{
    if (m_control >= 0) {
        ::close(m_control);
        m_control = -1;
    }
    if (m_stream >= 0) {
        // A program still writing sees the stream closed and stops.
        ::close(m_stream);
        m_stream = -1;
    }
    if (m_pid <= 0)
        return m_ending;
    waitForExit(GraceMilliseconds);
    const std::lock_guard guard(m_lock);
    int status = 0;
    pid_t reaped = 0;
    while ((reaped = ::waitpid(m_pid, &status, WNOHANG)) < 0 && errno == EINTR) {
    }
    if (reaped == 0) {
        ::kill(m_pid, SIGKILL);
        while ((reaped = ::waitpid(m_pid, &status, 0)) < 0 && errno == EINTR) {
        }
    }
    m_pid = 0;
    if (reaped < 0)
        m_ending = QStringLiteral("ended");
    else if (WIFSIGNALED(status))
        m_ending = QStringLiteral("signal %1").arg(WTERMSIG(status));
    else
        m_ending = QStringLiteral("exit code %1").arg(WEXITSTATUS(status));
    return m_ending;
}

} // namespace tessaly

#include "acquire/ScanWorkerProcess.h"

#include "base/RuntimeError.h"

#include <QElapsedTimer>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tessaly {

namespace {

// Long enough for a backend to end a scan and close its device; the program's own watchdog
// ends it sooner when it hangs there.
constexpr int GraceMilliseconds = 5000;
// The program sends at most a chunk at a time; a larger pipe saves switches between the two.
constexpr int PipeSize = 1 << 20;

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

ScanWorkerProcess::ScanWorkerProcess(const QString& program, const QStringList& arguments)
{
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        throw RuntimeError{Err::DeviceIO, QStringLiteral("The scanning program could not start: ") + systemText(errno)};
    ::fcntl(pipe[0], F_SETPIPE_SZ, PipeSize);

    const QByteArray path = program.toLocal8Bit();
    std::vector<QByteArray> texts;
    for (const QString& argument : arguments)
        texts.push_back(argument.toUtf8());
    std::vector<char*> argv{const_cast<char*>(path.constData())};
    for (QByteArray& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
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
    const int error = posix_spawn(&pid, path.constData(), &files, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    ::close(pipe[1]);
    if (error != 0) {
        ::close(pipe[0]);
        throw RuntimeError{Err::DeviceIO, QStringLiteral("The scanning program %1 could not start: %2")
                                              .arg(program, systemText(error))};
    }
    m_pid = pid;
    m_stream = pipe[0];
}

ScanWorkerProcess::~ScanWorkerProcess()
{
    terminate();
    finish();
}

ScanWorkerProcess::Read ScanWorkerProcess::read(void* into, qsizetype size, const std::atomic<bool>& stop)
{
    auto* out = static_cast<char*>(into);
    while (size > 0) {
        if (stop)
            return Read::Stopped;
        pollfd ready{m_stream, POLLIN, 0};
        // Woken now and then to see a stop that came without the program ending.
        const int polled = ::poll(&ready, 1, 100);
        // A stop makes the program end: its end is the stop's, not a failure.
        if (polled < 0 && errno != EINTR)
            return stop ? Read::Stopped : Read::Ended;
        if (polled <= 0)
            continue;
        const ssize_t got = ::read(m_stream, out, size_t(size));
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (got <= 0)
            return stop ? Read::Stopped : Read::Ended;
        out += got;
        size -= got;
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

#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <sys/types.h>
#include <unistd.h>

namespace tessaly::test {

// A folder holding Settings.ini and a writer of it that file permissions apply to: run as root, the
// writer is the user nobody in a child process; otherwise it is this user. The folder is open to the
// writer, or closed: it takes no new file, so the writer rewrites Settings.ini in place.
class WriterFolder {
public:
    enum class Access { Open, Closed };
    static constexpr uid_t Nobody = 65534;

    WriterFolder(Access access, const QByteArray& settings);
    ~WriterFolder();
    WriterFolder(const WriterFolder&) = delete;
    WriterFolder& operator=(const WriterFolder&) = delete;

    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    QString settings() const { return filePath(QStringLiteral("Settings.ini")); }
    // Files beside Settings.ini, hidden ones included, sorted by name.
    QStringList entries() const;
    // A file of the writer's own (of root's when `foreign`, which needs root), with the given mode.
    bool place(const QString& name, const QByteArray& bytes, mode_t mode = 0644, bool foreign = false) const;

    // Runs work as the writer in a child process that never returns into the test; the exit status,
    // or 128 + the signal that ended it.
    template <typename Work>
    int run(Work work) const
    {
        const pid_t pid = ::fork();
        if (pid == 0)
            ::_exit(becomeWriter() ? work() : 125);
        return waitFor(pid);
    }
    // Starts the same without waiting; waitFor() collects it.
    template <typename Work>
    pid_t start(Work work) const
    {
        const pid_t pid = ::fork();
        if (pid == 0)
            ::_exit(becomeWriter() ? work() : 125);
        return pid;
    }
    static int waitFor(pid_t pid);

private:
    static bool becomeWriter();

    QTemporaryDir m_dir;
};

} // namespace tessaly::test

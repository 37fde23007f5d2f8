/*
 * Sets up a temporary folder holding Settings.ini whose permissions bind a writer process. Under
 * root the writer is uid and gid 65534 in a forked child, and its own files are chowned to it. As
 * another user the writer is this user, and Closed is made by dropping the folder's write bits
 * after Settings.ini is placed. The destructor gives the folder 0755 again before QTemporaryDir
 * removes it.
 */
#include "WriterFolder.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <sys/wait.h>

namespace tessaly::test {

namespace {

bool asRoot()
{
    return ::geteuid() == 0;
}

} // namespace

WriterFolder::WriterFolder(Access access, const QByteArray& settings)
{
    // Root's folder is closed to nobody unless opened to everyone; this user's is closed by mode.
    const mode_t mode = access == Access::Open ? (asRoot() ? 0777 : 0755) : 0755;
    ::chmod(QFile::encodeName(m_dir.path()).constData(), mode);
    place(QStringLiteral("Settings.ini"), settings);
    if (!asRoot() && access == Access::Closed)
        ::chmod(QFile::encodeName(m_dir.path()).constData(), 0555);
}

WriterFolder::~WriterFolder()
{
    ::chmod(QFile::encodeName(m_dir.path()).constData(), 0755);
}

QStringList WriterFolder::entries() const
{
    return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                        QDir::Name);
}

bool WriterFolder::place(const QString& name, const QByteArray& bytes, mode_t mode, bool foreign) const
{
    const QByteArray path = QFile::encodeName(filePath(name));
    QFile file(filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    // As root, a file of the writer's own is handed to nobody; a foreign one stays root's.
    if (asRoot() && !foreign && ::chown(path.constData(), Nobody, Nobody) != 0)
        return false;
    // A foreign file without root returns false, though its bytes were written: only root can own
    // it apart from this user.
    return (!foreign || asRoot()) && ::chmod(path.constData(), mode) == 0;
}

int WriterFolder::waitFor(pid_t pid)
{
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child exiting with code 3 gives 3; one ended by SIGKILL (9) gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool WriterFolder::becomeWriter()
{
    // Group first: once setuid has left root, setgid would no longer be permitted.
    return !asRoot() || (::setgid(Nobody) == 0 && ::setuid(Nobody) == 0);
}

} // namespace tessaly::test

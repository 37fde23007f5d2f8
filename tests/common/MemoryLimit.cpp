/*
 * Lowers the soft address-space limit to the current virtual size plus the headroom while the
 * object lives. The destructor restores the saved soft limit, but only if lowering it succeeded.
 */
#include "MemoryLimit.h"

#include <QFile>

#include <sys/resource.h>

namespace tessaly::test {

namespace {

qint64 virtualSize()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').first().toLongLong() * 1024;
    return -1;
}

} // namespace

MemoryLimit::MemoryLimit(qint64 headroom)
{
    rlimit limit{};
    const qint64 size = virtualSize();
    if (size < 0 || getrlimit(RLIMIT_AS, &limit) != 0)
        return;
    m_oldSoft = limit.rlim_cur;
    limit.rlim_cur = rlim_t(size + headroom);
    // The hard limit is left as read, so the destructor may raise the soft limit back up to the
    // old value.
    m_active = setrlimit(RLIMIT_AS, &limit) == 0;
}

MemoryLimit::~MemoryLimit()
{
    if (!m_active)
        return;
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = rlim_t(m_oldSoft);
    setrlimit(RLIMIT_AS, &limit);
}

} // namespace tessaly::test

/*
 * Clamps each read to the limit and flags reads that return less than asked, or nothing, for
 * checking after a decode.
 */
#include "imaging/WatchedFile.h"

#include <algorithm>

namespace tessaly {

void WatchedFile::resetWatch()
{
    m_shortRead = false;
    m_emptyRead = false;
}

qint64 WatchedFile::size() const
{
    return std::min(QFile::size(), m_limit);
}

bool WatchedFile::atEnd() const
{
    return pos() >= m_limit || QFile::atEnd();
}

qint64 WatchedFile::readData(char* data, qint64 maxSize)
{
    // Past the limit the request shrinks to 0, which counts as an empty read.
    const qint64 n = QFile::readData(data, std::clamp<qint64>(m_limit - pos(), 0, maxSize));
    if (n >= 0 && n < maxSize) {
        m_shortRead = true;
        m_emptyRead = m_emptyRead || n == 0;
    }
    return n;
}

} // namespace tessaly

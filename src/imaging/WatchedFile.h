#pragma once

#include <QByteArray>
#include <QFile>

#include <limits>

namespace tessaly {

// Qt's decoders fill in whatever is missing from a file that ends early and report success.
// This file notes the reads that show the decoder ran out of data. It can also end before the file
// does, so that no decoder reads (or keeps in memory) more than a picture can need.
class WatchedFile : public QFile {
public:
    using QFile::QFile;

    void resetWatch();
    // The BMP reader asks for exactly the bytes of each row, so any short read means the
    // file ended early. The other readers fetch in chunks and are short at a normal end;
    // only asking again at the end shows they needed more.
    bool endedEarly(const QByteArray& format) const { return format == "bmp" ? m_shortRead : m_emptyRead; }

    void setLimit(qint64 bytes) { m_limit = bytes; }
    qint64 size() const override;
    bool atEnd() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;

private:
    bool m_shortRead = false;
    bool m_emptyRead = false;
    qint64 m_limit = std::numeric_limits<qint64>::max();
};

} // namespace tessaly

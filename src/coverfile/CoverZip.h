#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

struct zip;

namespace tessaly {

// The zip container of a cover file. Writing packs in memory, so the caller replaces a file in one
// step; reading checks every entry's size before it reads, so a damaged or hostile file costs no
// more memory than its limits allow.
class CoverZip {
public:
    struct Entry {
        QString name;
        QByteArray bytes;
        bool compress; // pictures are compressed already and are stored as they are
    };
    // The zip file of these entries. Throws RuntimeError 7 when it cannot be made.
    static QByteArray pack(const QList<Entry>& entries);

    // Opens a zip file to read. Throws RuntimeError 53 for a missing file, 75 for one that cannot be
    // read and 321 for one that is no zip or is cut short.
    explicit CoverZip(const QString& path);
    ~CoverZip();

    bool contains(const QString& name) const;
    // The bytes of an entry. Throws RuntimeError 321 for a missing entry, one that claims more than
    // `most` bytes (refused before reading) and one whose data does not match what it claims.
    QByteArray read(const QString& name, qint64 most) const;

private:
    struct Close {
        void operator()(zip* archive) const;
    };
    std::unique_ptr<zip, Close> m_zip;
};

} // namespace tessaly

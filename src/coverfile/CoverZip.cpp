/*
 * Wraps libzip for cover files. pack builds a whole archive in a memory buffer source and hands
 * back its bytes. A CoverZip object opens a file read-only and serves name lookups and
 * size-checked reads of its entries. Failures become RuntimeErrors: OutOfMemory while packing,
 * not-found or access errors on opening, and InvalidFileFormat for an archive or entry that does
 * not hold up.
 */
#include "coverfile/CoverZip.h"

#include "base/RuntimeError.h"

#include <QFile>
#include <QFileInfo>

#include <zip.h>

namespace tessaly {

namespace {

// Adds the reason to the standard invalid-format description.
RuntimeError damaged(const QString& why)
{
    RuntimeError e = RuntimeError::of(Err::InvalidFileFormat);
    e.description += QStringLiteral(": ") + why;
    return e;
}

// Closes a source the archive did not take over.
struct SourceFree {
    // zip_source_free drops one reference, so a source the archive also holds stays alive until
    // both let go.
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using Source = std::unique_ptr<zip_source_t, SourceFree>;

// Packing in memory fails only for want of it.
RuntimeError outOfMemory(zip_error_t* error)
{
    // The libzip message is copied before zip_error_fini releases the error.
    RuntimeError e = RuntimeError::of(Err::OutOfMemory);
    e.description += QStringLiteral(": ") + QString::fromLocal8Bit(zip_error_strerror(error));
    zip_error_fini(error);
    return e;
}

} // namespace

// zip_discard closes without writing anything, which fits an archive opened read-only.
void CoverZip::Close::operator()(zip* archive) const
{
    zip_discard(archive);
}

QByteArray CoverZip::pack(const QList<Entry>& entries)
{
    zip_error_t error;
    zip_error_init(&error);
    // An empty, growable buffer source; if opening the archive fails below, the unique_ptr frees
    // it.
    Source buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!buffer)
        throw outOfMemory(&error);
    // ZIP_TRUNCATE starts an empty archive in the buffer.
    zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error);
    if (!archive)
        throw outOfMemory(&error);
    // The archive closes into the buffer, which is read once it is written.
    zip_source_keep(buffer.get());
    // Copies the archive's error into a local one before zip_discard frees the archive that owns
    // it.
    const auto fail = [archive] {
        zip_error_t why;
        zip_error_init(&why);
        zip_error_set(&why, zip_error_code_zip(zip_get_error(archive)), zip_error_code_system(zip_get_error(archive)));
        zip_discard(archive);
        return outOfMemory(&why);
    };
    for (const Entry& entry : entries) {
        // With freep 0 the source points into entry.bytes without copying them, so entries must
        // stay alive until zip_close has written them, which holds because the list is borrowed
        // for the whole call.
        zip_source_t* data = zip_source_buffer(archive, entry.bytes.constData(), zip_uint64_t(entry.bytes.size()), 0);
        const zip_int64_t index =
            data ? zip_file_add(archive, entry.name.toUtf8().constData(), data, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // On failure zip_file_add does not take over data, so it is freed here.
            zip_source_free(data);
            throw fail();
        }
        // Stored entries (ZIP_CM_STORE) skip deflating data that is already compressed.
        zip_set_file_compression(archive, zip_uint64_t(index), entry.compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
    }
    if (zip_close(archive) != 0)
        throw fail();
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The buffer now holds the finished archive; its size comes from stat and it is read back
    // whole.
    if (zip_source_stat(buffer.get(), &stat) != 0 || zip_source_open(buffer.get()) != 0)
        throw outOfMemory(zip_source_error(buffer.get()));
    QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
    const zip_int64_t read = zip_source_read(buffer.get(), bytes.data(), stat.size);
    zip_source_close(buffer.get());
    // A short read counts as failure rather than returning a truncated archive.
    if (read != zip_int64_t(stat.size))
        throw outOfMemory(zip_source_error(buffer.get()));
    return bytes;
}

CoverZip::CoverZip(const QString& path)
{
    int code = 0;
    // ZIP_CHECKCONS makes libzip check the archive's directory for consistency on opening.
    m_zip.reset(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (m_zip)
        return;
    // NOENT for a path that exists is reported as an access error, not as a missing file.
    if (code == ZIP_ER_NOENT)
        throw RuntimeError::of(QFileInfo::exists(path) ? Err::PathFileAccess : Err::FileNotFound);
    if (code == ZIP_ER_OPEN || code == ZIP_ER_READ || code == ZIP_ER_SEEK)
        throw RuntimeError::of(Err::PathFileAccess);
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const RuntimeError e = damaged(QStringLiteral("not a cover file (") +
                                   QString::fromLocal8Bit(zip_error_strerror(&error)) + QLatin1Char(')'));
    zip_error_fini(&error);
    throw e;
}

CoverZip::~CoverZip() = default;

// The lookup takes the name as UTF-8, matching how pack adds names with ZIP_FL_ENC_UTF_8.
bool CoverZip::contains(const QString& name) const
{
    return zip_name_locate(m_zip.get(), name.toUtf8().constData(), 0) >= 0;
}

QByteArray CoverZip::read(const QString& name, qint64 most) const
{
    const zip_int64_t index = zip_name_locate(m_zip.get(), name.toUtf8().constData(), 0);
    if (index < 0)
        throw damaged(name + QStringLiteral(" is missing"));
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(m_zip.get(), zip_uint64_t(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        throw damaged(name + QStringLiteral(" cannot be read"));
    // The size the entry claims is checked before any allocation: with most at 16 MiB, an entry
    // claiming 20 MiB is refused unread.
    if (stat.size > zip_uint64_t(most))
        throw damaged(name + QStringLiteral(" claims %1 bytes, more than the %2 a cover file may hold")
                                 .arg(stat.size)
                                 .arg(most));
    zip_file_t* file = zip_fopen_index(m_zip.get(), zip_uint64_t(index), 0);
    if (!file)
        throw damaged(name + QStringLiteral(" cannot be read (") +
                      QString::fromLocal8Bit(zip_strerror(m_zip.get())) + QLatin1Char(')'));
    QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
    zip_int64_t total = 0;
    bool failed = false;
    // zip_fread may return fewer bytes than asked, so reading loops; zero or an error before the
    // claimed size is damage.
    while (total < zip_int64_t(stat.size)) {
        const zip_int64_t n = zip_fread(file, bytes.data() + total, stat.size - zip_uint64_t(total));
        if (n <= 0) {
            failed = true;
            break;
        }
        total += n;
    }
    // Reading on to the end makes libzip check the checksum; a byte more than claimed is damage too.
    char more = 0;
    failed = failed || zip_fread(file, &more, 1) != 0;
    const QString why = QString::fromLocal8Bit(zip_file_strerror(file));
    zip_fclose(file);
    if (failed)
        throw damaged(name + QStringLiteral(" is damaged (") + why + QLatin1Char(')'));
    return bytes;
}

} // namespace tessaly

#include "acquire/MappedImage.h"

#include <QFile>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace tessaly::MappedImage {

namespace {

struct Mapping {
    void* start;
    size_t length;
};

void unmap(void* info)
{
    auto* mapping = static_cast<Mapping*>(info);
    munmap(mapping->start, mapping->length);
    delete mapping;
}

QImage wrap(void* start, size_t length, qint64 offset, int width, int height)
{
    if (start == MAP_FAILED)
        return {};
    auto* mapping = new Mapping{start, length};
    return QImage(static_cast<uchar*>(start) + offset, width, height, qsizetype(width) * 4, QImage::Format_RGB32,
                  unmap, mapping);
}

} // namespace

QImage allocate(int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};
    const size_t length = size_t(width) * size_t(height) * 4;
    return wrap(mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0),
                length, 0, width, height);
}

QImage fromFile(const QString& path, qint64 offset, int width, int height)
{
    if (width <= 0 || height <= 0 || offset % 4 != 0)
        return {};
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    const size_t length = size_t(offset) + size_t(width) * size_t(height) * 4;
    void* start = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    close(fd);
    return wrap(start, length, offset, width, height);
}

QImage createFile(const QString& path, const QByteArray& header, qint64 offset, int width, int height)
{
    if (width <= 0 || height <= 0 || offset % 4 != 0 || header.size() > offset)
        return {};
    const int fd = open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return {};
    const size_t length = size_t(offset) + size_t(width) * size_t(height) * 4;
    void* start = MAP_FAILED;
    if (posix_fallocate(fd, 0, off_t(length)) == 0 &&
        pwrite(fd, header.constData(), size_t(header.size()), 0) == header.size())
        start = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd, 0);
    close(fd);
    if (start == MAP_FAILED)
        unlink(QFile::encodeName(path).constData());
    return wrap(start, length, offset, width, height);
}

} // namespace tessaly::MappedImage

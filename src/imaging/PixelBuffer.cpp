/*
 * Allocates pixel and byte buffers in anonymous mappings aligned to 2 MB and advised as huge
 * pages, released through unmap when the owning QImage or shared_ptr lets go. Buffers under 2 MB
 * use ordinary allocation instead. availableBytes reads the kernel's estimate of free memory.
 */
#include "imaging/PixelBuffer.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <limits>

#include <sys/mman.h>
#include <unistd.h>

namespace tessaly::PixelBuffer {

namespace {

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

constexpr size_t HugePage = 2 * 1024 * 1024;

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

// Memory aligned to the large page size, so every part of it can be one; null when not to be had.
Mapping* map(qint64 bytes, Pages pages)
{
    // The length is rounded up to whole 2 MB pages, and one page extra is mapped so an aligned
    // start always fits inside.
    const size_t length = size_t(bytes + HugePage - 1) / HugePage * HugePage;
    void* raw = mmap(nullptr, length + HugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    const auto address = reinterpret_cast<quintptr>(raw);
    const quintptr aligned = (address + HugePage - 1) / HugePage * HugePage;
    // The unaligned head and the unused tail are trimmed: a mapping that starts 0.5 MB past a
    // boundary loses 1.5 MB in front and 0.5 MB behind.
    if (aligned > address)
        munmap(raw, aligned - address);
    const size_t tail = HugePage - (aligned - address);
    if (tail > 0)
        munmap(reinterpret_cast<void*>(aligned + length), tail);
    void* start = reinterpret_cast<void*>(aligned);
    madvise(start, length, MADV_HUGEPAGE);
    auto* mapping = new Mapping{start, length};
    // Only ENOMEM counts as failure; any other refusal leaves the pages to be touched on first
    // use.
    if (pages == Pages::Present && madvise(start, length, MADV_POPULATE_WRITE) != 0 && errno == ENOMEM) {
        unmap(mapping);
        return nullptr;
    }
    return mapping;
}

} // namespace

QImage allocate(const QSize& size, QImage::Format format, Pages pages)
{
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    if (size.isEmpty())
        return {};
    if (depth % 8 != 0)
        return QImage(size, format);
    // Rows are padded to 4 bytes: width 1001 at 24 bits is 3003 bytes, stored as 3004.
    const qint64 bytesPerLine = (qint64(size.width()) * depth / 8 + 3) / 4 * 4;
    const qint64 bytes = bytesPerLine * size.height();
    if (bytesPerLine > std::numeric_limits<int>::max() || bytes <= 0)
        return {};
    // Small pictures gain nothing and would waste most of a large page.
    if (bytes < qint64(HugePage))
        return QImage(size, format);
    Mapping* mapping = map(bytes, pages);
    if (!mapping)
        return {};
    // The image takes the mapping, and unmap runs as its cleanup function.
    QImage image(static_cast<uchar*>(mapping->start), size.width(), size.height(), qsizetype(bytesPerLine), format,
                 unmap, mapping);
    // If QImage refuses the buffer, the mapping is released here.
    if (image.isNull())
        unmap(mapping);
    return image;
}

std::shared_ptr<char> allocateBytes(qint64 bytes)
{
    if (bytes <= 0)
        return {};
    if (bytes < qint64(HugePage))
        return std::shared_ptr<char>(new (std::nothrow) char[size_t(bytes)], std::default_delete<char[]>());
    Mapping* mapping = map(bytes, Pages::OnFirstUse);
    if (!mapping)
        return {};
    return std::shared_ptr<char>(static_cast<char*>(mapping->start), [mapping](char*) { unmap(mapping); });
}

qint64 availableBytes()
{
    constexpr char Field[] = "MemAvailable:";
    std::ifstream meminfo("/proc/meminfo");
    for (std::string line; std::getline(meminfo, line);)
        if (line.rfind(Field, 0) == 0)
            return qint64(std::strtoll(line.c_str() + sizeof Field - 1, nullptr, 10)) * 1024;
    // Without that line, the result is free physical pages times the page size.
    return qint64(sysconf(_SC_AVPHYS_PAGES)) * sysconf(_SC_PAGESIZE);
}

} // namespace tessaly::PixelBuffer

#include "acquire/MappedImage.h"

#include <cerrno>
#include <cstdint>

#include <sys/mman.h>

namespace tessaly::MappedImage {

namespace {

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

constexpr uintptr_t HugePage = uintptr_t(2) << 20;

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

} // namespace

QImage allocate(int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};
    const size_t length = size_t(width) * size_t(height) * 4;
    // One spare huge page, so the pixels can start on a huge-page boundary.
    const size_t mapped = length + HugePage;
    void* start = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED)
        return {};
    auto* pixels = reinterpret_cast<uchar*>((reinterpret_cast<uintptr_t>(start) + HugePage - 1) & ~(HugePage - 1));
    // Huge pages where the system allows them, else small ones; either way every page is
    // present before the scan writes, and memory that cannot be had fails here, not mid-scan.
    madvise(pixels, length, MADV_HUGEPAGE);
    if (madvise(pixels, length, MADV_POPULATE_WRITE) != 0 && errno == ENOMEM) {
        munmap(start, mapped);
        return {};
    }
    auto* mapping = new Mapping{start, mapped};
    return QImage(pixels, width, height, qsizetype(width) * 4, QImage::Format_RGB32, unmap, mapping);
}

} // namespace tessaly::MappedImage

#include "imaging/AreaScaler.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tessaly {

namespace {

using Pixel = AreaScaler::Pixel;

// The conversions in and out of floating point are most of the work; SSE2 does them for all four
// channels at once.
Pixel toPixel(const uchar* p)
{
#if defined(__SSE2__)
    int bytes;
    std::memcpy(&bytes, p, 4);
    const __m128i zero = _mm_setzero_si128();
    const __m128i words = _mm_unpacklo_epi8(_mm_cvtsi32_si128(bytes), zero);
    return Pixel(_mm_cvtepi32_ps(_mm_unpacklo_epi16(words, zero)));
#else
    return Pixel{float(p[0]), float(p[1]), float(p[2]), float(p[3])};
#endif
}

// Rounded and clamped to 0..255, opaque.
QRgb toRgb(Pixel sum)
{
#if defined(__SSE2__)
    const __m128i words = _mm_packs_epi32(_mm_cvtps_epi32(__m128(sum)), _mm_setzero_si128());
    return 0xff000000u | uint(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
#else
    const auto channel = [](float v) { return uint(std::clamp(int(v + 0.5f), 0, 255)); };
    return 0xff000000u | (channel(sum[2]) << 16) | (channel(sum[1]) << 8) | channel(sum[0]);
#endif
}

// On a common grid source pixel i spans [i * target, (i + 1) * target) and target pixel j spans
// [j * source, (j + 1) * source); the overlap over source is the source pixel's weight in j. As the
// target is not larger, a source pixel meets at most two target pixels.
struct Overlap {
    int first;
    qint64 inFirst;
};

Overlap overlap(int i, int source, int target)
{
    const qint64 begin = qint64(i) * target;
    const int first = int(begin / source);
    const qint64 border = qint64(first + 1) * source;
    return {first, std::min(begin + target, border) - begin};
}

} // namespace

AreaScaler::AreaScaler(const QSize& source, QImage& target)
    : m_target(target)
    , m_tapsEnd(target.width())
    , m_rows(source.height())
    , m_current(target.width())
    , m_next(target.width())
{
    const float across = 1.0f / float(source.width());
    std::vector<std::vector<Tap>> columns(target.width());
    for (int i = 0; i < source.width(); ++i) {
        const Overlap o = overlap(i, source.width(), target.width());
        columns[o.first].push_back({i, float(o.inFirst) * across});
        if (o.inFirst < target.width())
            columns[o.first + 1].push_back({i, float(target.width() - o.inFirst) * across});
    }
    for (int j = 0; j < target.width(); ++j) {
        m_taps.insert(m_taps.end(), columns[j].begin(), columns[j].end());
        m_tapsEnd[j] = int(m_taps.size());
    }
    const float down = 1.0f / float(source.height());
    for (int i = 0; i < source.height(); ++i) {
        const Overlap o = overlap(i, source.height(), target.height());
        m_rows[i] = {o.first, float(o.inFirst) * down, float(target.height() - o.inFirst) * down};
    }
}

void AreaScaler::addRow(const uchar* row)
{
    if (m_sourceRow >= int(m_rows.size()))
        return;
    const RowShare& share = m_rows[m_sourceRow++];
    const Tap* tap = m_taps.data();
    const int width = int(m_tapsEnd.size());
    // Most source rows lie within one target row; only those on a border feed the next one too.
    const bool split = share.toNext > 0;
    for (int j = 0; j < width; ++j) {
        Pixel sum = {};
        for (const Tap* end = m_taps.data() + m_tapsEnd[j]; tap != end; ++tap)
            sum += toPixel(row + 4 * tap->source) * tap->weight;
        m_current[j] += sum * share.toFirst;
        if (split)
            m_next[j] += sum * share.toNext;
    }
    // The row is complete once a source row reaches past it, or with the last source row.
    if (split || m_sourceRow == int(m_rows.size()) || m_rows[m_sourceRow].first != share.first)
        finishRow();
}

void AreaScaler::finishRow()
{
    if (m_row >= m_target.height())
        return;
    auto* out = reinterpret_cast<QRgb*>(m_target.scanLine(m_row++));
    for (int x = 0; x < m_target.width(); ++x)
        out[x] = toRgb(m_current[x]);
    m_current.swap(m_next);
    std::fill(m_next.begin(), m_next.end(), Pixel{});
}

} // namespace tessaly

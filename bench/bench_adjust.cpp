// Picture adjustments against a memcpy of the same pixels, measured in the same run and
// alternated with it: Apply of each effect and a quarter turn of a 24-megapixel picture, and a
// preview pass on a 24-megapixel slot picture against the same pass on a 1-megapixel one.
// Each figure is the median and the minimum of the per-run ratios.

#include "imaging/AdjustPass.h"
#include "imaging/AdjustPreview.h"
#include "imaging/modRotate.h"

#include <QElapsedTimer>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

using namespace tessaly;

namespace {

constexpr int Width = 6000;
constexpr int Height = 4000;
constexpr int Runs = 9;
const QSize PreviewSize(362, 218); // a 241 × 145 slot at 1.5

QImage noise(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    quint32 seed = 2463534242u;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            seed ^= seed << 13;
            seed ^= seed >> 17;
            seed ^= seed << 5;
            line[x] = 0xff000000u | (seed & 0xffffffu);
        }
    }
    return image;
}

double timed(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed());
}

// The baseline: the picture's bytes copied into a new buffer, as a pass makes a new picture.
void copyPixels(const QImage& image)
{
    const size_t bytes = size_t(image.sizeInBytes());
    void* target = std::malloc(bytes);
    if (!target)
        std::abort();
    std::memcpy(target, image.constBits(), bytes);
    // Keeps the copy from being optimised away.
    volatile unsigned char sink = static_cast<unsigned char*>(target)[bytes / 2];
    (void)sink;
    std::free(target);
}

struct Figure {
    double median;
    double minimum;
};

Figure ratios(const std::function<void()>& a, const std::function<void()>& b, int runs = Runs)
{
    a(), b(); // warm-up
    std::vector<double> r;
    for (int run = 0; run < runs; ++run) {
        const double ta = timed(a);
        const double tb = timed(b);
        r.push_back(ta / tb);
    }
    std::sort(r.begin(), r.end());
    return {r[r.size() / 2], r.front()};
}

bool report(const char* what, const Figure& f, double target)
{
    const bool ok = f.median <= target;
    std::printf("%-34s median %.2f  min %.2f  (target <= %.1f) %s\n", what, f.median, f.minimum, target,
                ok ? "OK" : "MISSED");
    return ok;
}

} // namespace

int main()
{
    const QImage picture = noise(Width, Height);
    std::printf("picture: %dx%d RGB32, %.1f MB; figures are ratios, %d runs alternated with the baseline\n", Width,
                Height, double(picture.sizeInBytes()) / 1e6, Runs);
    const auto memcpyBaseline = [&] { copyPixels(picture); };
    bool ok = true;

    struct Case {
        const char* name;
        AdjustEffect effect;
        AdjustBars bars;
    };
    for (const Case& c : {Case{"apply brightness / memcpy", AdjustEffect::Brightness, {40, 0, 0, 0}},
                          Case{"apply contrast / memcpy", AdjustEffect::Contrast, {-60, 0, 0, 0}},
                          Case{"apply colour / memcpy", AdjustEffect::Colour, {0, 40, -30, 15}}}) {
        const AdjustPass pass(c.effect, c.bars);
        ok &= report(c.name, ratios([&] { pass.apply(picture); }, memcpyBaseline), 2.5);
    }
    ok &= report("quarter turn cw / memcpy",
                 ratios([&] { modRotate::RotatePicture(picture, modRotate::Turn::Clockwise); }, memcpyBaseline), 3.0);
    ok &= report("quarter turn ccw / memcpy",
                 ratios([&] { modRotate::RotatePicture(picture, modRotate::Turn::Anticlockwise); }, memcpyBaseline),
                 3.0);

    const AdjustPreview large(picture, PreviewSize);
    const AdjustPreview small(noise(1250, 800), PreviewSize);
    const AdjustPass pass(AdjustEffect::Colour, {0, 40, -30, 15});
    // A preview pass is short: repeat it so the timer resolution does not matter, and take many
    // runs, because on a shared machine a short pass is easily interrupted.
    const auto passes = [&](const AdjustPreview& preview) {
        return [&] {
            for (int i = 0; i < 50; ++i)
                preview.render(pass);
        };
    };
    ok &= report("preview pass 24 MP / 1 MP slot", ratios(passes(large), passes(small), 4 * Runs + 1), 1.2);
    std::printf("SUMMARY bench_adjust: %s\n", ok ? "all targets met" : "a target MISSED");
    return 0;
}

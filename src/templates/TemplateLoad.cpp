#include "templates/TemplateLoad.h"

#include "base/NumberText.h"
#include "document/CoverDocument.h"

#include <initializer_list>
#include <utility>

namespace tessaly {

namespace {

constexpr int Square = 177;
constexpr int WideDividerX = 313;
constexpr int WideImage1Left = 22;
constexpr int Image2RightLeft = 328;
constexpr int SlotOffSize = 2;

// Thresholds 2.0, 4.0, 6.0 … cm: the last step the value reaches wins.
std::optional<int> step(const QString& cm, std::initializer_list<int> sizes)
{
    const std::optional<double> value = NumberText::tryDecimal(cm);
    std::optional<int> size;
    if (!value)
        return size;
    double threshold = 2.0;
    for (int s : sizes) {
        if (*value < threshold)
            break;
        size = s;
        threshold += 2.0;
    }
    return size;
}

bool atLeast(const QString& cm, double threshold)
{
    const std::optional<double> value = NumberText::tryDecimal(cm);
    return value && *value >= threshold;
}

// A number a sheet cannot hold is damage, like an empty value: a position off the sheet's edge, a size
// of nothing or one far past any sheet. Text that is no number is taken as it is and fails at printing.
constexpr double MaxCm = 100.0;
constexpr double MinSizeCm = 0.1;

bool missingOrOffSheet(const QString& x, const QString& y, const QString& w, const QString& h)
{
    if (x.isEmpty() || y.isEmpty() || w.isEmpty() || h.isEmpty())
        return true;
    const auto outside = [](const QString& text, double low) {
        const std::optional<double> value = NumberText::tryDecimal(text);
        return value && !(*value >= low && *value <= MaxCm);
    };
    return outside(x, 0.0) || outside(y, 0.0) || outside(w, MinSizeCm) || outside(h, MinSizeCm);
}

} // namespace

std::optional<int> TemplateLoad::image1WidthFor(const QString& cm)
{
    return step(cm, {20, 40, 60, 80, 100, 120, 140, 160, 180, 200, 220, 240, 255});
}

std::optional<int> TemplateLoad::image2WidthFor(const QString& cm)
{
    return step(cm, {20, 40, 60, 80, 100, 120, 140, 160});
}

std::optional<int> TemplateLoad::heightFor(const QString& cm)
{
    // 50 at 4.0 cm, and 170 and 177 at the top, as the slot pictures have always been sized.
    return step(cm, {20, 50, 60, 80, 100, 120, 140, 160, 170, Square});
}

TemplateLoad TemplateLoad::plan(const TemplateFile& file, const CoverLayout& current)
{
    TemplateLoad load;
    load.layout = current;
    if (missingOrOffSheet(file.X1, file.Y1, file.W1, file.H1))
        return load;

    CoverLayout& l = load.layout;
    l.x1 = file.X1;
    l.y1 = file.Y1;
    l.h1 = file.W1;
    l.w1 = file.H1;
    // A landscape template prints landscape; any other value keeps the orientation there was.
    if (file.PRINTORT == QLatin1String("1") || file.PRINTORT == QLatin1String("2"))
        l.Orient = file.PRINTORT;
    load.caption1 = file.TEMPNAME;
    // The page's corner names the template, not the cover type it was laid over.
    l.TName = file.TEMPNAME + QStringLiteral(" By Tessaly v2");

    load.image1Width = image1WidthFor(file.W1);
    if (atLeast(file.W1, 20.0)) {
        load.dividerX = WideDividerX;
        load.image1Left = WideImage1Left;
    }
    load.image1Height = heightFor(file.H1);
    if (file.W1 == file.H1)
        load.image1Width = load.image1Height = Square;

    if (!file.twoCovers()) {
        load.outcome = Outcome::OneCover;
        load.image2Width = load.image2Height = SlotOffSize;
        return load;
    }
    if (missingOrOffSheet(file.X2, file.Y2, file.W2, file.H2)) {
        load.outcome = Outcome::CorruptSlot2;
        return load;
    }
    load.outcome = Outcome::TwoCovers;
    l.x2 = file.X2;
    l.y2 = file.Y2;
    l.h2 = file.W2;
    l.w2 = file.H2;
    load.image2Width = image2WidthFor(file.W2);
    load.image2Height = heightFor(file.H2);
    if (atLeast(file.H2, 14.0))
        load.image2Left = Image2RightLeft;
    if (file.W2 == file.H2) {
        load.image2Width = load.image2Height = Square;
        load.image2Left = Image2RightLeft;
    }
    return load;
}

void TemplateLoad::applyTo(CoverDocument& document, const QString& fileName) const
{
    if (outcome == Outcome::Corrupt)
        return;
    const int slotCount = outcome == Outcome::OneCover     ? 1
                          : outcome == Outcome::TwoCovers ? 2
                                                          : document.slotCount();
    document.setTemplate(fileName, layout, slotCount);
    document.setCaptions(caption1, QString());
}

QRect TemplateLoad::image1(const QRect& current) const
{
    return {image1Left.value_or(current.left()), current.top(), image1Width.value_or(current.width()),
            image1Height.value_or(current.height())};
}

QRect TemplateLoad::image2(const QRect& current) const
{
    return {image2Left.value_or(current.left()), current.top(), image2Width.value_or(current.width()),
            image2Height.value_or(current.height())};
}

} // namespace tessaly

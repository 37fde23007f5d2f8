#include "print/ExportChoice.h"

#include "base/NumberText.h"
#include "base/RuntimeError.h"

#include <QRectF>

#include <algorithm>

namespace tessaly {

namespace {

// A shared strip below this share of the smaller slot is a bleed between panels, not an overlap.
constexpr double OverlapShare = 0.05;

double area(const QRectF& r)
{
    return r.width() * r.height();
}

} // namespace

bool ExportChoice::slotsOverlap(const CoverLayout& layout)
{
    try {
        const auto rect = [](const QString& x, const QString& y, const QString& w, const QString& h) {
            return QRectF(NumberText::decimal(x), NumberText::decimal(y), NumberText::decimal(w),
                          NumberText::decimal(h))
                .normalized();
        };
        const QRectF first = rect(layout.x1, layout.y1, layout.w1, layout.h1);
        const QRectF second = rect(layout.x2, layout.y2, layout.w2, layout.h2);
        const double smaller = std::min(area(first), area(second));
        return smaller > 0 && area(first & second) > OverlapShare * smaller;
    } catch (const RuntimeError&) {
        return false;
    }
}

bool ExportChoice::offered(Pages pages, bool picture1, bool picture2)
{
    if (!picture1 && !picture2)
        return true;
    switch (pages) {
    case Slot1:
        return picture1;
    case Slot2:
        return picture2;
    case BothOnOneSheet:
    case PagePerSlot:
        return picture1 && picture2;
    }
    return false;
}

ExportChoice::Pages ExportChoice::preselected(const CoverLayout& layout, bool picture1, bool picture2)
{
    if (picture1 != picture2)
        return picture1 ? Slot1 : Slot2;
    return slotsOverlap(layout) ? PagePerSlot : BothOnOneSheet;
}

} // namespace tessaly

/*
 * Decides which A4 orientation a slot prints on and where, in centimetres from the sheet's corner.
 * place() keeps the rectangle as given when it lies on the whole sheet. Otherwise it takes a sheet
 * whose printable area holds the rectangle's size, turned orientation first, then falls back to a
 * whole sheet that holds it, current orientation first, moving the rectangle the least distance
 * into the chosen area.
 */
#include "catalogue/SheetFit.h"

#include <algorithm>

namespace tessaly {

namespace {

constexpr double A4Short = 21.0;
constexpr double A4Long = 29.7;
// Rounding in the sums of typed centimetres must not decide a fit.
constexpr double Slack = 1e-9;

bool holds(const QRectF& area, const QRectF& r)
{
    return r.left() >= area.left() - Slack && r.top() >= area.top() - Slack &&
           r.right() <= area.right() + Slack && r.bottom() <= area.bottom() + Slack;
}

bool holdsSize(const QRectF& area, const QSizeF& size)
{
    return size.width() <= area.width() + Slack && size.height() <= area.height() + Slack;
}

// The rectangle moved the least distance that brings it into the area (its size fits there).
QRectF movedInto(const QRectF& area, QRectF r)
{
    // Example: area 0.4 to 20.6 across, rectangle at 19 and 5 wide: the left edge clamps to 15.6,
    // the last place it still ends inside.
    r.moveLeft(std::clamp(r.left(), area.left(), area.right() - r.width()));
    r.moveTop(std::clamp(r.top(), area.top(), area.bottom() - r.height()));
    return r;
}

QRectF whole(int orientation)
{
    return {QPointF(0, 0), SheetFit::sheet(orientation)};
}

} // namespace

QSizeF SheetFit::sheet(int orientation)
{
    return orientation == 1 ? QSizeF(A4Short, A4Long) : QSizeF(A4Long, A4Short);
}

QRectF SheetFit::printable(int orientation)
{
    const double m = UnprintableMargin.toCm();
    return QRectF(QPointF(0, 0), sheet(orientation)).adjusted(m, m, -m, -m);
}

bool SheetFit::fitsSheet(const QSizeF& sizeCm)
{
    return holdsSize(whole(1), sizeCm) || holdsSize(whole(2), sizeCm);
}

SheetFit::Placement SheetFit::place(const QRectF& onSheet, int orientation)
{
    // Normalized so that a negative size is tested by the region it covers; a moved rectangle
    // comes back normalized.
    const QRectF r = onSheet.normalized();
    if (holds(whole(orientation), r))
        return {orientation, onSheet};
    const int turned = orientation == 1 ? 2 : 1;
    for (int candidate : {turned, orientation}) {
        if (holdsSize(printable(candidate), r.size()))
            return {candidate, movedInto(printable(candidate), r)};
    }
    for (int candidate : {orientation, turned}) {
        if (holdsSize(whole(candidate), r.size()))
            return {candidate, movedInto(whole(candidate), r)};
    }
    // Too large for either sheet: the rectangle and orientation as given.
    return {orientation, onSheet};
}

} // namespace tessaly

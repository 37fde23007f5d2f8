#include "imaging/clsGradient.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPalette>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

namespace tessaly {

namespace {

struct IntPoint {
    int x;
    int y;
};

int channel(qint32 colour, int shift)
{
    return int((quint32(colour) >> shift) & 0xFFu);
}

QColor toColor(qint32 packed)
{
    return QColor(channel(packed, 0), channel(packed, 8), channel(packed, 16));
}

qint32 pack(const QColor& c)
{
    return c.red() + 256 * c.green() + 65536 * c.blue();
}

// Nearest whole number, halves to the even neighbour (the default rounding mode).
int roundEven(double v)
{
    return int(std::nearbyint(v));
}

// The pixels of a line from a to b that lie in a width x height area: one per row for a steep line,
// one per column for a flat one. Every line of a sweep has the same slope, and the pixel pattern
// depends on the slope alone, so neighbouring lines never leave a gap between them (QPainter clips
// long lines in a way that shifts single pixels).
QPolygon linePixels(IntPoint a, IntPoint b, int width, int height)
{
    const bool steep = std::abs(b.x - a.x) <= std::abs(b.y - a.y);
    // Walk the major axis (rows for a steep line) and find the pixel across it.
    const int along0 = steep ? a.y : a.x;
    const int along1 = steep ? b.y : b.x;
    const int across0 = steep ? a.x : a.y;
    const int across1 = steep ? b.x : b.y;
    const int alongEnd = steep ? height : width;
    const int acrossEnd = steep ? width : height;
    const int length = along1 - along0;
    QPolygon pixels;
    const int to = std::min(alongEnd - 1, std::max(along0, along1));
    for (int t = std::max(0, std::min(along0, along1)); t <= to; ++t) {
        const int c = length == 0 ? across0
                                  : across0 + int(std::floor(double(across1 - across0) * (t - along0) / length + 0.5));
        if (c >= 0 && c < acrossEnd)
            pixels.append(steep ? QPoint(c, t) : QPoint(t, c));
    }
    return pixels;
}

// The classic table of user-interface colour indices, each read from the palette role that
// plays the same part in a Qt style.
struct SystemRole {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};
constexpr SystemRole SystemRoles[25] = {
    {QPalette::Active, QPalette::Button},            // 0 scroll bar
    {QPalette::Active, QPalette::Dark},              // 1 desktop
    {QPalette::Active, QPalette::Highlight},         // 2 active caption
    {QPalette::Inactive, QPalette::Highlight},       // 3 inactive caption
    {QPalette::Active, QPalette::Window},            // 4 menu
    {QPalette::Active, QPalette::Base},              // 5 window
    {QPalette::Active, QPalette::Shadow},            // 6 window frame
    {QPalette::Active, QPalette::WindowText},        // 7 menu text
    {QPalette::Active, QPalette::Text},              // 8 window text
    {QPalette::Active, QPalette::HighlightedText},   // 9 caption text
    {QPalette::Active, QPalette::Button},            // 10 active border
    {QPalette::Inactive, QPalette::Button},          // 11 inactive border
    {QPalette::Active, QPalette::Mid},               // 12 application workspace
    {QPalette::Active, QPalette::Highlight},         // 13 highlight
    {QPalette::Active, QPalette::HighlightedText},   // 14 highlight text
    {QPalette::Active, QPalette::Button},            // 15 button face
    {QPalette::Active, QPalette::Dark},              // 16 button shadow
    {QPalette::Disabled, QPalette::Text},            // 17 grey text
    {QPalette::Active, QPalette::ButtonText},        // 18 button text
    {QPalette::Inactive, QPalette::HighlightedText}, // 19 inactive caption text
    {QPalette::Active, QPalette::Light},             // 20 button highlight
    {QPalette::Active, QPalette::Shadow},            // 21 3-D dark shadow
    {QPalette::Active, QPalette::Midlight},          // 22 3-D light
    {QPalette::Active, QPalette::ToolTipText},       // 23 tool tip text
    {QPalette::Active, QPalette::ToolTipBase},       // 24 tool tip background
};

} // namespace

qint32 clsGradient::systemColour(int index)
{
    if (index < 0 || index >= int(std::size(SystemRoles)))
        return 0;
    const SystemRole& r = SystemRoles[index];
    return pack(QGuiApplication::palette().color(r.group, r.role));
}

qint32 clsGradient::resolveColour(qint32 colour)
{
    const int index = int(quint32(colour) & 0x7FFFFFFFu);
    if (colour < 0 && index < 25)
        return systemColour(index);
    return colour;
}

float clsGradient::normalised(float degrees)
{
    const float stored = float(double(degrees) - std::floor(double(degrees) / 360.0) * 360.0);
    // A tiny negative angle lands on 360 once held as a float.
    return stored >= 360.0f ? 0.0f : stored;
}

int clsGradient::BlendColors(qint32 c1, qint32 c2, int steps, QList<qint32>& colours)
{
    const int n = std::max(steps, 2);
    colours.resize(n);
    colours[0] = c1;
    colours[n - 1] = c2;
    float step[3];
    for (int k = 0; k < 3; ++k)
        step[k] = float(channel(c2, 8 * k) - channel(c1, 8 * k)) / float(n);
    for (int i = 1; i < n - 1; ++i) {
        qint32 packed = 0;
        for (int k = 0; k < 3; ++k) {
            const int v = roundEven(double(channel(c1, 8 * k)) + double(step[k]) * i);
            packed |= qint32(std::clamp(v, 0, 255)) << (8 * k);
        }
        colours[i] = packed;
    }
    return n;
}

QPointF clsGradient::RotatePoint(QPointF centre, QPointF point, float degrees)
{
    const float radians = float(double(degrees) * 0.017453292519943278);
    const double cosT = std::cos(radians);
    const double sinT = std::sin(radians);
    const float dx = float(point.x() - centre.x());
    const float dy = float(point.y() - centre.y());
    const float x = float(centre.x() + (dx * cosT + dy * sinT));
    const float y = float(centre.y() - (dx * sinT - dy * cosT));
    return {x, y};
}

bool clsGradient::Draw(QPaintDevice& target)
{
    const int width = target.width();
    const int height = target.height();
    if (width <= 1 || height <= 1)
        return false;
    QPainter painter(&target);
    if (!painter.isActive()) {
        if (onError)
            onError(QString(), QStringLiteral("The surface cannot be painted"));
        return false;
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    return SweepLines(painter, width, height) > 0;
}

int clsGradient::SweepLines(QPainter& painter, int width, int height)
{
    try {
        const QPointF centre(width / 2, height / 2);
        const double side = std::max(width, height);
        const float reach = float((std::sqrt(side * side + side * side) + 2.0) / 2.0);
        const float turn = normalised(m_angle + 90.0f);
        const QPointF a = RotatePoint(centre, {float(centre.x() - reach), centre.y()}, turn);
        const QPointF b = RotatePoint(centre, {float(centre.x() + reach), centre.y()}, turn);

        // Start with the line just outside the edge the gradient comes from; step towards the other.
        const bool steep = std::abs(a.x() - b.x()) <= std::abs(a.y() - b.y());
        const int quadrant = m_angle <= 90.0f ? 0 : m_angle <= 180.0f ? 1 : m_angle <= 270.0f ? 2 : 3;
        float offsetX = 0;
        float offsetY = 0;
        IntPoint step{0, 0};
        if (steep) {
            const bool fromLeft = quadrant == 0 || quadrant == 3;
            offsetX = fromLeft ? float(-std::max(a.x(), b.x())) : float(width - std::min(a.x(), b.x()));
            step.x = fromLeft ? 1 : -1;
        } else {
            const bool fromBottom = quadrant == 0 || quadrant == 1;
            offsetY = fromBottom ? float(height - std::min(a.y(), b.y())) : float(-std::max(a.y(), b.y()));
            step.y = fromBottom ? -1 : 1;
        }
        const auto beyond = [&](const IntPoint& p) {
            return step.x > 0 ? p.x > width : step.x < 0 ? p.x < 0 : step.y > 0 ? p.y > height : p.y < 0;
        };

        std::vector<IntPoint> points;
        points.reserve(1000);
        const auto start = [](double v, float offset) { return roundEven(float(v + offset)); };
        points.push_back({start(a.x(), offsetX), start(a.y(), offsetY)});
        points.push_back({start(b.x(), offsetX), start(b.y(), offsetY)});
        for (;;) {
            if (points.size() % 1000 == 0)
                points.reserve(points.size() + 1000);
            const IntPoint& back2 = points[points.size() - 2];
            points.push_back({back2.x + step.x, back2.y + step.y});
            if (beyond(points.back()) && beyond(points[points.size() - 2]))
                break;
        }

        QList<qint32> colours;
        const int count = BlendColors(m_color1, m_color2, roundEven(double(points.size()) / 2.0), colours);
        const int lines = int(points.size() / 2);
        for (int k = 0; k < lines; ++k) {
            const QPolygon pixels = linePixels(points[2 * k], points[2 * k + 1], width, height);
            if (pixels.isEmpty())
                continue;
            painter.setPen(QPen(toColor(colours[std::min(k, count - 1)]), 1));
            painter.drawPoints(pixels);
        }
        return 2 * lines;
    } catch (const std::exception& e) {
        if (onError)
            onError(QStringLiteral("GradientRect"), QString::fromLocal8Bit(e.what()));
        return 0;
    }
}

} // namespace tessaly

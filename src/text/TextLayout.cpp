/*
 * Fits a text item into its box and records how: the constructor resolves the font family, turns
 * the box less its margins into an upright frame in units, then picks one Attempt and copies it
 * into the members with take. An attempt lays out plain paragraphs or a numbered track list at one
 * size, either the fixed size or the largest that fits, found by bisection in largestFitting. All
 * measuring happens on referenceDevice, so the result does not depend on the screen. A track list
 * tries one column, then more, up to MaxColumns, and keeps the first that fits or else the last.
 * Each piece's position is already shifted for vertical alignment.
 */
#include "text/TextLayout.h"

#include "text/TrackList.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace tessaly {

namespace {

// With 10 units per point this is 720 dpi, so one unit is one pixel of the reference device.
constexpr double ReferenceDpi = 72 * TextLayout::UnitsPerPoint;
// Rounding in the layout's sums must not decide a fit.
constexpr double Slack = 0.01;
// A fitted size is found to this many points.
constexpr double SizeStep = 0.05;
// Below this a size typed as nothing or less still makes a font.
constexpr double SmallestPoints = 0.5;

// Fonts measure at the resolution of the device they are made for; this one has the reference
// resolution, so metrics are those of the physical size, whatever screen the program runs on.
QPaintDevice* referenceDevice()
{
    // Built once on first use and shared by every layout; the single monochrome pixel only carries
    // the resolution. 720 / 0.0254 is about 28346.5, stored as 28346 dots per metre.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        const int dotsPerMetre = qRound(ReferenceDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return &device;
}

// AlignAbsolute keeps Left and Right on the physical side even in a right-to-left paragraph, where
// plain AlignLeft would mean the trailing side; Centre leaves the switch and becomes AlignHCenter.
Qt::Alignment alignmentOf(TextItem::Horizontal horizontal)
{
    switch (horizontal) {
    case TextItem::Horizontal::Left:
        return Qt::AlignLeft | Qt::AlignAbsolute;
    case TextItem::Horizontal::Right:
        return Qt::AlignRight | Qt::AlignAbsolute;
    case TextItem::Horizontal::Centre:
        break;
    }
    return Qt::AlignHCenter;
}

// The share of the spare height placed above the text: with a frame of 500 units and text 300
// tall, Centre shifts it down by 100 and Bottom by 200.
double verticalShare(TextItem::Vertical vertical)
{
    return vertical == TextItem::Vertical::Top ? 0 : vertical == TextItem::Vertical::Bottom ? 1 : 0.5;
}

// One paragraph broken into lines of a width, each in the paragraph's own direction, so Arabic and
// Hebrew read right to left and mixed text is ordered by the bidirectional algorithm.
struct Paragraph {
    std::shared_ptr<QTextLayout> layout;
    double height = 0;
    bool tooLong = false;
    QStringList lines;
};

// The whole paragraph is wrapped at the width and its lines are stacked from y 0; height is their
// sum. Word wrap can only overflow the width when one word is longer than a line, so tooLong marks
// such a word. A negative width is clamped to 0. The trimmed text of each line feeds lines().
Paragraph breakLines(const QString& text, const QFont& font, double width, Qt::Alignment alignment)
{
    Paragraph p;
    p.layout = std::make_shared<QTextLayout>(text, font, referenceDevice());
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WordWrap);
    option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    // Unhinted design metrics, matching the unhinted font, so the widths measured here hold when
    // the text is drawn at other resolutions.
    option.setUseDesignMetrics(true);
    p.layout->setTextOption(option);
    p.layout->setCacheEnabled(true);
    p.layout->beginLayout();
    for (QTextLine line = p.layout->createLine(); line.isValid(); line = p.layout->createLine()) {
        line.setLineWidth(std::max(width, 0.0));
        line.setPosition(QPointF(0, p.height));
        p.height += line.height();
        if (line.naturalTextWidth() > width + Slack)
            p.tooLong = true;
        p.lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    p.layout->endLayout();
    return p;
}

} // namespace

// One try at a single size: the text is taken only when no word overflows, nothing runs below the
// frame and no track is left over.
struct TextLayout::Attempt {
    double points = 0;
    int columns = 1;
    bool tooLong = false;
    bool tooTall = false;
    int leftover = 0;
    QStringList lines;
    std::vector<Piece> pieces;

    bool fits() const { return !tooLong && !tooTall && leftover == 0; }
};

QString TextLayout::resolveFamily(const QString& wanted, bool* fellBack)
{
    // An empty name counts as not installed. fellBack reports only that the wanted family was not
    // used, even when the default family stands in.
    const bool installed = !wanted.isEmpty() && QFontDatabase::hasFamily(wanted);
    if (fellBack)
        *fellBack = !installed;
    if (installed)
        return wanted;
    if (QFontDatabase::hasFamily(TextItem::DefaultFamily))
        return TextItem::DefaultFamily;
    // Last resort: the family Qt actually matches for a font with a sans-serif hint.
    QFont sans;
    sans.setStyleHint(QFont::SansSerif);
    return QFontInfo(sans).family();
}

int TextLayout::quarterTurns(int rotation)
{
    // Rounds to the nearest quarter, then wraps a negative remainder into 0 to 3: -90 gives -1 % 4
    // = -1, then (-1 + 4) % 4 = 3; 450 gives 5 % 4 = 1.
    return (qRound(rotation / 90.0) % 4 + 4) % 4;
}

TextLayout::TextLayout(const TextItem& item, QSizeF boxCm)
    : m_item(item)
{
    m_family = resolveFamily(item.family, &m_fellBack);
    const double margin = item.margin.toCm();
    // Either side may come in negative; its magnitude is used, less the margin on both sides.
    QSizeF frame((boxCm.width() < 0 ? -boxCm.width() : boxCm.width()) - 2 * margin,
                 (boxCm.height() < 0 ? -boxCm.height() : boxCm.height()) - 2 * margin);
    // With an odd number of quarter turns the lines run along the box's height. A 1 × 12 cm spine
    // with 3 mm margins gives 0.4 × 11.4 cm, turned into 11.4 × 0.4, so lines can be 11.4 cm long.
    if (quarterTurns(item.rotation) % 2 == 1)
        frame.transpose();
    m_frame = QSizeF(std::max(frame.width(), 0.0), std::max(frame.height(), 0.0)) * UnitsPerCm;

    if (item.kind == TextItem::Kind::Plain) {
        // A fixed size is still clamped to SmallestPoints, so 0 or a negative size sets the text
        // at 0.5 pt.
        take(item.size == TextItem::Size::Fixed ? plain(std::max(item.points, SmallestPoints))
                                                : largestFitting([this](double p) { return plain(p); }));
        return;
    }
    // More columns only when one column does not take the list at the smallest size.
    for (int columns = 1; columns <= MaxColumns; ++columns) {
        const auto attempt = [this, columns](double p) { return tracks(p, columns); };
        // A fixed size is not changed between tries; only the column count grows.
        Attempt a = item.size == TextItem::Size::Fixed ? attempt(std::max(item.points, SmallestPoints))
                                                       : largestFitting(attempt);
        if (a.fits() || columns == MaxColumns) {
            take(std::move(a));
            return;
        }
    }
}

template <typename Try>
TextLayout::Attempt TextLayout::largestFitting(const Try& attempt) const
{
    // A minimum above the maximum is read as the range the other way round; high never falls below
    // low.
    double low = std::max(SmallestPoints, std::min(m_item.minPoints, m_item.maxPoints));
    double high = std::max(low, m_item.maxPoints);
    // The largest size is tried first, since text that fits there needs no search.
    Attempt best = attempt(high);
    if (best.fits())
        return best;
    Attempt smallest = attempt(low);
    // If even the smallest size fails, its attempt is returned, so the caller still gets a layout
    // and the reasons it does not fit.
    if (!smallest.fits())
        return smallest;
    best = std::move(smallest);
    // Bisection keeps low fitting and high not, which assumes a smaller size never fits worse. For
    // 6 to 36 pt the gap halves from 30 to under 0.05 in 10 steps, so 12 attempts in all.
    while (high - low > SizeStep) {
        const double middle = (low + high) / 2;
        Attempt a = attempt(middle);
        if (a.fits()) {
            low = middle;
            best = std::move(a);
        } else {
            high = middle;
        }
    }
    return best;
}

void TextLayout::take(Attempt attempt)
{
    m_points = attempt.points;
    m_columns = attempt.columns;
    m_tooLong = attempt.tooLong;
    m_tooTall = attempt.tooTall;
    m_leftover = attempt.leftover;
    m_lines = std::move(attempt.lines);
    m_pieces = std::move(attempt.pieces);
}

namespace {

QFont fontFor(const QString& family, const TextItem& item, double points)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(item.bold);
    font.setItalic(item.italic);
    // Hinting would round glyphs to the reference resolution's pixels; the text is drawn at others.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace

TextLayout::Attempt TextLayout::plain(double points) const
{
    Attempt a;
    a.points = points;
    const QFont font = fontFor(m_family, m_item, points);
    const double blank = QFontMetricsF(font, referenceDevice()).lineSpacing();
    double y = 0;
    QString text = m_item.text;
    // CRLF is folded to LF so a stray CR does not end up inside a paragraph.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // A blank or whitespace-only line adds one line spacing and an empty entry in lines, but
        // no piece.
        if (line.trimmed().isEmpty()) {
            y += blank;
            a.lines << QString();
            continue;
        }
        Paragraph p = breakLines(line, font, m_frame.width(), alignmentOf(m_item.horizontal));
        a.tooLong = a.tooLong || p.tooLong;
        a.lines << p.lines;
        a.pieces.push_back({std::move(p.layout), QPointF(0, y)});
        y += p.height;
    }
    // The shift below can be negative: text 1200 units tall, centred in a 1000-unit frame, starts
    // 100 units above the frame's top.
    a.tooTall = y > m_frame.height() + Slack;
    const double shift = (m_frame.height() - y) * verticalShare(m_item.vertical);
    for (Piece& piece : a.pieces)
        piece.at.ry() += shift;
    return a;
}

TextLayout::Attempt TextLayout::tracks(double points, int columns) const
{
    Attempt a;
    a.points = points;
    a.columns = columns;
    const QFont font = fontFor(m_family, m_item, points);
    const QFontMetricsF metrics(font, referenceDevice());
    const std::vector<TrackList::Track> list = TrackList::fromText(m_item.text).tracks();
    // An empty list returns an attempt with no pieces, which counts as fitting.
    if (list.empty())
        return a;

    // Numbers right-aligned in a column of their own, durations right-aligned at the column's edge.
    const double gap = metrics.horizontalAdvance(QLatin1Char('M')) * 0.6;
    // The number column is as wide as the last track's number with its dot, for example "12." for
    // twelve tracks.
    const double numberWidth = metrics.horizontalAdvance(QString::number(list.size()) + QLatin1Char('.'));
    double durationWidth = 0;
    for (const TrackList::Track& track : list)
        durationWidth = std::max(durationWidth, metrics.horizontalAdvance(track.duration));
    const double columnGap = 2 * gap;
    // For example, a frame 3000 units wide in 2 columns with a gap of 60 has a columnGap of 120
    // and columns of (3000 − 120) / 2 = 1440 units.
    const double columnWidth = (m_frame.width() - (columns - 1) * columnGap) / columns;
    const double titleX = numberWidth + gap;
    const double titleWidth = columnWidth - titleX - (durationWidth > 0 ? durationWidth + gap : 0);
    // With no room for titles, every track is left over and the attempt is marked too long.
    if (titleWidth <= 0) {
        a.tooLong = true;
        a.leftover = int(list.size());
        return a;
    }

    // An unwrapped one-line layout for a number or duration, placed by its natural width so it can
    // be right-aligned.
    const auto singleLine = [&](const QString& text) {
        auto layout = std::make_shared<QTextLayout>(text, font, referenceDevice());
        layout->beginLayout();
        QTextLine line = layout->createLine();
        line.setPosition(QPointF(0, 0));
        layout->endLayout();
        return layout;
    };

    int column = 0;
    double y = 0, tallest = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const TrackList::Track& track = list[i];
        // An empty title is laid out as a space, so the track still takes one line's height.
        Paragraph title = breakLines(track.title.isEmpty() ? QStringLiteral(" ") : track.title, font, titleWidth,
                                     Qt::AlignLeft | Qt::AlignAbsolute);
        // A track moves to the next column when it would run below the frame, unless it is first
        // in its column. A title is never split across columns.
        if (y > 0 && y + title.height > m_frame.height() + Slack) {
            ++column;
            y = 0;
        }
        // Past the last column, or with a title taller than the whole frame, this track and all
        // after it are left over: stopping at index 7 of 10 leaves 3.
        if (column >= columns || title.height > m_frame.height() + Slack) {
            a.leftover = int(list.size() - i);
            break;
        }
        a.tooLong = a.tooLong || title.tooLong;
        const double x = column * (columnWidth + columnGap);
        const QString number = QString::number(i + 1) + QLatin1Char('.');
        auto numberLayout = singleLine(number);
        // Right-aligned, so every number's dot ends at the same x.
        a.pieces.push_back({numberLayout, QPointF(x + numberWidth - numberLayout->lineAt(0).naturalTextWidth(), y)});
        a.pieces.push_back({std::move(title.layout), QPointF(x + titleX, y)});
        if (!track.duration.isEmpty()) {
            auto durationLayout = singleLine(track.duration);
            a.pieces.push_back(
                {durationLayout, QPointF(x + columnWidth - durationLayout->lineAt(0).naturalTextWidth(), y)});
        }
        QStringList parts{number, title.lines.join(QLatin1Char(' '))};
        if (!track.duration.isEmpty())
            parts << track.duration;
        a.lines << parts.join(QLatin1Char(' '));
        y += title.height;
        // tallest is the height of the longest column; every column gets the same vertical shift
        // from it.
        tallest = std::max(tallest, y);
    }
    const double shift = (m_frame.height() - tallest) * verticalShare(m_item.vertical);
    for (Piece& piece : a.pieces)
        piece.at.ry() += shift;
    return a;
}

} // namespace tessaly

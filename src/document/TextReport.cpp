/*
 * Lays out one text item in the box the document gives it and keeps what the layout reports, then
 * turns those findings into sentences in the reader's language, with English defaults. An empty or
 * unplaceable text stops early with only its flag set, so its points stay 0 and its other findings
 * false.
 */
#include "document/TextReport.h"

#include "document/CoverDocument.h"
#include "settings/WindowTexts.h"
#include "text/TextLayout.h"

namespace tessaly {

TextReport TextReport::of(const CoverDocument& document, int slot, const TextItem& item)
{
    TextReport report;
    // Text of only whitespace counts as empty.
    if (item.text.trimmed().isEmpty()) {
        report.empty = true;
        return report;
    }
    const std::optional<SlotGeometry> box = document.textBox(slot, item);
    if (!box) {
        report.noBox = true;
        return report;
    }
    const TextLayout layout(item, box->toCm().size());
    report.points = layout.points();
    report.tooTall = layout.tooTall();
    report.wordTooLong = layout.wordTooLong();
    report.leftover = layout.leftover();
    // The family names are kept only when the layout fell back, so an empty missingFamily means
    // the font asked for is the one used.
    if (layout.fontFellBack()) {
        report.missingFamily = item.family;
        report.usedFamily = layout.family();
    }
    return report;
}

namespace {

QString worded(const TextReader& texts, const char* key, const char* english)
{
    return WindowTexts::orDefault(texts, QLatin1String(key), QLatin1String(english));
}

} // namespace

QStringList TextReport::problems(const TextReader& texts) const
{
    // Empty and no-box each stand alone, as nothing else was measured for them.
    if (empty)
        return {worded(texts, "TextEmpty", "This text is empty: it prints nothing.")};
    if (noBox)
        return {worded(texts, "TextNoBox", "The cover's size is no number, so the text has no place on it.")};
    // Points show with one decimal, 9 as "9.0".
    const QString size = QString::number(points, 'f', 1);
    QStringList said;
    // A single left-over line has its own sentence so it can be worded in the singular.
    if (leftover == 1)
        said << worded(texts, "TrackLeftOver", "1 line left over: the track list does not fit in three columns.");
    else if (leftover > 1)
        said << worded(texts, "TracksLeftOver", "%1 lines left over: the track list does not fit in three columns.")
                    .arg(leftover);
    if (tooTall)
        said << worded(texts, "TextTooTall", "The text does not fit its box at %1 pt.").arg(size);
    if (wordTooLong)
        said << worded(texts, "WordTooLong", "A word is wider than the box at %1 pt.").arg(size);
    return said;
}

QString TextReport::missingFont(const TextReader& texts) const
{
    if (missingFamily.isEmpty())
        return {};
    return worded(texts, "FontMissing", "The font %1 is not installed; %2 is used instead.").arg(missingFamily, usedFamily);
}

QStringList TextReport::sentences(const TextReader& texts) const
{
    QStringList said = problems(texts);
    // The fitting size is said only when no problem was found; the missing font is added either
    // way.
    if (said.isEmpty())
        said << worded(texts, "TextFits", "Fits at %1 pt.").arg(QString::number(points, 'f', 1));
    if (!missingFamily.isEmpty())
        said << missingFont(texts);
    return said;
}

} // namespace tessaly

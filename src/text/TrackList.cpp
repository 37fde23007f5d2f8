/*
 * Reads and writes track lists: one track a line, a title and an optional duration after the
 * line's last tab. fromBytes requires UTF-8 and names the first line that fails to decode, then
 * hands the text to fromText; toText writes the tracks back in the same form. duration formats a
 * play time in milliseconds as m:ss, or h:mm:ss from an hour up.
 */
#include "text/TrackList.h"

#include "base/RuntimeError.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace tessaly {

namespace {

bool isDuration(const QString& text)
{
    // Matches "3:45", "125:00" and "1:02:03", but not "3:5"; seconds above 59 are not rejected.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2}:)?\\d{1,3}:\\d{2}$"));
    return pattern.match(text).hasMatch();
}

} // namespace

TrackList TrackList::fromBytes(const QByteArray& bytes)
{
    // Stateless, so each decode stands alone and a failure in one line cannot carry into the next.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    if (decoder.hasError()) {
        // The line of the first bad byte: decode line by line until one fails.
        int line = 1;
        for (const QByteArray& raw : bytes.split('\n')) {
            QStringDecoder check(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            (void)QString(check(raw));
            if (check.hasError())
                break;
            ++line;
        }
        throw RuntimeError{Err::TypeMismatch,
                           QStringLiteral("The track list is not UTF-8 text (line %1); save it as UTF-8").arg(line)};
    }
    return fromText(text);
}

TrackList TrackList::fromText(const QString& text)
{
    TrackList list;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // A byte-order mark is dropped at the start of any line, not only the first.
        if (line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        if (line.trimmed().isEmpty())
            continue;
        Track track;
        const qsizetype tab = line.lastIndexOf(QLatin1Char('\t'));
        // Only text after the last tab that reads as a duration is taken as one: "Intro\tlive"
        // keeps the whole line as the title "Intro live".
        if (tab >= 0 && isDuration(line.mid(tab + 1).trimmed())) {
            track.duration = line.mid(tab + 1).trimmed();
            line.truncate(tab);
        }
        // Tabs left inside a title are spacing, not columns.
        track.title = line.replace(QLatin1Char('\t'), QLatin1Char(' ')).trimmed();
        list.m_tracks.push_back(track);
    }
    return list;
}

QString TrackList::toText() const
{
    QStringList lines;
    for (const Track& track : m_tracks)
        lines << (track.duration.isEmpty() ? track.title : track.title + QLatin1Char('\t') + track.duration);
    return lines.join(QLatin1Char('\n'));
}

QString TrackList::duration(qint64 milliseconds)
{
    // Rounds to the nearest second and treats negative times as 0: 225400 ms becomes 225 s,
    // "3:45"; 3599500 ms rounds up to 3600 s, "1:00:00".
    const qint64 seconds = (std::max<qint64>(milliseconds, 0) + 500) / 1000;
    const QString ss = QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
    if (seconds < 3600)
        return QStringLiteral("%1:%2").arg(seconds / 60).arg(ss);
    return QStringLiteral("%1:%2:%3").arg(seconds / 3600).arg(seconds / 60 % 60, 2, 10, QLatin1Char('0')).arg(ss);
}

} // namespace tessaly

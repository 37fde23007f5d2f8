#pragma once

#include <QString>

namespace tessaly::test {

// A track list's text of `count` tracks, one "title<TAB>m:ss" a line.
inline QString trackLines(int count)
{
    QString text;
    for (int i = 1; i <= count; ++i)
        text += QStringLiteral("Track number %1\t3:%2\n").arg(i).arg(i % 60, 2, 10, QLatin1Char('0'));
    return text;
}

} // namespace tessaly::test

/*
 * Reads an INI file's bytes once into sections and entries that record only byte offsets, then
 * answers lookups and builds edited copies from those offsets. The constructor walks the bytes
 * line by line; section() and entry() match names against the recorded ranges, ignoring letter
 * case; spliced() and withLines() return new byte arrays and never change the held bytes. The
 * bytes are held by reference, so they must outlive the document.
 */
#include "settings/IniDocument.h"

#include "settings/Windows1252.h"

#include <algorithm>
#include <cstring>

namespace tessaly {

IniDocument::IniDocument(const QByteArray& bytes)
    : m_bytes(bytes)
{
    qsizetype begin = 0;
    while (begin < m_bytes.size()) {
        const qsizetype newline = m_bytes.indexOf('\n', begin);
        // next skips the "\n" and end stops before it, and a "\r" before it is dropped too, so
        // CRLF and LF files give the same text: for "a=1\r\n" at offset 0, newline is 4, next is 5
        // and end becomes 3.
        const qsizetype next = newline < 0 ? m_bytes.size() : newline + 1;
        qsizetype end = newline < 0 ? m_bytes.size() : newline;
        if (end > begin && m_bytes[end - 1] == '\r')
            --end;
        const Range text = trimmed({begin, end});
        // The header test runs on the trimmed text, so "  [Fonts]" is a header; a header without
        // "]" is still appended, and the entries after it go to a section that no name lookup
        // finds.
        if (text.size() > 0 && m_bytes[text.begin] == '[') {
            Section header;
            const qsizetype close = find(']', text);
            header.named = close >= 0;
            if (header.named)
                header.name = trimmed({text.begin + 1, close});
            header.headerNext = next;
            m_sections.append(header);
        } else if (text.size() > 0 && m_bytes[text.begin] != ';' && !m_sections.isEmpty()) {
            Entry entry{end, next, text, {text.end, text.end}, false};
            // Only the first "=" splits, so "a = b=c" gives key "a" and value "b=c".
            const qsizetype equals = find('=', text);
            if (equals >= 0) {
                entry.key = trimmed({text.begin, equals});
                entry.value = trimmed({equals + 1, text.end});
                entry.hasEquals = true;
            }
            m_sections.last().entries.append(entry);
        }
        begin = next;
    }
}

IniDocument::Range IniDocument::trimmed(Range range) const
{
    while (range.begin < range.end && isSpace(m_bytes[range.begin]))
        ++range.begin;
    while (range.end > range.begin && isSpace(m_bytes[range.end - 1]))
        --range.end;
    return range;
}

qsizetype IniDocument::find(char c, Range range) const
{
    const char* start = m_bytes.constData() + range.begin;
    // The search is bounded by the range's size, so a match past the range's end is never
    // returned.
    const void* hit = std::memchr(start, c, std::size_t(range.size()));
    return hit ? range.begin + (static_cast<const char*>(hit) - start) : -1;
}

bool IniDocument::sameName(Range range, const QByteArray& name) const
{
    // One byte is one character, so the sizes must agree before anything is converted.
    return range.size() == name.size() &&
           Windows1252::toUnicode(view(range)).compare(Windows1252::toUnicode(name), Qt::CaseInsensitive) ==
               0;
}

const IniDocument::Section* IniDocument::section(const QByteArray& name) const
{
    // The first named section that matches wins; headers without "]" are passed over.
    const auto found = std::find_if(m_sections.begin(), m_sections.end(),
                                    [&](const Section& s) { return s.named && sameName(s.name, name); });
    return found == m_sections.end() ? nullptr : &*found;
}

const IniDocument::Entry* IniDocument::entry(const Section& section, const QByteArray& key) const
{
    const auto found = std::find_if(section.entries.begin(), section.entries.end(),
                                    [&](const Entry& e) { return sameName(e.key, key); });
    return found == section.entries.end() ? nullptr : &*found;
}

QByteArray IniDocument::lineEnding() const
{
    // Only the first line decides: a file with no "\n", or one that starts with "\n", gets "\n".
    const qsizetype newline = m_bytes.indexOf('\n');
    return newline > 0 && m_bytes[newline - 1] == '\r' ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
}

QByteArray IniDocument::spliced(qsizetype from, qsizetype to, const QByteArray& text) const
{
    return m_bytes.left(from) + text + m_bytes.sliced(to);
}

QByteArray IniDocument::withLines(qsizetype at, const QByteArray& lines) const
{
    // Lines added at the end of a file whose last line is unended get a line ending in front:
    // inserting "b=2\n" at 3 into "a=1" gives "a=1\nb=2\n".
    const bool unended = at == m_bytes.size() && !m_bytes.isEmpty() && !m_bytes.endsWith('\n');
    return spliced(at, at, unended ? lineEnding() + lines : lines);
}

} // namespace tessaly

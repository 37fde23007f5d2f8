#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace tessaly {

// One reading of an INI file's bytes: its sections and entries as places in the bytes, so an edit
// changes those bytes alone. Lines before the first header belong to no section; lines starting
// with ";" are comments.
class IniDocument {
public:
    // Byte offsets into the file, end excluded.
    struct Range {
        qsizetype begin = 0;
        qsizetype end = 0;
        qsizetype size() const { return end - begin; }
    };

    struct Entry {
        qsizetype end = 0;  // end of the line's text, before its line ending
        qsizetype next = 0; // start of the following line
        Range key;          // the whole entry when it holds no "="
        Range value;        // empty and at the end of the text when the entry holds no "="
        bool hasEquals = false;
    };

    struct Section {
        bool named = false; // a header without "]" names nothing, but still ends the section before it
        Range name;
        qsizetype headerNext = 0;
        QList<Entry> entries;

        // New entries follow the last one, so blank lines and comments that lead into the next section
        // stay in front of it.
        qsizetype insertAt() const { return entries.isEmpty() ? headerNext : entries.last().next; }
    };

    explicit IniDocument(const QByteArray& bytes);
    IniDocument(QByteArray&&) = delete; // the document points into the bytes

    const QList<Section>& sections() const { return m_sections; }
    QByteArrayView view(Range range) const
    {
        return QByteArrayView(m_bytes).sliced(range.begin, range.size());
    }

    // First occurrence, ignoring letter case.
    const Section* section(const QByteArray& name) const;
    const Entry* entry(const Section& section, const QByteArray& key) const;

    // New lines take the ending that the file already uses.
    QByteArray lineEnding() const;
    // The file with bytes [from, to) replaced by text.
    QByteArray spliced(qsizetype from, qsizetype to, const QByteArray& text) const;
    // The file with lines inserted at a line start; lines added after an unended last line start on
    // a line of their own.
    QByteArray withLines(qsizetype at, const QByteArray& lines) const;

private:
    static bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
    Range trimmed(Range range) const;
    qsizetype find(char c, Range range) const;
    bool sameName(Range range, const QByteArray& name) const;

    const QByteArray& m_bytes;
    QList<Section> m_sections;
};

} // namespace tessaly

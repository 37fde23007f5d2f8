#include "settings/CDS_CIni.h"

#include "settings/IniFileWriter.h"
#include "settings/Windows1252.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tessaly {

namespace {

// Buffer sizes of the platform calls the files were written for, terminating zeros included.
constexpr qsizetype ValueBufferSize = 255;
constexpr qsizetype ListBufferSize = 32767;

// The platform functions take C strings: a text ends at its first zero.
QByteArray cString(const QByteArray& bytes)
{
    const qsizetype zero = bytes.indexOf('\0');
    return zero < 0 ? bytes : bytes.left(zero);
}

QByteArray ansi(const QString& text)
{
    return cString(Windows1252::fromUnicode(text));
}

// Section and key names are matched without their surrounding spaces, like the names in the file.
QByteArray ansiName(const QString& name)
{
    return ansi(name).trimmed();
}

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

// One reading of the file's bytes. Lines before the first header belong to no section; lines starting
// with ";" are comments.
class IniDocument {
public:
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

IniDocument::IniDocument(const QByteArray& bytes)
    : m_bytes(bytes)
{
    qsizetype begin = 0;
    while (begin < m_bytes.size()) {
        const qsizetype newline = m_bytes.indexOf('\n', begin);
        const qsizetype next = newline < 0 ? m_bytes.size() : newline + 1;
        qsizetype end = newline < 0 ? m_bytes.size() : newline;
        if (end > begin && m_bytes[end - 1] == '\r')
            --end;
        const Range text = trimmed({begin, end});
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

Range IniDocument::trimmed(Range range) const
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

const Section* IniDocument::section(const QByteArray& name) const
{
    const auto found = std::find_if(m_sections.begin(), m_sections.end(),
                                    [&](const Section& s) { return s.named && sameName(s.name, name); });
    return found == m_sections.end() ? nullptr : &*found;
}

const Entry* IniDocument::entry(const Section& section, const QByteArray& key) const
{
    const auto found = std::find_if(section.entries.begin(), section.entries.end(),
                                    [&](const Entry& e) { return sameName(e.key, key); });
    return found == section.entries.end() ? nullptr : &*found;
}

QByteArray IniDocument::lineEnding() const
{
    const qsizetype newline = m_bytes.indexOf('\n');
    return newline > 0 && m_bytes[newline - 1] == '\r' ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
}

QByteArray IniDocument::spliced(qsizetype from, qsizetype to, const QByteArray& text) const
{
    return m_bytes.left(from) + text + m_bytes.sliced(to);
}

QByteArray IniDocument::withLines(qsizetype at, const QByteArray& lines) const
{
    const bool unended = at == m_bytes.size() && !m_bytes.isEmpty() && !m_bytes.endsWith('\n');
    return spliced(at, at, unended ? lineEnding() + lines : lines);
}

// The platform's list buffer: entries each ended by a zero, in a buffer that must also hold a closing
// extra zero. The entries that fit come back, the last one possibly cut.
class ListBuffer {
public:
    bool full() const { return m_data.size() > ListBufferSize - 1; }
    void add(QByteArrayView entry)
    {
        m_data.append(entry.first(std::min(entry.size(), ListBufferSize)));
        m_data.append('\0');
    }
    QList<QByteArray> entries() const
    {
        if (m_data.isEmpty())
            return {};
        QList<QByteArray> parts = m_data.left(full() ? ListBufferSize - 2 : m_data.size()).split('\0');
        if (parts.last().isEmpty())
            parts.removeLast();
        return parts;
    }

private:
    QByteArray m_data;
};

} // namespace

bool CDS_CIni::checkFilename()
{
    if (!m_filename.isEmpty())
        return true;
    m_lastErrorDescription = QStringLiteral("No filename specified");
    return false;
}

bool CDS_CIni::fail(int errorCode)
{
    m_lastErrorDescription = errorCode == 0 ? QStringLiteral("An unknown error has occured")
                                            : QString::fromLocal8Bit(std::strerror(errorCode));
    return false;
}

bool CDS_CIni::load(QByteArray& bytes)
{
    const int error = IniFileWriter::readFile(QFile::encodeName(m_filename), bytes);
    return error == 0 || fail(error);
}

bool CDS_CIni::rewrite(const std::function<QByteArray(const QByteArray&)>& change)
{
    const int error = IniFileWriter::rewrite(m_filename, [&](const QByteArray& current, QByteArray& replacement) {
        replacement = change(current);
        return 0;
    });
    if (error == ETIMEDOUT) {
        m_lastErrorDescription = QStringLiteral("Another program is writing ") + m_filename;
        return false;
    }
    return error == 0 || fail(error);
}

namespace {

// The value as the platform's read gives it: without one pair of matching quotes, cut to its buffer.
QByteArray readableValue(const IniDocument& document, const QByteArray& sectionName, const QByteArray& key)
{
    QByteArrayView value;
    if (const Section* section = document.section(sectionName)) {
        if (const Entry* entry = document.entry(*section, key))
            value = document.view(entry->value);
    }
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return cString(value.first(std::min(value.size(), ValueBufferSize - 1)).toByteArray());
}

} // namespace

QString CDS_CIni::ValueOf(const QByteArray& bytes, const QString& psSection, const QString& psKey)
{
    const IniDocument document(bytes);
    return Windows1252::toUnicode(readableValue(document, ansiName(psSection), ansiName(psKey)));
}

bool CDS_CIni::ReadValue(const QString& psSection, const QString& psKey, QString& psValue)
{
    QByteArray bytes;
    if (!checkFilename() || !load(bytes))
        return false;
    const QByteArray value = readableValue(IniDocument(bytes), ansiName(psSection), ansiName(psKey));
    if (value.isEmpty())
        return fail(0);
    psValue = Windows1252::toUnicode(value);
    return true;
}

QStringList CDS_CIni::SectionEntries(const QByteArray& bytes, const QString& psSection)
{
    const IniDocument document(bytes);
    ListBuffer buffer;
    if (const Section* section = document.section(ansiName(psSection))) {
        for (const Entry& entry : section->entries) {
            if (buffer.full())
                break;
            QByteArray text = document.view(entry.key).toByteArray();
            if (entry.hasEquals)
                text += '=' + document.view(entry.value).toByteArray();
            buffer.add(text);
        }
    }
    QStringList entries;
    for (const QByteArray& entry : buffer.entries())
        entries.append(Windows1252::toUnicode(entry));
    return entries;
}

bool CDS_CIni::ReadSection(const QString& psSection, QStringList& psKeys, QStringList& psValues)
{
    QByteArray bytes;
    if (!checkFilename() || !load(bytes))
        return false;
    const QStringList entries = SectionEntries(bytes, psSection);
    if (entries.isEmpty())
        return fail(0);
    psKeys.clear();
    psValues.clear();
    for (const QString& entry : entries) {
        const qsizetype equals = entry.indexOf(u'=');
        psKeys.append(equals < 0 ? entry : entry.left(equals));
        psValues.append(equals < 0 ? QString() : entry.sliced(equals + 1));
    }
    return true;
}

bool CDS_CIni::WriteValue(const QString& psSection, const QString& psKey, const QString& psValue)
{
    return ChangeValue(psSection, psKey, [&psValue](const QString&) { return psValue; });
}

bool CDS_CIni::ChangeValue(const QString& psSection, const QString& psKey,
                           const std::function<QString(const QString&)>& change)
{
    if (!checkFilename())
        return false;
    const QByteArray sectionName = ansiName(psSection);
    const QByteArray key = ansiName(psKey);
    return rewrite([&](const QByteArray& bytes) {
        const IniDocument document(bytes);
        const QByteArray value = ansi(change(Windows1252::toUnicode(readableValue(document, sectionName, key))));
        const QByteArray eol = document.lineEnding();
        const Section* section = document.section(sectionName);
        if (!section)
            return document.withLines(bytes.size(), '[' + sectionName + ']' + eol + key + '=' + value + eol);
        // Only the value changes: the key keeps its spelling and spacing, the line its ending.
        if (const Entry* entry = document.entry(*section, key))
            return document.spliced(entry->value.begin, entry->end, (entry->hasEquals ? "" : "=") + value);
        return document.withLines(section->insertAt(), key + '=' + value + eol);
    });
}

bool CDS_CIni::WriteSection(const QString& psSection, const QStringList& psKeys, const QStringList& psValues)
{
    if (!checkFilename())
        return false;
    if (psKeys.size() != psValues.size()) {
        m_lastErrorDescription = QStringLiteral("Key array and Value array must be of the same size");
        return false;
    }
    QString text;
    for (qsizetype i = 0; i < psKeys.size(); ++i)
        text += psKeys[i] + u'=' + psValues[i] + QChar(0);
    const QByteArray sectionName = ansiName(psSection);
    return rewrite([&](const QByteArray& bytes) {
        const IniDocument document(bytes);
        const QByteArray eol = document.lineEnding();
        // The entries go over as one text of zero-ended entries that ends at the first empty one.
        QByteArray lines;
        for (const QByteArray& entry : Windows1252::fromUnicode(text).split('\0')) {
            if (entry.isEmpty())
                break;
            lines += entry + eol;
        }
        if (const Section* section = document.section(sectionName)) {
            // Lines of the section's own that follow an unended header line still start a line.
            return section->insertAt() == section->headerNext
                       ? document.withLines(section->headerNext, lines)
                       : document.spliced(section->headerNext, section->insertAt(), lines);
        }
        return document.withLines(bytes.size(), '[' + sectionName + ']' + eol + lines);
    });
}

bool CDS_CIni::Enum_SectionNames(QStringList& psSectionNames)
{
    QByteArray bytes;
    if (!checkFilename() || !load(bytes))
        return false;
    const IniDocument document(bytes);
    ListBuffer buffer;
    for (const Section& section : document.sections()) {
        if (buffer.full())
            break;
        if (section.named)
            buffer.add(document.view(section.name));
    }
    const QList<QByteArray> names = buffer.entries();
    if (names.isEmpty())
        return fail(0);
    psSectionNames.clear();
    for (const QByteArray& name : names)
        psSectionNames.append(Windows1252::toUnicode(name));
    return true;
}

} // namespace tessaly

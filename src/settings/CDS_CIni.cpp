/*
 * Reads and writes INI files the way the platform's private-profile functions would. Each call
 * loads the whole file and parses it with IniDocument. Section and key names are encoded as
 * Windows-1252 and trimmed, values are cut at a zero and to the platform's buffer sizes, and one
 * pair of surrounding quotes is stripped. Writes go through rewrite, which passes the current
 * bytes to a change function under IniFileWriter's lock and stores the result. Edits splice into
 * the existing bytes, so untouched lines and the document's line ending stay as they are. Failures
 * set m_lastErrorDescription through fail.
 */
#include "settings/CDS_CIni.h"

#include "settings/IniDocument.h"
#include "settings/IniFileWriter.h"
#include "settings/Windows1252.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tessaly {

namespace {

using Section = IniDocument::Section;
using Entry = IniDocument::Entry;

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

// The platform's list buffer: entries each ended by a zero, in a buffer that must also hold a closing
// extra zero. The entries that fit come back, the last one possibly cut.
class ListBuffer {
public:
    // Full once more than 32766 bytes are held, leaving no room for the closing zero; callers stop
    // adding then.
    bool full() const { return m_data.size() > ListBufferSize - 1; }
    void add(QByteArrayView entry)
    {
        // An entry is capped at the buffer size before its ending zero is added.
        m_data.append(entry.first(std::min(entry.size(), ListBufferSize)));
        m_data.append('\0');
    }
    QList<QByteArray> entries() const
    {
        if (m_data.isEmpty())
            return {};
        // When full, only 32765 bytes are kept, leaving room for an ending zero and the closing
        // zero, so the last entry may be cut. Otherwise the final zero leaves an empty last part,
        // which is dropped next; the same happens when the cut falls just after a zero.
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

// Code 0 stands for a miss without a system error, such as an empty value or section; other codes
// give the system's text for that errno.
bool CDS_CIni::fail(int errorCode)
{
    m_lastErrorDescription = errorCode == 0 ? QStringLiteral("An unknown error has occured")
                                            : QString::fromLocal8Bit(std::strerror(errorCode));
    return false;
}

bool CDS_CIni::load(QByteArray& bytes)
{
    // readFile returns 0 or an errno; the name goes to it in the file system's local encoding.
    const int error = IniFileWriter::readFile(QFile::encodeName(m_filename), bytes);
    return error == 0 || fail(error);
}

bool CDS_CIni::rewrite(const std::function<QByteArray(const QByteArray&)>& change)
{
    // The change step itself never reports an error, so any error comes from reading, writing or
    // locking.
    const int error = IniFileWriter::rewrite(m_filename, [&](const QByteArray& current, QByteArray& replacement) {
        replacement = change(current);
        return 0;
    });
    // A timeout on the lock is reported as another writer holding the file.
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
    // A missing section or key leaves the view empty, and the value reads as empty.
    QByteArrayView value;
    if (const Section* section = document.section(sectionName)) {
        if (const Entry* entry = document.entry(*section, key))
            value = document.view(entry->value);
    }
    // Only matching quotes are stripped: 'abc' gives abc, while "abc' stays as it is.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    // Cut to 254 bytes for the value buffer, then at the first zero.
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
    // An empty value fails like a missing one and leaves psValue unchanged.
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
            // A line without "=" passes as its bare key; otherwise "key=value" is rebuilt from the
            // parsed parts.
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
    // An empty section fails like a missing one, leaving both lists unchanged.
    if (entries.isEmpty())
        return fail(0);
    psKeys.clear();
    psValues.clear();
    for (const QString& entry : entries) {
        // Split at the first "=": "a=b=c" gives key "a" and value "b=c"; a bare line gives an
        // empty value.
        const qsizetype equals = entry.indexOf(u'=');
        psKeys.append(equals < 0 ? entry : entry.left(equals));
        psValues.append(equals < 0 ? QString() : entry.sliced(equals + 1));
    }
    return true;
}

bool CDS_CIni::WriteValue(const QString& psSection, const QString& psKey, const QString& psValue)
{
    // The current value is ignored; only the new one is written.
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
        // The current value is read as ReadValue reads it, passed through change, then encoded
        // back and cut at its first zero.
        const QByteArray value = ansi(change(Windows1252::toUnicode(readableValue(document, sectionName, key))));
        const QByteArray eol = document.lineEnding();
        const Section* section = document.section(sectionName);
        // A missing section is appended at the end of the file with its header and the one entry,
        // in the document's line ending.
        if (!section)
            return document.withLines(bytes.size(), '[' + sectionName + ']' + eol + key + '=' + value + eol);
        // Only the value changes: the key keeps its spelling and spacing, the line its ending.
        if (const Entry* entry = document.entry(*section, key))
            return document.spliced(entry->value.begin, entry->end, (entry->hasEquals ? "" : "=") + value);
        // A new key goes in at the section's insertion point.
        return document.withLines(section->insertAt(), key + '=' + value + eol);
    });
}

bool CDS_CIni::WriteSection(const QString& psSection, const QStringList& psKeys, const QStringList& psValues)
{
    if (!checkFilename())
        return false;
    // Mismatched lists are rejected before the file is touched.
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
        // An existing section keeps its header, and everything from after the header to its
        // insertion point is replaced by the new lines.
        if (const Section* section = document.section(sectionName)) {
            // Lines of the section's own that follow an unended header line still start a line.
            return section->insertAt() == section->headerNext
                       ? document.withLines(section->headerNext, lines)
                       : document.spliced(section->headerNext, section->insertAt(), lines);
        }
        // A missing section is appended at the end of the file with all the lines.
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
        // Sections without a header name, such as the lines before the first header, are left out
        // of the list.
        if (section.named)
            buffer.add(document.view(section.name));
    }
    const QList<QByteArray> names = buffer.entries();
    // A file without named sections fails, leaving psSectionNames unchanged.
    if (names.isEmpty())
        return fail(0);
    psSectionNames.clear();
    for (const QByteArray& name : names)
        psSectionNames.append(Windows1252::toUnicode(name));
    return true;
}

} // namespace tessaly

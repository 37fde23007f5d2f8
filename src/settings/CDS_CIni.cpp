#include "settings/CDS_CIni.h"

#include "settings/Windows1252.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    // The file with bytes [from, to) replaced by text; text added at the end starts on a line of its own.
    QByteArray spliced(qsizetype from, qsizetype to, const QByteArray& text) const;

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
    QByteArray result = m_bytes.left(from);
    if (from == m_bytes.size() && !m_bytes.isEmpty() && !m_bytes.endsWith('\n'))
        result += lineEnding();
    return result + text + m_bytes.sliced(to);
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

// errno of the failing call, or 0.
int readFile(const char* path, QByteArray& bytes)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    QByteArray data;
    char chunk[65536];
    int error = 0;
    for (;;) {
        const ssize_t count = ::read(fd, chunk, sizeof chunk);
        if (count > 0) {
            data.append(chunk, count);
        } else if (count == 0) {
            break;
        } else if (errno != EINTR) {
            error = errno;
            break;
        }
    }
    ::close(fd);
    if (error == 0)
        bytes = data;
    return error;
}

int writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t count = ::write(fd, data, std::size_t(left));
        if (count < 0 && errno != EINTR)
            return errno;
        if (count > 0) {
            data += count;
            left -= count;
        }
    }
    return 0;
}

// Writes a temporary file beside the target and renames it over the target, so that a crash or a full
// disk leaves either the old file or the new one. errno of the failing call, or 0.
int replaceFile(const char* path, const QByteArray& bytes)
{
    // A link keeps pointing at the file it pointed at.
    QByteArray target = path;
    if (char* real = ::realpath(path, nullptr)) {
        target = real;
        std::free(real);
    }
    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    // A file the user may not write stays as it is, even in a folder where the rename would succeed.
    if (exists && ::access(target.constData(), W_OK) != 0)
        return errno;

    const qsizetype slash = target.lastIndexOf('/');
    QByteArray temporary = target.left(slash + 1) + '.' + target.sliced(slash + 1) + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return errno;
    mode_t mode = old.st_mode & 07777;
    if (!exists) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    int error = ::fchmod(fd, mode) == 0 ? writeAll(fd, bytes) : errno;
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.constData(), target.constData()) != 0)
        error = errno;
    if (error != 0)
        ::unlink(temporary.constData());
    return error;
}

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

bool CDS_CIni::load(QByteArray& bytes, bool missingIsEmpty)
{
    const int error = readFile(QFile::encodeName(m_filename).constData(), bytes);
    if (error == ENOENT && missingIsEmpty) {
        bytes.clear();
        return true;
    }
    return error == 0 || fail(error);
}

bool CDS_CIni::save(const QByteArray& bytes)
{
    const int error = replaceFile(QFile::encodeName(m_filename).constData(), bytes);
    return error == 0 || fail(error);
}

QString CDS_CIni::ValueOf(const QByteArray& bytes, const QString& psSection, const QString& psKey)
{
    const IniDocument document(bytes);
    QByteArrayView value;
    if (const Section* section = document.section(ansiName(psSection))) {
        if (const Entry* entry = document.entry(*section, ansiName(psKey)))
            value = document.view(entry->value);
    }
    // One pair of matching quotes around the value is not part of it.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    value = value.first(std::min(value.size(), ValueBufferSize - 1));
    return Windows1252::toUnicode(cString(value.toByteArray()));
}

bool CDS_CIni::ReadValue(const QString& psSection, const QString& psKey, QString& psValue)
{
    QByteArray bytes;
    if (!checkFilename() || !load(bytes, false))
        return false;
    const QString value = ValueOf(bytes, psSection, psKey);
    if (value.isEmpty())
        return fail(0);
    psValue = value;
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
    if (!checkFilename() || !load(bytes, false))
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
    QByteArray bytes;
    if (!checkFilename() || !load(bytes, true))
        return false;
    const IniDocument document(bytes);
    const QByteArray sectionName = ansiName(psSection);
    const QByteArray key = ansiName(psKey);
    const QByteArray value = ansi(psValue);
    const QByteArray eol = document.lineEnding();
    const Section* section = document.section(sectionName);
    if (!section) {
        return save(document.spliced(bytes.size(), bytes.size(),
                                     '[' + sectionName + ']' + eol + key + '=' + value + eol));
    }
    if (const Entry* entry = document.entry(*section, key)) {
        // Only the value changes: the key keeps its spelling and spacing, the line its ending.
        return save(document.spliced(entry->value.begin, entry->end, (entry->hasEquals ? "" : "=") + value));
    }
    return save(document.spliced(section->insertAt(), section->insertAt(), key + '=' + value + eol));
}

bool CDS_CIni::WriteSection(const QString& psSection, const QStringList& psKeys, const QStringList& psValues)
{
    if (!checkFilename())
        return false;
    if (psKeys.size() != psValues.size()) {
        m_lastErrorDescription = QStringLiteral("Key array and Value array must be of the same size");
        return false;
    }
    QByteArray bytes;
    if (!load(bytes, true))
        return false;
    const IniDocument document(bytes);
    const QByteArray eol = document.lineEnding();
    QString text;
    for (qsizetype i = 0; i < psKeys.size(); ++i)
        text += psKeys[i] + u'=' + psValues[i] + QChar(0);
    // The entries go over as one text of zero-ended entries that ends at the first empty one.
    QByteArray lines;
    for (const QByteArray& entry : Windows1252::fromUnicode(text).split('\0')) {
        if (entry.isEmpty())
            break;
        lines += entry + eol;
    }
    const QByteArray sectionName = ansiName(psSection);
    if (const Section* section = document.section(sectionName))
        return save(document.spliced(section->headerNext, section->insertAt(), lines));
    return save(document.spliced(bytes.size(), bytes.size(), '[' + sectionName + ']' + eol + lines));
}

bool CDS_CIni::Enum_SectionNames(QStringList& psSectionNames)
{
    QByteArray bytes;
    if (!checkFilename() || !load(bytes, false))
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

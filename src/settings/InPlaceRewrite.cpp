#include "settings/InPlaceRewrite.h"

#include <QCryptographicHash>
#include <QList>

#include <optional>

namespace tessaly::InPlaceRewrite {

namespace {

// Names no one writes into a settings file: the record's first line and the start of its last.
const QByteArray Begin = QByteArrayLiteral("\n;tessaly-rewrite\n");
const QByteArray End = QByteArrayLiteral(";tessaly-rewrite-end ");
constexpr qsizetype LineChars = 76;

QByteArray digest(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The content of a whole record that ends the bytes: body lines of ";" and base64, then the end line
// with the body's length and the content's digest.
std::optional<QByteArray> wholeRecord(const QByteArray& bytes)
{
    if (!bytes.endsWith('\n'))
        return std::nullopt;
    const qsizetype lastLine = bytes.size() < 2 ? 0 : bytes.lastIndexOf('\n', bytes.size() - 2) + 1;
    const QByteArray line = bytes.sliced(lastLine, bytes.size() - 1 - lastLine);
    if (!line.startsWith(End))
        return std::nullopt;
    const QList<QByteArray> fields = line.sliced(End.size()).split(' ');
    bool ok = false;
    const qsizetype length = fields.size() == 2 ? fields[0].toLongLong(&ok) : 0;
    if (!ok || length < 0 || length > lastLine)
        return std::nullopt;
    QList<QByteArray> lines = bytes.sliced(lastLine - length, length).split('\n');
    if (!lines.takeLast().isEmpty())
        return std::nullopt;
    QByteArray encoded;
    for (const QByteArray& bodyLine : lines) {
        if (!bodyLine.startsWith(';'))
            return std::nullopt;
        encoded += bodyLine.sliced(1);
    }
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || digest(*decoded) != fields[1])
        return std::nullopt;
    return *decoded;
}

// Where a record cut short starts: its first line, followed by nothing but comment lines.
qsizetype cutRecord(const QByteArray& bytes)
{
    const qsizetype begin = bytes.lastIndexOf(Begin);
    if (begin < 0)
        return -1;
    for (const QByteArray& line : bytes.sliced(begin + Begin.size()).split('\n'))
        if (!line.isEmpty() && !line.startsWith(';'))
            return -1;
    return begin;
}

} // namespace

QByteArray content(const QByteArray& fileBytes)
{
    // A record cut short may follow a whole one that a kill kept from being switched in.
    QByteArray bytes = fileBytes;
    for (;;) {
        if (std::optional<QByteArray> whole = wholeRecord(bytes))
            return *whole;
        const qsizetype cut = cutRecord(bytes);
        if (cut < 0)
            return bytes;
        bytes.truncate(cut);
    }
}

QByteArray record(qint64 fileSize, const QByteArray& replacement)
{
    QByteArray body;
    const QByteArray encoded = replacement.toBase64();
    for (qsizetype at = 0; at < encoded.size(); at += LineChars)
        body += ';' + encoded.mid(at, LineChars) + '\n';
    QByteArray head = Begin;
    // A comment line that moves the body past where the new content will end.
    const qint64 bodyStart = fileSize + head.size();
    if (bodyStart < replacement.size())
        head += ';' + QByteArray(qMax<qint64>(0, replacement.size() - bodyStart - 2), ' ') + '\n';
    return head + body + End + QByteArray::number(body.size()) + ' ' + digest(replacement) + '\n';
}

} // namespace tessaly::InPlaceRewrite

/*
 * Decodes imported text files and reads a file's raw bytes.
 */
#include "lookup/LegacyText.h"

#include "settings/Windows1252.h"

#include "base/RuntimeError.h"

#include <QFile>
#include <QStringDecoder>

namespace tessaly::LegacyText {

QString decode(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    // Any invalid UTF-8 sequence sends the whole buffer to Windows-1252; a leading U+FEFF from a
    // UTF-8 byte order mark is then dropped.
    if (utf8.hasError())
        text = Windows1252::toUnicode(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeError{Err::FileNotFound, QStringLiteral("cannot be read: ") + file.errorString()};
    return file.readAll();
}

} // namespace tessaly::LegacyText

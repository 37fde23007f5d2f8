#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace tessaly {

// The 8-bit code page of the program's INI files. Our own table rather than the system codec:
// ICU is not guaranteed, and it writes 0x1A for characters the page lacks where the files expect "?".
namespace Windows1252 {

// Every byte has a character; the five bytes the page leaves open become the C1 control of the same value.
QString toUnicode(QByteArrayView bytes);
// One "?" for each character (surrogate pair included) that the page lacks.
QByteArray fromUnicode(QStringView text);

} // namespace Windows1252

} // namespace tessaly

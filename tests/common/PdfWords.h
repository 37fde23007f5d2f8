#pragma once

#include <QList>
#include <QRectF>
#include <QString>

namespace tessaly::test {

// A word of a PDF's text as pdftotext reads it, its box in centimetres from the page's corner.
struct PdfWord {
    QString text;
    QRectF box;
};

// The words of one page of a PDF in pdftotext's reading order (poppler-utils); empty when
// pdftotext fails or the page holds no text.
QList<PdfWord> pdfWords(const QString& pdf, int page = 1);
// The smallest box holding every word.
QRectF unitedBox(const QList<PdfWord>& words);
// The words joined by spaces, for failure messages and to compare whole texts.
QString joinedText(const QList<PdfWord>& words);

} // namespace tessaly::test

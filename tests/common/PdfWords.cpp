/*
 * Reads the word boxes that pdftotext -bbox-layout writes to standard output as XHTML. Each word
 * element's xMin, yMin, xMax and yMax attributes become a box in centimetres, and its text becomes
 * the word. unitedBox and joinedText fold such a list into a single box or a single string.
 */
#include "PdfWords.h"

#include <QProcess>
#include <QXmlStreamReader>

namespace tessaly::test {

QList<PdfWord> pdfWords(const QString& pdf, int page)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), QStringLiteral("-f"),
                                                QString::number(page), QStringLiteral("-l"), QString::number(page),
                                                pdf, QStringLiteral("-")});
    // Waits with no time limit; a failed run gives an empty list.
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return {};
    // Boxes come in points (1/72 inch).
    constexpr double CmPerPoint = 2.54 / 72;
    QList<PdfWord> words;
    QXmlStreamReader xml(process.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("word"))
            continue;
        const auto attribute = [&xml](const char* name) {
            // 72 points make 2.54 cm, so an xMin of 72 becomes 2.54.
            return xml.attributes().value(QLatin1String(name)).toDouble() * CmPerPoint;
        };
        // The box is built before readElementText, because that call moves the reader past the
        // word's end, after which attributes() no longer describe this word.
        const QRectF box(QPointF(attribute("xMin"), attribute("yMin")), QPointF(attribute("xMax"), attribute("yMax")));
        words.append({xml.readElementText(), box});
    }
    return words;
}

QRectF unitedBox(const QList<PdfWord>& words)
{
    // An empty list leaves this rectangle null; otherwise the first word's box seeds the union.
    QRectF united;
    for (const PdfWord& word : words)
        united = united.isNull() ? word.box : united.united(word.box);
    return united;
}

QString joinedText(const QList<PdfWord>& words)
{
    QStringList texts;
    for (const PdfWord& word : words)
        texts << word.text;
    return texts.join(QLatin1Char(' '));
}

} // namespace tessaly::test

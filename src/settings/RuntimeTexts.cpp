/*
 * Translates the English texts the program builds while it runs, one piece at a time, through a
 * TextReader. translate() first swaps a leading "Status:" and "Error! " for the reader's words. It
 * then tries the Translation helpers in a fixed order (numbered error, whole phrase, prefixed
 * text) and keeps the first result. Translation::word falls back to the English wherever the
 * reader has no text. translated() swaps the standard description of an error number for the
 * reader's "Error<n>" text. pieces() lists the same tables, with keys, for checking a language
 * file.
 */
#include "settings/RuntimeTexts.h"

#include "base/RuntimeError.h"

#include <QRegularExpression>

#include <optional>

namespace tessaly::RuntimeTexts {

namespace {

// Whole texts, before the dots and marks that end them ("Ready....." and "Ready..." alike).
const QList<Piece> Phrases{
    {QStringLiteral("Ready"), QStringLiteral("StatusReady")},
    {QStringLiteral("Sending"), QStringLiteral("StatusSending")},
    {QStringLiteral("Send Complete"), QStringLiteral("StatusSendComplete")},
    {QStringLiteral("Loading"), QStringLiteral("StatusLoading")},
    {QStringLiteral("The Dropped Picture Is Empty"), QStringLiteral("StatusDroppedEmpty")},
    {QStringLiteral("Only Picture Files Can Be Dropped Here"), QStringLiteral("StatusDropPicturesOnly")},
    {QStringLiteral("Save Complete"), QStringLiteral("StatusSaveComplete")},
    {QStringLiteral("Export Complete"), QStringLiteral("StatusExportComplete")},
    {QStringLiteral("Template Saved"), QStringLiteral("StatusTemplateSaved")},
    {QStringLiteral("Rotating 90 Degrees CW"), QStringLiteral("StatusRotatingCW")},
    {QStringLiteral("Rotating 90 Degrees CCW"), QStringLiteral("StatusRotatingCCW")},
    {QStringLiteral("Connecting"), QStringLiteral("StatusConnecting")},
    {QStringLiteral("Retrieving Coversites"), QStringLiteral("StatusRetrievingSites")},
    {QStringLiteral("There May Have been A Error Retreving Some Data"), QStringLiteral("StatusSomeDataLost")},
    {QStringLiteral("No web browser could open the site"), QStringLiteral("StatusNoBrowser")},
    {QStringLiteral("Default Printer Not Found"), QStringLiteral("NoDefaultPrinter")},
    {QStringLiteral("Covers Printed To Date"), QStringLiteral("CoversPrintedToDate")},
    {QStringLiteral("Lower"), QStringLiteral("QualityLower")},
    {QStringLiteral("Normal"), QStringLiteral("QualityNormal")},
    {QStringLiteral("Best Quality"), QStringLiteral("QualityBest")},
};

// Texts that go on with a name, a path or a number after the separator that ends the piece.
const QList<Piece> Prefixes{
    {QStringLiteral("Opening "), QStringLiteral("StatusOpening")},
    {QStringLiteral("Only Files On This Computer Can Be Dropped: "), QStringLiteral("StatusDropLocalOnly")},
    {QStringLiteral("Not A Picture Format: "), QStringLiteral("StatusNotAPicture")},
    {QStringLiteral("Templates Folder Not Available: "), QStringLiteral("StatusNoTemplatesFolder")},
    {QStringLiteral("Two Slots Only, Not Opened: "), QStringLiteral("StatusTwoSlotsOnly")},
    {QStringLiteral("Settings cannot be saved: "), QStringLiteral("StatusSettingsUnsaved")},
    {QStringLiteral("The language applies until Tessaly closes; it cannot be saved: "),
     QStringLiteral("StatusLanguageForRun")},
    {QStringLiteral("Covers Printed : "), QStringLiteral("CoversPrinted")},
};

QString errorKey(int number)
{
    // Number 53 gives the key "Error53".
    return QStringLiteral("Error") + QString::number(number);
}

class Translation {
public:
    explicit Translation(const TextReader& text)
        : m_text(text)
    {
    }

    QString word(const QString& key, const QString& english) const
    {
        // An empty text means the language lacks this key, so the English piece is kept.
        const QString text = m_text(key);
        return text.isEmpty() ? english : text;
    }

    // "482 Printer error: PDF is not installed": the standard description of the number, and
    // whatever the error added after it.
    std::optional<QString> numbered(const QString& rest) const
    {
        // "53 File not found" splits into "53" and "File not found". Dots also match line breaks,
        // so a description that runs over several lines still matches.
        static const QRegularExpression form(QStringLiteral("^(\\d+) (.*)$"), QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch m = form.match(rest);
        if (!m.hasMatch())
            return std::nullopt;
        const RuntimeError error{m.captured(1).toInt(), m.captured(2)};
        const RuntimeError done = translated(error, m_text);
        // An unchanged description means the number is not a standard one, the description is not
        // its standard text, or the reader has no text for it. Returning nullopt then lets the
        // phrase and prefix helpers try.
        if (done.description == error.description)
            return std::nullopt;
        return m.captured(1) + QLatin1Char(' ') + done.description;
    }

    std::optional<QString> phrase(const QString& rest) const
    {
        qsizetype end = rest.size();
        // Trailing dots, spaces, "!" and ":" are cut off before comparing and then appended again.
        // "Ready....." compares as "Ready" and keeps its "....." after the translated word.
        while (end > 0 && QStringLiteral(". !:").contains(rest.at(end - 1)))
            --end;
        const QString core = rest.left(end);
        for (const Piece& p : Phrases) {
            if (core == p.english)
                return word(p.key, core) + rest.mid(end);
        }
        return std::nullopt;
    }

    std::optional<QString> prefixed(const QString& rest) const
    {
        for (const Piece& p : Prefixes) {
            const QString& prefix = p.english;
            if (!rest.startsWith(prefix))
                continue;
            // Only the table's words are looked up, without their trailing spaces or colon, and
            // the separator stays in the text. "Not A Picture Format: x.bin" becomes the reader's
            // word followed by ": x.bin". The first prefix in table order that matches wins.
            qsizetype words = prefix.size();
            while (words > 0 && QStringLiteral(" :").contains(prefix.at(words - 1)))
                --words;
            return word(p.key, prefix.left(words)) + rest.mid(words);
        }
        static const QRegularExpression dpi(QStringLiteral("^(\\d+) DPI$"));
        // Reached only when no prefix matched. "300 DPI" becomes "300 " followed by the reader's
        // word for DPI.
        if (const QRegularExpressionMatch m = dpi.match(rest); m.hasMatch())
            return m.captured(1) + QLatin1Char(' ') + word(QStringLiteral("Dpi"), QStringLiteral("DPI"));
        // The default printer: " name (driver) Port:address".
        static const QRegularExpression printer(QStringLiteral("^( .* \\(.*\\) )Port:(.*)$"));
        // The first capture keeps the leading space, the name, the parenthesised driver and the
        // space after it, and only "Port" is translated. " Office (pcl) Port:lp0" keeps " Office
        // (pcl) " and ":lp0".
        if (const QRegularExpressionMatch m = printer.match(rest); m.hasMatch())
            return m.captured(1) + word(QStringLiteral("Port"), QStringLiteral("Port")) + QLatin1Char(':') + m.captured(2);
        return std::nullopt;
    }

private:
    // Held by reference, so a Translation must not outlive its reader. translate() uses one only
    // inside its own call.
    const TextReader& m_text;
};

} // namespace

RuntimeError translated(const RuntimeError& error, const TextReader& text)
{
    const QString standard = RuntimeError::describe(error.number);
    // The error is returned as it is when there is no reader, the number is not standard, or the
    // description is neither the standard one nor the standard one followed by ": ".
    if (!text || !RuntimeError::standardNumbers().contains(error.number) ||
        (error.description != standard && !error.description.startsWith(standard + QStringLiteral(": "))))
        return error;
    const QString own = text(errorKey(error.number));
    // The part after the standard text is kept as it is. With the standard "File not found", the
    // description "File not found: a.txt" becomes the reader's text plus ": a.txt".
    return {error.number, (own.isEmpty() ? standard : own) + error.description.mid(standard.size())};
}

QString translate(const QString& english, const TextReader& text)
{
    if (!text)
        return english;
    const Translation t(text);
    QString out;
    QString rest = english;
    // The optional space is captured, so "Status: x" keeps its space and "Status:x" gets none.
    static const QRegularExpression status(QStringLiteral("^Status:( ?)"));
    if (const QRegularExpressionMatch m = status.match(rest); m.hasMatch()) {
        out = t.word(QStringLiteral("Status"), QStringLiteral("Status")) + QLatin1Char(':') + m.captured(1);
        rest = rest.mid(m.capturedLength());
    }
    const QString error = QStringLiteral("Error! ");
    if (rest.startsWith(error)) {
        out += t.word(QStringLiteral("Error"), QStringLiteral("Error")) + QStringLiteral("! ");
        rest = rest.mid(error.size());
    }
    // The order matters. "300 DPI" meets numbered() first, which gives it up unless "DPI" is the
    // standard description of 300, and only then does it reach prefixed(). A text that no helper
    // matches still keeps its translated lead words.
    for (const auto& part : {&Translation::numbered, &Translation::phrase, &Translation::prefixed}) {
        if (const std::optional<QString> done = (t.*part)(rest))
            return out + *done;
    }
    return out + rest;
}

const QList<Piece>& pieces()
{
    // Built once: the four lead and word pieces, both tables, and one "Error<n>" piece for each
    // standard number. Prefixes keep their trailing separators here.
    static const QList<Piece> all = [] {
        QList<Piece> list{{QStringLiteral("Status"), QStringLiteral("Status")},
                          {QStringLiteral("Error"), QStringLiteral("Error")},
                          {QStringLiteral("DPI"), QStringLiteral("Dpi")},
                          {QStringLiteral("Port"), QStringLiteral("Port")}};
        list += Phrases;
        list += Prefixes;
        for (int number : RuntimeError::standardNumbers())
            list.append({RuntimeError::describe(number), errorKey(number)});
        return list;
    }();
    return all;
}

} // namespace tessaly::RuntimeTexts

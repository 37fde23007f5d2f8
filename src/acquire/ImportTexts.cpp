/*
 * Builds the import window's captions and messages from keyed texts, taking each from the supplied
 * reader and falling back to a built-in English table. The combined methods join several looked-up
 * words with fixed separators, so a language file translates the words while the placement of
 * numbers and colons stays the same.
 */
#include "acquire/ImportTexts.h"

#include <QHash>

namespace tessaly {

namespace {

const QHash<QString, QString>& english()
{
    // Built once on first use and kept for the program's life; a key missing both here and in the
    // reader gives an empty string.
    static const QHash<QString, QString> texts{
        {QStringLiteral("Search"), QStringLiteral("SEARCH")},
        {QStringLiteral("Browse"), QStringLiteral("Browse")},
        {QStringLiteral("Refresh"), QStringLiteral("Refresh")},
        {QStringLiteral("ImportFromDigitalCameraMemoryStick"),
         QStringLiteral("Import From Digital Camera \\ Memory Stick")},
        {QStringLiteral("Devices"), QStringLiteral("Devices")},
        {QStringLiteral("Found"), QStringLiteral("Found")},
        {QStringLiteral("NoDriveFound"), QStringLiteral("No Removable Drive Found")},
        {QStringLiteral("PleasePlugin"), QStringLiteral("Please Plug In Your Camera Or Memory Card")},
        {QStringLiteral("Searching"), QStringLiteral("Searching...")},
        {QStringLiteral("Images"), QStringLiteral("Images")},
        {QStringLiteral("Import"), QStringLiteral("Import")},
        {QStringLiteral("As"), QStringLiteral("As")},
        {QStringLiteral("Front"), QStringLiteral("Front")},
        {QStringLiteral("Back"), QStringLiteral("Back")},
        {QStringLiteral("Inlay"), QStringLiteral("Inlay")},
        {QStringLiteral("ImportFrom"), QStringLiteral("Import From")},
        {QStringLiteral("SelectSearchFolder"), QStringLiteral("Please Select A Location To Search")},
        {QStringLiteral("ImportCompleteMessage"),
         QStringLiteral("Picture Chosen. Would You Like To Import Another Picture?")},
    };
    return texts;
}

} // namespace

ImportTexts::ImportTexts(std::function<bool()> hasLanguage, TextReader read)
    : m_hasLanguage(std::move(hasLanguage))
    , m_read(std::move(read))
{
}

QString ImportTexts::text(const QString& key) const
{
    // Without a reader every text is the English one; an empty reading counts as missing, so a
    // language file cannot blank a caption.
    const QString read = m_read ? m_read(key) : QString();
    return read.isEmpty() ? english().value(key) : read;
}

QString ImportTexts::deviceCount(int drives) const
{
    // With 2 drives and the English table this gives "2 : Devices Found".
    return QString::number(drives) + QStringLiteral(" : ") + text(QStringLiteral("Devices")) +
           QLatin1Char(' ') + text(QStringLiteral("Found"));
}

QString ImportTexts::pictureCount(int pictures) const
{
    return text(QStringLiteral("Found")) + QStringLiteral(" : ") + QString::number(pictures) +
           QLatin1Char(' ') + text(QStringLiteral("Images"));
}

QString ImportTexts::noDriveMessage() const
{
    return text(QStringLiteral("NoDriveFound")) + QLatin1Char('\n') + text(QStringLiteral("PleasePlugin"));
}

QString ImportTexts::importAs(CoverFamily family) const
{
    // Every family other than CD is named DVD; the spaces on both sides let the slot word follow
    // directly.
    const QString cover = family == CoverFamily::CD ? QStringLiteral(" CD ") : QStringLiteral(" DVD ");
    return text(QStringLiteral("Import")) + QLatin1Char(' ') + text(QStringLiteral("As")) + cover;
}

QString ImportTexts::frontCaption(CoverFamily family) const
{
    return importAs(family) + text(QStringLiteral("Front"));
}

QString ImportTexts::backCaption(CoverFamily family) const
{
    // A CD's second slot is its back and any other family's is its inlay: "Import As CD Back",
    // "Import As DVD Inlay".
    return importAs(family) + text(family == CoverFamily::CD ? QStringLiteral("Back") : QStringLiteral("Inlay"));
}

} // namespace tessaly

/*
 * Checks the language file shipped with the program. Its section names must match
 * MainWindowTexts::languages(). Each section must carry every key the program reads and no other,
 * every value must fit in 254 bytes, and the bytes must be Windows-1252 text. Accented texts must
 * read back, and English must give the design captions. initTestCase must run first: it loads the
 * raw bytes into m_bytes and copies the file into a temporary folder. LanguageText reads that copy
 * through folder(), while CDS_CIni reads the shipped path directly.
 */
#include "base/ProgramFolder.h"
#include "base/ShippedData.h"
#include "settings/CDS_CIni.h"
#include "settings/LanguageText.h"
#include "settings/MainWindowTexts.h"
#include "settings/Windows1252.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;

// The language file that ships with the program.
class tst_LanguageDll : public QObject {
    Q_OBJECT

    QByteArray m_bytes;
    // The temporary folder lives as long as the test object, so the copy made in initTestCase
    // lasts through every slot.
    QTemporaryDir m_dir;

    // This is a program folder rooted at the temporary copy, so LanguageText finds the language
    // file there.
    ProgramFolder folder() const { return ProgramFolder(m_dir.path()); }
    // Returns the key names of one section of the shipped file, read through CDS_CIni, and drops
    // the values.
    QStringList keysOf(const QString& section)
    {
        CDS_CIni ini;
        ini.setFilename(ShippedData::path("Language.dll"));
        QStringList keys, values;
        ini.ReadSection(section, keys, values);
        return keys;
    }

private slots:
    void initTestCase()
    {
        QFile file(ShippedData::path("Language.dll"));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        m_bytes = file.readAll();
        // A failed copy ends the run here, before any slot tries to read the copy.
        QVERIFY(QFile::copy(file.fileName(), folder().file("Language.dll")));
    }

    void holdsTheFiveLanguages()
    {
        CDS_CIni ini;
        ini.setFilename(ShippedData::path("Language.dll"));
        QStringList sections;
        QVERIFY(ini.Enum_SectionNames(sections));
        // List comparison is element by element, so the sections must appear in the same order as
        // languages(), not just hold the same names.
        QCOMPARE(sections, MainWindowTexts::languages());
    }

    void everySectionHoldsEveryKey_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString& language : MainWindowTexts::languages())
            QTest::newRow(qPrintable(language)) << language;
    }
    void everySectionHoldsEveryKey()
    {
        QFETCH(QString, language);
        // English's keys seed the wanted list, so every other language must carry each of them
        // too.
        QStringList wanted = keysOf("English");
        // What the main window reads, and what the other windows read.
        MainWindowTexts::compose([&wanted](const QString& key) {
            wanted.append(key);
            return key;
        });
        wanted << QStringList{"Red", "Green", "Blue", "PleaseWait", "MakingAdjustments", "SelectSource", "Acquire",
                              "DoubleClickOnASitetoVisit", "Websites", "SiteRating", "Search", "Browse", "Refresh",
                              "ImportFromDigitalCameraMemoryStick", "Devices", "Found", "NoDriveFound",
                              "PleasePlugin", "Searching", "Images", "Import", "As", "Front", "Back", "Inlay",
                              "ImportCompleteMessage", "SaveTemplate", "PrintPreview", "Calibration", "AllPictures",
                              "ZoomIn", "ZoomOut", "ActualSize", "FitToWindow"};
        wanted << QStringList{"CalTitle", "CalPrinter", "CalHelp", "CalPrintSheet", "CalOffsetAcross", "CalOffsetDown",
                              "CalLineAcross", "CalLineDown", "CalSave", "CalReset", "CalClose", "CalSheetSent",
                              "CalSaved", "CalCleared", "CalNoPrinter"};
        // English's keys overlap the keys compose asks for and the lists below, so repeats are
        // dropped before checking.
        wanted.removeDuplicates();
        const QStringList keys = keysOf(language);
        // A key that appears twice in a section makes the set smaller than the list.
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
        const LanguageText texts(folder(), language);
        // The check runs both ways. Every key something reads must have a non-empty text, and
        // every key in the section must be one that something reads.
        for (const QString& key : wanted)
            QVERIFY2(!texts.text(key).isEmpty(), qPrintable(language + ": " + key));
        for (const QString& key : keys)
            QVERIFY2(wanted.contains(key), qPrintable(language + ": a key nothing reads: " + key));
    }

    void valuesFitTheReadBuffer()
    {
        // Splitting on "\n" leaves a "\r" at the end of CRLF lines, and trimmed() removes it from
        // the value. Comment lines, section headers and lines without "=" are skipped.
        for (const QByteArray& line : m_bytes.split('\n')) {
            const qsizetype equals = line.indexOf('=');
            if (line.startsWith(';') || line.startsWith('[') || equals < 0)
                continue;
            QByteArray value = line.mid(equals + 1).trimmed();
            // Enclosing double quotes don't count toward the length: a quoted "abc" measures 3
            // bytes.
            if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
                value = value.mid(1, value.size() - 2);
            // A value longer than 254 bytes fails the test, and the failure message shows the
            // offending line.
            QVERIFY2(value.size() <= 254, line.constData());
        }
    }

    void isWindows1252Text()
    {
        // Bytes the code page leaves open, and control characters, have no place in texts.
        for (const char c : m_bytes) {
            const auto b = static_cast<unsigned char>(c);
            QVERIFY2(b >= 0x20 || b == '\n' || b == '\r', qPrintable(QString::number(b, 16)));
            QVERIFY2(b != 0x81 && b != 0x8d && b != 0x8f && b != 0x90 && b != 0x9d, qPrintable(QString::number(b, 16)));
        }
        // A file saved as UTF-8 would read back as "Ã©" and the like.
        const QString text = Windows1252::toUnicode(m_bytes);
        // U+00C3 is what a UTF-8 lead byte 0xC3 becomes when read as Windows-1252, which is how
        // the "Ã©" in the comment above arises.
        QVERIFY(!text.contains(QChar(0xc3)));
        // The round trip must give back the exact bytes, so every byte maps to a character that
        // converts back to itself.
        QCOMPARE(Windows1252::fromUnicode(text), m_bytes);
    }

    void accentsReadBack_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        // Each row gives a language, a key and the expected Unicode text. fromUtf8 reads the
        // literals in this source as UTF-8, while the language file itself is Windows-1252.
        QTest::newRow("French") << "French" << "Templates" << QString::fromUtf8("Modèles");
        QTest::newRow("Italian") << "Italian" << "Brightness" << QString::fromUtf8("Luminosità");
        QTest::newRow("Spanish") << "Spanish" << "Editsize" << QString::fromUtf8("Editar tamaño");
        QTest::newRow("German") << "German" << "Editsize" << QString::fromUtf8("Größe bearbeiten");
        // The ellipsis lies outside Latin-1 but is still in Windows-1252, so it checks more than
        // the Latin-1 range.
        QTest::newRow("ellipsis") << "English" << "ExportPdf" << QString::fromUtf8("Export PDF…");
    }
    void accentsReadBack()
    {
        QFETCH(QString, language);
        QFETCH(QString, key);
        QFETCH(QString, text);
        QCOMPARE(LanguageText(folder(), language).text(key), text);
    }

    void englishGivesTheDesignCaptions_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("caption");
        // The captions must match the design exactly, including the trailing space after "Start"
        // in Label1's caption.
        const QList<std::pair<const char*, const char*>> design{
            {"LowQual", "Lower Quality (Faster)"},
            {"NormalQual", "Normal Quality"},
            {"BestQual", "Best Quality (Slower)"},
            {"PrintQual", "Print Quality"},
            {"OtherSet", "Other Settings"},
            {"BlackAndWhitePrint", "Print In Black And White"},
            {"Label3", "Quality:"},
            {"Label1", "Please Select The Type Of Printing You Would Like To Start "},
            {"Label2", "No. Of Copies"},
            {"Label7", "Quick Select"},
            {"Liveupdate", "Live Update (Check For Updates)"},
            {"TSYOpen", "Open Cover"},
            {"SaveTSYCoverB", "Save"},
            {"Editsize2", "Edit Size"},
            {"usedpimenu", "Use DPI"},
            {"FrDigitcam", "From Digital Camera"},
            {"princount", "Show Printed Count"},
            {"CoverSite", "Cover Sites"},
            {"Website", "Visit Website"},
            {"ExportPdf", "Export PDF…"},
        };
        for (const auto& [control, caption] : design)
            QTest::newRow(control) << QString::fromLatin1(control) << QString::fromUtf8(caption);
    }
    void englishGivesTheDesignCaptions()
    {
        QFETCH(QString, control);
        QFETCH(QString, caption);
        // compose with the real English texts builds the full control table, and the control's
        // Caption entry must carry the design text.
        const auto texts = MainWindowTexts::compose(LanguageText(folder(), "English"));
        // The search skips entries of other kinds that carry the same object name.
        const auto found = std::find_if(texts.begin(), texts.end(), [&](const ControlText& t) {
            return t.objectName == control && t.kind == ControlText::Caption;
        });
        QVERIFY(found != texts.end());
        QCOMPARE(found->text, caption);
    }
};

QTEST_GUILESS_MAIN(tst_LanguageDll)
#include "tst_LanguageDll.moc"

/*
 * Checks LanguageText, which takes the Lang value from a program folder's settings file and looks
 * up keys in the matching section of the language file. Each test writes both files into a fresh
 * temporary folder. The table-driven test covers absent, empty and hand-written names and damaged
 * or unusual file contents. The others cover the length limit, an absent settings file, when each
 * file is read, and use as a TextReader.
 */
#include "base/ProgramFolder.h"
#include "settings/LanguageText.h"
#include "settings/TextReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;

namespace {

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class tst_LanguageText : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    ProgramFolder folder() const { return ProgramFolder(m_dir->path()); }
    // Replaces Settings.ini with a SETTINGS section holding just the given line; an empty line
    // leaves no Lang at all.
    void setLang(const QByteArray& line) { writeBytes(m_dir->filePath("Settings.ini"), "[SETTINGS]\n" + line + "\n"); }
    void setLanguageFile(const QByteArray& bytes) { writeBytes(m_dir->filePath("Language.dll"), bytes); }

private slots:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    void readsTheSectionThatLangNames_data()
    {
        QTest::addColumn<QByteArray>("langLine");
        QTest::addColumn<QByteArray>("file"); // null: no Language.dll
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");

        // Only German has Colour, so a key must come from the named section and never from
        // another.
        const QByteArray two = "[English]\nSave=Save\n[German]\nSave=Speichern\nColour=Farbe\n";
        QTest::newRow("German") << QByteArray("Lang=German") << two << "Save" << "German" << "Speichern";
        // Section and key names match regardless of letter case, but language() returns Lang
        // exactly as written.
        QTest::newRow("names ignore case") << QByteArray("Lang=gERMAN") << two << "sAVE" << "gERMAN" << "Speichern";
        QTest::newRow("no Lang") << QByteArray() << two << "Save" << "" << "";
        QTest::newRow("empty Lang") << QByteArray("Lang=") << two << "Save" << "" << "";
        // A null array means no language file is written, while Lang still names a language.
        QTest::newRow("no language file") << QByteArray("Lang=German") << QByteArray() << "Save" << "German" << "";
        QTest::newRow("no section") << QByteArray("Lang=French") << two << "Save" << "French" << "";
        QTest::newRow("key only in another section")
            << QByteArray("Lang=English") << two << "Colour" << "English" << "";
        QTest::newRow("name of our own, with its section")
            << QByteArray("Lang=Klingon") << QByteArray("[Klingon]\nSave=pol\n") << "Save" << "Klingon" << "pol";
        // A line without an equals sign gives no text, and the key after it still reads.
        QTest::newRow("line without equals")
            << QByteArray("Lang=German") << QByteArray("[German]\nSave\nColour=Farbe\n") << "Save" << "German" << "";
        QTest::newRow("line without equals, next key")
            << QByteArray("Lang=German") << QByteArray("[German]\nSave\nColour=Farbe\n") << "Colour" << "German"
            << "Farbe";
        // The bytes are read as Windows-1252: 0xE9 becomes é and 0x85 an ellipsis.
        QTest::newRow("Windows-1252 bytes")
            << QByteArray("Lang=French") << QByteArray("[French]\nBrightness=Luminosit\xe9 \x85\n") << "Brightness"
            << "French" << QString::fromUtf8("Luminosité …");
        // Surrounding quotes are removed and the spaces inside them kept.
        QTest::newRow("quoted spaces kept")
            << QByteArray("Lang=English") << QByteArray("[English]\nWebsites=\" Websites:\"\n") << "Websites"
            << "English" << " Websites:";
        QTest::newRow("CRLF file") << QByteArray("Lang=German") << QByteArray("[German]\r\nSave=Speichern\r\n")
                                   << "Save" << "German" << "Speichern";
        QByteArray binary;
        // 4096 computed bytes in place of a text file yield no text.
        for (int i = 0; i < 4096; ++i)
            binary.append(char((i * 151 + 7) % 256));
        QTest::newRow("not a text file") << QByteArray("Lang=German") << binary << "Save" << "German" << "";
        // Bytes before the first line break do not stop the sections after them from being read.
        QTest::newRow("text after a binary header")
            << QByteArray("Lang=German") << QByteArrayLiteral("\x00\xff\xfe\x01garbage\n[German]\nSave=Speichern\n")
            << "Save" << "German" << "Speichern";
    }
    void readsTheSectionThatLangNames()
    {
        QFETCH(QByteArray, langLine);
        QFETCH(QByteArray, file);
        QFETCH(QString, key);
        QFETCH(QString, language);
        QFETCH(QString, text);
        setLang(langLine);
        // Only a null array skips the file; an empty non-null one would write an empty file.
        if (!file.isNull())
            setLanguageFile(file);
        const LanguageText texts(folder());
        QCOMPARE(texts.language(), language);
        // hasLanguage follows only whether Lang is set, not whether a file or section exists.
        QCOMPARE(texts.hasLanguage(), !language.isEmpty());
        QCOMPARE(texts.text(key), text);
        QCOMPARE(texts(key), text);
    }

    void longTextsAreCut()
    {
        setLang("Lang=German");
        setLanguageFile("[German]\nSave=" + QByteArray(300, 'x') + "\n");
        // A 300-character value comes back cut to its first 254 characters.
        QCOMPARE(LanguageText(folder()).text("Save"), QString(254, QLatin1Char('x')));
    }

    void noSettingsFileMeansNoLanguage()
    {
        setLanguageFile("[English]\nSave=Save\n");
        const LanguageText texts(folder());
        QVERIFY(!texts.hasLanguage());
        QCOMPARE(texts.text("Save"), QString());
        // Asked for by name, the section is read all the same.
        QCOMPARE(LanguageText(folder(), "English").text("Save"), QStringLiteral("Save"));
    }

    void langIsReadOnceTheFileAtEveryText()
    {
        setLang("Lang=German");
        setLanguageFile("[English]\nSave=Save\n[German]\nSave=Speichern\n");
        const LanguageText texts(folder());
        // Lang is taken when the object is built: rewriting it afterwards changes only objects
        // built later.
        setLang("Lang=English");
        QCOMPARE(texts.text("Save"), QStringLiteral("Speichern"));
        QCOMPARE(LanguageText(folder()).text("Save"), QStringLiteral("Save"));

        // The language file, by contrast, is read on every call, so a new value shows at once.
        setLanguageFile("[German]\nSave=Sichern\n");
        QCOMPARE(texts.text("Save"), QStringLiteral("Sichern"));
    }

    void readerPlugsInAsAFunction()
    {
        setLang("Lang=German");
        setLanguageFile("[German]\nRed=Rot\n");
        // LanguageText converts to TextReader and keeps its lookup when called through it.
        const TextReader reader = LanguageText(folder());
        QCOMPARE(reader("Red"), QStringLiteral("Rot"));
    }
};

QTEST_GUILESS_MAIN(tst_LanguageText)
#include "tst_LanguageText.moc"

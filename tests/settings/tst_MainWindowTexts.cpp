/*
 * Checks MainWindowTexts, which builds the list of main-window controls with their caption or tool
 * tip from a reader that maps a key to a text, and which picks the language in use from the
 * settings file. The tests pass readers that return each key unchanged, record the keys asked for,
 * or blank the whole-phrase keys. A composed text therefore shows which keys went into it, the
 * order in which they were read, and how words are joined when phrases are absent. The last tests
 * cover which language is used and stored when Lang is absent, empty, hand-written or cannot be
 * written.
 */
#include "settings/MainWindowTexts.h"
#include "settings/SettingsFile.h"

#include <QDir>
#include <QHash>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;

namespace {

// Every key reads as its own name, so a composed text shows which keys went into it and how.
QString keyName(const QString& key)
{
    return key;
}

QString textOf(const QList<ControlText>& texts, const QString& name, ControlText::Kind kind)
{
    QString found = QStringLiteral("<none>");
    int hits = 0;
    for (const ControlText& t : texts) {
        if (t.objectName == name && t.kind == kind) {
            found = t.text;
            ++hits;
        }
    }
    return hits > 1 ? QStringLiteral("<twice>") : found;
}

} // namespace

// Lets ControlText::Kind be a QTest data column.
Q_DECLARE_METATYPE(ControlText::Kind)

class tst_MainWindowTexts : public QObject {
    Q_OBJECT

private slots:
    void joinsTheKeys_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<ControlText::Kind>("kind");
        QTest::addColumn<QString>("text");
        const auto caption = [](const char* control, const char* text) {
            QTest::newRow(control) << QString::fromLatin1(control) << ControlText::Caption << QString::fromLatin1(text);
        };
        // Tool tip rows get " tip" appended to their name so that Image2, which has both a caption
        // and a tip, gets two distinct rows.
        const auto tip = [](const char* control, const char* text) {
            QTest::newRow((QByteArray(control) + " tip").constData())
                << QString::fromLatin1(control) << ControlText::ToolTip << QString::fromLatin1(text);
        };
        caption("Temps", "Templates");
        caption("Liveupdate", "LiveUpdate");
        caption("TSYSavCoverA", "Save");
        caption("SaveTSYCoverB", "Save");
        caption("TSYOpen", "Open");
        caption("OpenCoverB", "Open");
        // Whole-phrase keys such as LowerQualityFaster are read as a single key whenever the
        // reader gives them a text.
        caption("LowQual", "LowerQualityFaster");
        caption("NormalQual", "NormalQuality");
        caption("BestQual", "BestQualitySlower");
        // The parts are joined by spaces with a backslash between Cover and Label, so the text
        // lists the keys Inspect, Cover and Label.
        tip("inspect1", "Inspect Cover \\ Label");
        tip("inspect2", "Inspect Cover \\ Label");
        tip("CoverType", "ClickHereToSelect");
        tip("Text1", "Numberofcopies");
        tip("print1", "PrintThisOnly");
        tip("print2", "PrintThisOnly");
        tip("PrintBoth", "PrintBoth");
        tip("Settings1", "AdjustCoverLabel");
        tip("settings2", "AdjustCoverLabel");
        caption("Brightness", "Brightness");
        caption("Brightness2", "Brightness");
        caption("Colour", "Colour");
        caption("Colour2", "Colour");
        caption("contrast", "Contrast");
        caption("contrast2", "Contrast");
        caption("Editsize1", "Editsize");
        caption("Editsize2", "Editsize");
        caption("Rotate", "Rotate");
        caption("Rotate2", "Rotate");
        tip("Image1", "LoadCoverLabel");
        tip("Image2", "LoadCoverLabel");
        caption("Label3", "Quality:");
        caption("Label1", "PleaseSelectType");
        caption("Label2", "NoOfCopies");
        caption("Label7", "QuickSelect");
        caption("Modeset", "Mode");
        caption("Settings", "Settings");
        caption("LangSel", "Language");
        caption("PrintQual", "PrintQuality");
        caption("OtherSet", "OtherSettings");
        caption("Filez", "File");
        caption("PrintSet", "PrinterSettings");
        caption("Exitt", "Exit");
        caption("usedpimenu", "UseDPI");
        caption("ImpZ", "Import");
        caption("FrScanner", "FromScanner");
        caption("FrDigitcam", "FromDigitalCamera");
        caption("princount", "ShowPrintedCount");
        caption("AlwaysOnTop", "AlwaysOnTop");
        caption("ShowFileInfo", "ShowFileInfo");
        caption("BoxAroundCover", "BoxAroundCover");
        caption("BlackAndWhitePrint", "PrintInBlackAndWhite");
        caption("About", "About");
        caption("CoverSite", "CoverSites");
        caption("Website", "VisitWebsite");
        tip("CloseProg", "Close");
        tip("miniprog", "Minimize");
        caption("ExportPdf", "ExportPdf");
        caption("Image2", "EmptySlot");
        caption("Aboutmn", "Info");
        caption("SpineGuide", "SpineGuide");
        caption("RotateCW", "RotateCW");
        caption("RotateCCW2", "RotateCCW");
        caption("Normal", "NormalLayout");
        caption("mnutemp_0", "AdditionalTemplates");
        caption("PrintBothEntry", "PrintBoth");
        caption("English", "LanguageEnglish");
        caption("German", "LanguageGerman");
        caption("Tagline", "Tagline");
        // Texts the window makes while it runs, and the catalogue's names.
        caption("QualityCap", "<none>");
        caption("Cover1", "<none>");
        caption("status", "<none>");
    }
    void joinsTheKeys()
    {
        QFETCH(QString, control);
        QFETCH(ControlText::Kind, kind);
        QFETCH(QString, text);
        // compose runs afresh for each row with the reader that returns every key unchanged.
        QCOMPARE(textOf(MainWindowTexts::compose(keyName), control, kind), text);
    }

    void readsEachKeyInTableOrder()
    {
        QStringList read;
        // The reader records each key in the order compose asks for it, repeats included.
        MainWindowTexts::compose([&read](const QString& key) {
            read.append(key);
            return key;
        });
        // removeDuplicates keeps each key's first position, so a key such as Save, asked for by
        // several entries, counts where it is first read.
        read.removeDuplicates();
        static const QStringList table{"Inspect", "Templates", "LiveUpdate", "Save", "Open", "Lower", "Normal", "Best",
                                "Quality", "Slower", "Faster", "Cover", "Label", "Print", "This", "Only", "Both",
                                "ClickHereToSelect", "Numberofcopies", "Adjustments", "Brightness", "Colour",
                                "Contrast", "Editsize", "Rotate", "ClickHere", "To", "Load", "Your",
                                "PleaseSelectType", "NoOfCopies", "QuickSelect", "Mode", "Settings", "Language",
                                "Other", "File", "PrinterSettings", "Exit", "UseDPI", "Import", "FromScanner",
                                "FromDigitalCamera", "ShowPrintedCount", "AlwaysOnTop", "ShowFileInfo",
                                "BoxAroundCover", "BlackAndWhite", "About", "CoverSites", "VisitWebsite", "Close",
                                "Minimize"};
        // Keys of the program's own come between and after them.
        read.removeIf([](const QString& key) { return !table.contains(key); });
        // Equality requires every table key to be read at least once and first read in table
        // order.
        QCOMPARE(read, table);
    }

    // A language file older than the whole phrases joins the words, as the keys were meant.
    void withoutPhrasesJoinsTheWords_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<ControlText::Kind>("kind");
        QTest::addColumn<QString>("text");
        const auto row = [](const char* control, ControlText::Kind kind, const char* text) {
            QTest::newRow(control) << QString::fromLatin1(control) << kind << QString::fromLatin1(text);
        };
        // Lower, Quality and Faster are joined with the last word in parentheses.
        row("LowQual", ControlText::Caption, "Lower Quality (Faster)");
        row("NormalQual", ControlText::Caption, "Normal Quality");
        row("BestQual", ControlText::Caption, "Best Quality (Slower)");
        row("PrintQual", ControlText::Caption, "Print Quality");
        row("OtherSet", ControlText::Caption, "Other Settings");
        // Print comes before the single key BlackAndWhite.
        row("BlackAndWhitePrint", ControlText::Caption, "Print BlackAndWhite");
        row("print1", ControlText::ToolTip, "Print This Cover \\ Label Only");
        row("PrintBoth", ControlText::ToolTip, "Print Both");
        row("Settings1", ControlText::ToolTip, "Cover \\ Label Adjustments");
        row("Image2", ControlText::ToolTip, "ClickHere To Load Your Cover \\ Label");
    }
    void withoutPhrasesJoinsTheWords()
    {
        QFETCH(QString, control);
        QFETCH(ControlText::Kind, kind);
        QFETCH(QString, text);
        const QStringList phrases{"LowerQualityFaster", "NormalQuality", "BestQualitySlower", "PrintQuality",
                                  "OtherSettings",      "PrintInBlackAndWhite", "PrintThisOnly", "PrintBoth",
                                  "AdjustCoverLabel",   "LoadCoverLabel"};
        // Gives an empty text for each phrase key, as a language file lacking those keys would,
        // and every other key unchanged; compose must then build the text from the word keys.
        const auto older = [&phrases](const QString& key) { return phrases.contains(key) ? QString() : key; };
        QCOMPARE(textOf(MainWindowTexts::compose(older), control, kind), text);
    }

    void languageInUse_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("stored");
        // Writes nothing, so the settings path does not exist.
        QTest::newRow("no file") << QByteArray() << "English" << "English";
        QTest::newRow("no Lang") << QByteArray("[SETTINGS]\nPrintQuality=-3\n") << "English" << "English";
        QTest::newRow("empty Lang") << QByteArray("[SETTINGS]\nLang=\n") << "English" << "English";
        QTest::newRow("German") << QByteArray("[SETTINGS]\nLang=German\n") << "German" << "German";
        // A hand-written name is kept in its own letter case and not replaced by English.
        QTest::newRow("edited by hand") << QByteArray("[SETTINGS]\nLang=klingon\n") << "klingon" << "klingon";
    }
    void languageInUse()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, language);
        QFETCH(QString, stored);
        QTemporaryDir dir;
        const QString path = dir.filePath("Settings.ini");
        if (!file.isNull()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(file);
        }
        SettingsFile settings(path);
        QCOMPARE(MainWindowTexts::languageInUse(settings), language);
        // Reading Lang back through the same SettingsFile shows that an absent or empty value was
        // replaced by English there, not only in the result.
        QCOMPARE(settings.read("Lang"), stored);
    }

    void englishEvenWhenItCannotBeStored()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Settings.ini");
        QVERIFY(QDir().mkpath(path)); // a folder where the file belongs: every write fails
        SettingsFile settings(path);
        // English is still returned when storing it fails.
        QCOMPARE(MainWindowTexts::languageInUse(settings), QStringLiteral("English"));
    }
};

QTEST_GUILESS_MAIN(tst_MainWindowTexts)
#include "tst_MainWindowTexts.moc"

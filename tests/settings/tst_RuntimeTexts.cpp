/*
 * Tests RuntimeTexts, which turns a runtime message the program builds in English into the chosen
 * language through a lookup from key to text. The lookup can be the small French table below or a
 * section of the shipped language file. Table rows check that known pieces are replaced while
 * numbers, colons, dots, names and details after them stay as they are. Other tests check three
 * things: with no texts the message stays English, a translated RuntimeError keeps its number, and
 * every piece has a text in each language of the shipped file.
 */
#include "base/ProgramFolder.h"
#include "base/ShippedData.h"
#include "settings/LanguageText.h"
#include "settings/MainWindowTexts.h"
#include "settings/RuntimeTexts.h"

#include <QHash>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;

namespace {

// A few French texts, as a section of the language file would give them.
const QHash<QString, QString> French{
    {"Status", "État"},
    {"Error", "Erreur"},
    {"StatusReady", "Prêt"},
    {"StatusOpening", "Ouverture de"},
    {"CoversPrinted", "Jaquettes imprimées"},
    {"NoDefaultPrinter", "Imprimante par défaut introuvable"},
    {"QualityBest", "Qualité optimale"},
    {"Dpi", "ppp"},
    {"Port", "Anschluss"},
    {"Error53", "Fichier introuvable"},
    {"Error482", "Erreur d'imprimante"},
    {"Error484", "Aucune imprimante par défaut n'est installée."},
};

// Gives an empty string for a key missing from the table, which is how pieces such as "Sending"
// are left in English in the rows below.
QString french(const QString& key)
{
    return French.value(key);
}

} // namespace

class tst_RuntimeTexts : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs an English message with the expected result. An error number followed by its
    // standard English description has that description replaced from the Error<number> key. A
    // description that differs from the standard one stays, and so does one after a number with no
    // key, such as 404.
    void translates_data()
    {
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("translated");
        QTest::newRow("ready, dots kept") << "Status: Ready....." << "État: Prêt.....";
        QTest::newRow("online form, no space") << "Status:Ready..." << "État:Prêt...";
        QTest::newRow("picture error") << "Status: Error! 53 File not found" << "État: Erreur! 53 Fichier introuvable";
        QTest::newRow("print failure") << "Status: 484 There is no default printer installed."
                                       << "État: 484 Aucune imprimante par défaut n'est installée.";
        QTest::newRow("detail after the description")
            << "Status: 482 Printer error: PDF is not installed" << "État: 482 Erreur d'imprimante: PDF is not installed";
        QTest::newRow("description of its own stays")
            << "Status: Error! 53 /tmp/a.jpg is gone" << "État: Erreur! 53 /tmp/a.jpg is gone";
        QTest::newRow("number without a description of its own")
            << "Status:Error! 404 Not Found" << "État:Erreur! 404 Not Found";
        QTest::newRow("name after the phrase") << "Status: Opening DVD Inlay" << "État: Ouverture de DVD Inlay";
        QTest::newRow("counter") << "Covers Printed : 12" << "Jaquettes imprimées : 12";
        QTest::newRow("no printer") << "Default Printer Not Found !!!" << "Imprimante par défaut introuvable !!!";
        QTest::newRow("no printer, no space") << "Default Printer Not Found!!!" << "Imprimante par défaut introuvable!!!";
        QTest::newRow("quality") << "Best Quality" << "Qualité optimale";
        QTest::newRow("resolution") << "300 DPI" << "300 ppp";
        // Only the "Port" word is looked up; the printer name before it and the port value after
        // the colon are kept as they are.
        QTest::newRow("printer") << " PDF (CUPS-PDF) Port:cups-pdf:/" << " PDF (CUPS-PDF) Anschluss:cups-pdf:/";
        QTest::newRow("no text for the piece") << "Status: Sending.." << "État: Sending..";
        QTest::newRow("unknown text") << "Ready or not" << "Ready or not";
        // Unlike the row with a name after "Opening", a bare "Opening" at the end is not replaced
        // even though StatusOpening has a text.
        QTest::newRow("a piece without what follows it") << "Status: Opening" << "État: Opening";
    }
    void translates()
    {
        QFETCH(QString, english);
        QFETCH(QString, translated);
        // The lookup is passed as a function, so the test needs no language file.
        QCOMPARE(RuntimeTexts::translate(english, french), translated);
    }

    void withoutTextsStaysEnglish_data()
    {
        QTest::addColumn<QString>("english");
        QTest::newRow("status") << "Status: Error! 53 File not found";
        QTest::newRow("counter") << "Covers Printed : 3";
    }
    void withoutTextsStaysEnglish()
    {
        QFETCH(QString, english);
        // An empty lookup and a lookup that returns empty strings must both leave every character
        // of the message unchanged.
        QCOMPARE(RuntimeTexts::translate(english, {}), english);
        QCOMPARE(RuntimeTexts::translate(english, [](const QString&) { return QString(); }), english);
    }

    void errorsKeepTheirNumber()
    {
        // RuntimeError::of gives the error its standard description; translated replaces that
        // description with the Error484 text and leaves the number untouched.
        const RuntimeError done = RuntimeTexts::translated(RuntimeError::of(Err::NoDefaultPrinter), french);
        QCOMPARE(done.number, Err::NoDefaultPrinter);
        QCOMPARE(done.description, QString("Aucune imprimante par défaut n'est installée."));
        // A description that is not the standard one for its number is kept, even though the table
        // has an Error53 text.
        const RuntimeError own{Err::FileNotFound, "a.jpg"};
        QCOMPARE(RuntimeTexts::translated(own, french).description, QString("a.jpg"));
    }

    // The shipped file's English section gives each piece as the program makes it, and every
    // other section has a text for it.
    void shippedFileHoldsEveryPiece_data()
    {
        QTest::addColumn<QString>("language");
        // One row for each language that MainWindowTexts lists, English included.
        for (const QString& language : MainWindowTexts::languages())
            QTest::newRow(qPrintable(language)) << language;
    }
    void shippedFileHoldsEveryPiece()
    {
        QFETCH(QString, language);
        QTemporaryDir dir;
        const ProgramFolder folder(dir.path());
        // The shipped language file is copied into a temporary program folder so that LanguageText
        // reads it from there, as it would from an installed program.
        QVERIFY(QFile::copy(ShippedData::path("Language.dll"), folder.file("Language.dll")));
        const LanguageText texts(folder, language);
        for (const RuntimeTexts::Piece& piece : RuntimeTexts::pieces()) {
            const QString text = texts.text(piece.key);
            QVERIFY2(!text.isEmpty(), qPrintable(piece.key));
            // In English the stored text must equal the piece as the program writes it, minus a
            // trailing space, colon and space: "Status: " becomes "Status" and "Covers Printed : "
            // becomes "Covers Printed".
            if (language == QLatin1String("English"))
                QCOMPARE(text, QString(piece.english).remove(QRegularExpression(" ?:? ?$")));
        }
    }
};

QTEST_GUILESS_MAIN(tst_RuntimeTexts)
#include "tst_RuntimeTexts.moc"

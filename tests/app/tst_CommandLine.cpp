/*
 * Checks CommandLine::parse on argument lists that start with the program name. Accepted lists
 * must fill the fields and the derived flags headless(), looksUp() and writes() as each row
 * expects. Refused lists must give no result and set an error text, and for lookups that text must
 * contain a given phrase naming the option at fault. No test opens a window or runs a job; only
 * the parser's answer is compared.
 */
#include "app/CommandLine.h"

#include <QtTest>

using namespace tessaly;

class tst_CommandLine : public QObject {
    Q_OBJECT
private slots:
    // When an option is absent: the cover is empty, `only` is 0, copies is the text "1", and the
    // run opens a window rather than a batch job.
    void accepted_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("cover");
        QTest::addColumn<int>("only");
        QTest::addColumn<QString>("copies");
        QTest::addColumn<bool>("headless");
        QTest::addColumn<bool>("separate");
        QTest::addColumn<QStringList>("pictures");
        QTest::newRow("window") << QStringList{} << "" << 0 << "1" << false << false << QStringList{};
        QTest::newRow("window with home") << QStringList{"--home", "/tmp/x"} << "" << 0 << "1" << false << false
                                          << QStringList{};
        // Positional arguments become pictures in order, with spaces inside a name kept, as in "b
        // b.png".
        QTest::newRow("window with two pictures") << QStringList{"--home", "/tmp/x", "a.jpg", "b b.png"} << "" << 0
                                                  << "1" << false << false << QStringList{"a.jpg", "b b.png"};
        // "--" ends the options, so "--slot1.jpg" after it is taken as a picture and not as an
        // option.
        QTest::newRow("picture named like an option") << QStringList{"--", "--slot1.jpg"} << "" << 0 << "1" << false
                                                      << false << QStringList{"--slot1.jpg"};
        // A cover type with an output such as --pdf or --print makes the run headless.
        QTest::newRow("pdf") << QStringList{"--cover", "VHS Standard Size", "--pdf", "a.pdf"} << "VHS Standard Size"
                             << 0 << "1" << true << false << QStringList{};
        QTest::newRow("pdf page per slot") << QStringList{"--separate", "--cover", "DVD Blue {0051}", "--pdf", "a.pdf"}
                                           << "DVD Blue {0051}" << 0 << "1" << true << true << QStringList{};
        // The "--cover=value" form gives the same cover as the two-argument form. --only picks
        // slot 2 here; slot 3 is refused further down.
        QTest::newRow("print one slot") << QStringList{"--cover=DVD Blue {0051}", "--only", "2", "--copies", "3",
                                                       "--print"}
                                        << "DVD Blue {0051}" << 2 << "3" << true << false << QStringList{};
    }
    void accepted()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, cover);
        QFETCH(int, only);
        QFETCH(QString, copies);
        QFETCH(bool, headless);
        QFETCH(bool, separate);
        QFETCH(QStringList, pictures);
        QString error;
        // The first element is the program name, placed before the row's arguments as it would be
        // in a real argument list.
        const auto c = CommandLine::parse(QStringList{"tessaly"} + args, &error);
        // If parsing refuses the list, the parser's error text is shown as the failure message.
        QVERIFY2(c, qPrintable(error));
        QCOMPARE(c->cover, cover);
        QCOMPARE(c->only, only);
        QCOMPARE(c->copies, copies);
        QCOMPARE(c->headless(), headless);
        QCOMPARE(c->separate, separate);
        QCOMPARE(c->pictures, pictures);
    }

    // A cover file is printed, exported or saved again with --cover-file; named alone, it opens in
    // the window.
    void coverFiles_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("coverFile");
        QTest::addColumn<QString>("saveCover");
        QTest::addColumn<QString>("startCover");
        QTest::addColumn<bool>("headless");
        // --cover-file with an output is a headless job. A positional cover file, even in capitals
        // as "Holiday.TESSALY", becomes the start cover for the window.
        QTest::newRow("export a saved cover") << QStringList{"--cover-file", "a.tessaly", "--pdf", "a.pdf"} << "a.tessaly"
                                              << "" << "" << true;
        QTest::newRow("print one slot of it") << QStringList{"--cover-file", "a.tessaly", "--only", "2", "--print"}
                                              << "a.tessaly" << "" << "" << true;
        QTest::newRow("save alone") << QStringList{"--cover", "VHS Standard Size", "--save-cover", "b.tessaly"} << ""
                                    << "b.tessaly" << "" << true;
        // --slot1 takes its picture as an option value, so the positional picture list stays
        // empty, as checked below.
        QTest::newRow("save again with a new picture")
            << QStringList{"--cover-file", "a.tessaly", "--slot1", "x.jpg", "--save-cover", "b.tessaly"} << "a.tessaly"
            << "b.tessaly" << "" << true;
        QTest::newRow("opened in the window") << QStringList{"--home", "/tmp/x", "Holiday.TESSALY"} << "" << ""
                                              << "Holiday.TESSALY" << false;
    }
    void coverFiles()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, coverFile);
        QFETCH(QString, saveCover);
        QFETCH(QString, startCover);
        QFETCH(bool, headless);
        QString error;
        const auto c = CommandLine::parse(QStringList{"tessaly"} + args, &error);
        QVERIFY2(c, qPrintable(error));
        QCOMPARE(c->coverFile, coverFile);
        QCOMPARE(c->saveCover, saveCover);
        QCOMPARE(c->startCover, startCover);
        QCOMPARE(c->headless(), headless);
        // Neither a positional cover file nor an option picture may end up among the positional
        // pictures.
        QVERIFY(c->pictures.isEmpty());
    }

    // A lookup never opens a window: alone it only says which release it would take.
    void lookups_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("writes");
        // Search words are trimmed and inner runs of spaces shrink to one: "  Harbour Lights -
        // The Long Way Round " becomes "Harbour Lights - The Long Way Round". An MBID is
        // lowercased. writes() is true only when an export or a saved cover comes with the lookup.
        QTest::newRow("search alone") << QStringList{"--lookup", "  Harbour Lights -  The Long Way Round "}
                                      << "Harbour Lights - The Long Way Round" << "" << false;
        QTest::newRow("MBID alone, in capitals") << QStringList{"--home", "/tmp/x", "--lookup-id",
                                                                "5B11F4CE-A62D-471E-81FC-A69A8278C7DA"}
                                                 << "" << "5b11f4ce-a62d-471e-81fc-a69a8278c7da" << false;
        QTest::newRow("with an export") << QStringList{"--cover", "VHS Standard Size", "--lookup", "Film", "--pdf", "a.pdf"}
                                        << "Film" << "" << true;
        QTest::newRow("with a saved cover") << QStringList{"--cover-file", "a.tessaly", "--lookup-id",
                                                           "5b11f4ce-a62d-471e-81fc-a69a8278c7da", "--save-cover", "b.tessaly"}
                                            << "" << "5b11f4ce-a62d-471e-81fc-a69a8278c7da" << true;
    }
    void lookups()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, words);
        QFETCH(QString, id);
        QFETCH(bool, writes);
        QString error;
        const auto c = CommandLine::parse(QStringList{"tessaly"} + args, &error);
        QVERIFY2(c, qPrintable(error));
        QCOMPARE(c->lookup, words);
        QCOMPARE(c->lookupId, id);
        QVERIFY(c->looksUp());
        // Every lookup is headless, whether or not it writes anything.
        QVERIFY(c->headless());
        QCOMPARE(c->writes(), writes);
    }

    // Refused before anything is asked of the music database, with a message naming the option.
    void lookupsRefused_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        // The ID here has 35 characters, one short of the 36 in a full MBID.
        QTest::newRow("MBID one digit short") << QStringList{"--lookup-id", "5b11f4ce-a62d-471e-81fc-a69a8278c7d"}
                                              << "--lookup-id takes a release's MBID";
        // A whole web address is refused, and the error quotes the given value after "not: ".
        QTest::newRow("MBID of a web address")
            << QStringList{"--lookup-id", "https://musicbrainz.org/release/5b11f4ce-a62d-471e-81fc-a69a8278c7da"}
            << "not: https://musicbrainz.org/release/";
        QTest::newRow("MBID empty") << QStringList{"--lookup-id", ""} << "--lookup-id takes a release's MBID";
        QTest::newRow("no words") << QStringList{"--lookup", "  "} << "--lookup takes the words to search for";
        QTest::newRow("both") << QStringList{"--lookup", "Film", "--lookup-id", "5b11f4ce-a62d-471e-81fc-a69a8278c7da"}
                              << "Choose either --lookup or --lookup-id";
        // A lookup beside a cover needs an output, and an output needs a cover, just as any other
        // batch job does.
        QTest::newRow("a cover without output") << QStringList{"--lookup", "Film", "--cover", "VHS Standard Size"}
                                                << "A batch job needs --print or --pdf";
        QTest::newRow("a picture beside it") << QStringList{"--lookup", "Film", "cover.jpg"} << "Unexpected argument: cover.jpg";
        QTest::newRow("output without a cover") << QStringList{"--lookup", "Film", "--pdf", "a.pdf"}
                                                << "A batch job needs --cover or --cover-file";
    }
    void lookupsRefused()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        QString error;
        QVERIFY(!CommandLine::parse(QStringList{"tessaly"} + args, &error));
        // Only the named phrase has to appear, so the rest of the message may change freely.
        QVERIFY2(error.contains(message), qPrintable(error));
    }

    // Rows cover: two outputs at once; a cover or an output missing; slot 3; an unknown option;
    // pictures beside a batch job; --separate outside a PDF of both slots; an option missing its
    // value; and --template or --cover-file without what they need or beside a cover type, a
    // template or a picture.
    void refused_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("both outputs") << QStringList{"--cover", "VHS Standard Size", "--print", "--pdf", "a.pdf"};
        QTest::newRow("no cover") << QStringList{"--print"};
        QTest::newRow("job without output") << QStringList{"--cover", "VHS Standard Size"};
        QTest::newRow("slot 3") << QStringList{"--cover", "VHS Standard Size", "--only", "3", "--print"};
        QTest::newRow("unknown option") << QStringList{"--colour"};
        QTest::newRow("picture beside a batch job") << QStringList{"--cover", "VHS Standard Size", "--pdf", "a.pdf", "cover.jpg"};
        QTest::newRow("separate without pdf") << QStringList{"--cover", "VHS Standard Size", "--separate", "--print"};
        QTest::newRow("separate for the window") << QStringList{"--separate"};
        QTest::newRow("separate with one slot")
            << QStringList{"--cover", "VHS Standard Size", "--only", "1", "--separate", "--pdf", "a.pdf"};
        // "--cover" is the last argument here, so it has no value to take.
        QTest::newRow("missing value") << QStringList{"--print", "--cover"};
        QTest::newRow("template without output") << QStringList{"--template", "a.tsy"};
        QTest::newRow("template without cover") << QStringList{"--template", "a.tsy", "--pdf", "a.pdf"};
        QTest::newRow("cover file for the window") << QStringList{"--cover-file", "a.tessaly"};
        QTest::newRow("cover file and cover type")
            << QStringList{"--cover-file", "a.tessaly", "--cover", "VHS Standard Size", "--pdf", "a.pdf"};
        QTest::newRow("cover file and template") << QStringList{"--cover-file", "a.tessaly", "--template", "a.tsy", "--print"};
        QTest::newRow("saved cover without a cover") << QStringList{"--save-cover", "b.tessaly"};
        QTest::newRow("cover file beside a picture") << QStringList{"a.tessaly", "b.jpg"};
    }
    // Only checks that some error text is set, not what it says.
    void refused()
    {
        QFETCH(QStringList, args);
        QString error;
        QVERIFY(!CommandLine::parse(QStringList{"tessaly"} + args, &error));
        QVERIFY(!error.isEmpty());
    }
};

// The parser needs no widgets, so the test runs without creating a GUI application.
QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_CommandLine.moc"

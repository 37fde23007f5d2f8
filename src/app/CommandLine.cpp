/*
 * Turns the argument list into a CommandLine. Options registers every option with a
 * QCommandLineParser, and parse copies the values into the struct, then rejects combinations that
 * make no sense by writing a message into *error and returning nullopt. The checks run in a fixed
 * order, so the first rule that fails decides the message, and help, cover listing and version
 * skip most of them. Positional arguments become window pictures or a single cover file to open.
 * usage returns the long help text, which is written by hand and not built from the registered
 * options.
 */
#include "app/CommandLine.h"

#include "coverfile/CoverFile.h"
#include "online/ReleaseLookup.h"

#include <QCommandLineParser>

#include <algorithm>

namespace tessaly {

namespace {

// Options given a third string take a value and are read with value(), which gives an empty string
// when the option is absent. The others are flags read with isSet.
struct Options {
    QCommandLineOption home{QStringLiteral("home"), QStringLiteral("Program folder."), QStringLiteral("DIR")};
    QCommandLineOption cover{QStringLiteral("cover"), QStringLiteral("Cover type, as listed in the catalogue."),
                             QStringLiteral("TYPE")};
    QCommandLineOption templateFile{QStringLiteral("template"),
                                    QStringLiteral("Template file laid over the cover type."), QStringLiteral("FILE")};
    QCommandLineOption slot1{QStringLiteral("slot1"), QStringLiteral("Picture for slot 1."), QStringLiteral("FILE")};
    QCommandLineOption slot2{QStringLiteral("slot2"), QStringLiteral("Picture for slot 2."), QStringLiteral("FILE")};
    QCommandLineOption only{QStringLiteral("only"), QStringLiteral("Print only slot 1 or 2."), QStringLiteral("1|2")};
    QCommandLineOption copies{QStringLiteral("copies"), QStringLiteral("Number of copies."), QStringLiteral("N")};
    QCommandLineOption print{QStringLiteral("print"), QStringLiteral("Print through the default printer.")};
    QCommandLineOption pdf{QStringLiteral("pdf"), QStringLiteral("Export the page to a PDF file."),
                           QStringLiteral("OUT.pdf")};
    QCommandLineOption separate{QStringLiteral("separate"), QStringLiteral("Export one page per slot.")};
    QCommandLineOption oneSheet{QStringLiteral("one-sheet"),
                                QStringLiteral("Export both slots on one sheet, even where they overlap.")};
    QCommandLineOption title{QStringLiteral("title"), QStringLiteral("Title at the top of the front face."),
                             QStringLiteral("TEXT")};
    QCommandLineOption spine{QStringLiteral("spine"), QStringLiteral("Text along every spine."), QStringLiteral("TEXT")};
    QCommandLineOption tracks{QStringLiteral("tracks"),
                              QStringLiteral("Track list for the back face: a text file (one track a line, title<TAB>m:ss), a CUE sheet, an M3U playlist or a folder of audio files."),
                              QStringLiteral("FILE")};
    QCommandLineOption coverFile{QStringLiteral("cover-file"), QStringLiteral("Cover file to print, export or save."),
                                 QStringLiteral("FILE")};
    QCommandLineOption saveCover{QStringLiteral("save-cover"), QStringLiteral("Save the cover to a cover file."),
                                 QStringLiteral("FILE")};
    QCommandLineOption lookup{QStringLiteral("lookup"),
                              QStringLiteral("Take pictures, tracks and texts from the best release the music database finds."),
                              QStringLiteral("ARTIST - TITLE")};
    QCommandLineOption lookupId{QStringLiteral("lookup-id"),
                                QStringLiteral("Take pictures, tracks and texts from this release of the music database."),
                                QStringLiteral("MBID")};
    // Answers to both -h and --help.
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help.")};
    QCommandLineOption listCovers{QStringLiteral("list-covers"), QStringLiteral("List the cover types.")};
    QCommandLineOption version{QStringLiteral("version"), QStringLiteral("Show the version.")};

    // Only options registered here are known, so the parser's parse() fails on any other option as
    // unknown.
    void addTo(QCommandLineParser& parser)
    {
        parser.addOptions({home, cover, templateFile, slot1, slot2, only, copies, print, pdf, separate, oneSheet, title,
                           spine, tracks, coverFile, saveCover, lookup, lookupId, help, listCovers, version});
    }
};

} // namespace

// error must point to a string. It is written only when nullopt is returned.
std::optional<CommandLine> CommandLine::parse(const QStringList& arguments, QString* error)
{
    QCommandLineParser parser;
    Options o;
    o.addTo(parser);
    // Fails on unknown options or a value option given without its value, with the parser's own
    // message.
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return std::nullopt;
    }
    CommandLine c;
    c.help = parser.isSet(o.help);
    c.listCovers = parser.isSet(o.listCovers);
    c.version = parser.isSet(o.version);
    c.home = parser.value(o.home);
    c.cover = parser.value(o.cover);
    c.templateFile = parser.value(o.templateFile);
    c.slot1 = parser.value(o.slot1);
    c.slot2 = parser.value(o.slot2);
    c.print = parser.isSet(o.print);
    c.pdf = parser.value(o.pdf);
    c.separate = parser.isSet(o.separate);
    c.oneSheet = parser.isSet(o.oneSheet);
    c.title = parser.value(o.title);
    c.spine = parser.value(o.spine);
    c.tracks = parser.value(o.tracks);
    c.coverFile = parser.value(o.coverFile);
    c.saveCover = parser.value(o.saveCover);
    // Collapses runs of whitespace and trims the ends, so "  Foo   -  Bar " becomes "Foo - Bar".
    c.lookup = parser.value(o.lookup).simplified();
    // Normalised before the isReleaseId check below, so an upper-case or space-padded MBID is
    // still accepted.
    c.lookupId = parser.value(o.lookupId).trimmed().toLower();
    // Without the option, copies keeps the struct's default "1". The text is not checked here,
    // only stored.
    if (parser.isSet(o.copies))
        c.copies = parser.value(o.copies);
    // Checked before the help short-circuit, so "--help --only 3" still fails, with "--only takes
    // 1 or 2, not: 3".
    if (parser.isSet(o.only)) {
        const QString only = parser.value(o.only);
        if (only != QLatin1String("1") && only != QLatin1String("2")) {
            *error = QStringLiteral("--only takes 1 or 2, not: ") + only;
            return std::nullopt;
        }
        c.only = only.toInt();
    }
    // Help, listing and version need no job, so "--help --print --pdf x" passes without the
    // conflict checks below.
    if (c.help || c.listCovers || c.version)
        return c;
    // A job goes to the printer or to a PDF, never both.
    if (c.print && !c.pdf.isEmpty()) {
        *error = QStringLiteral("Choose either --print or --pdf");
        return std::nullopt;
    }
    if (parser.isSet(o.lookup) && parser.isSet(o.lookupId)) {
        *error = QStringLiteral("Choose either --lookup or --lookup-id");
        return std::nullopt;
    }
    // Whitespace alone counts as empty after simplified(), so --lookup "   " fails here.
    if (parser.isSet(o.lookup) && c.lookup.isEmpty()) {
        *error = QStringLiteral("--lookup takes the words to search for, e.g. \"ARTIST - TITLE\"");
        return std::nullopt;
    }
    if (parser.isSet(o.lookupId) && !ReleaseLookup::isReleaseId(c.lookupId)) {
        *error = QStringLiteral("--lookup-id takes a release's MBID (36 characters, hexadecimal digits in groups of "
                                "8-4-4-4-12), not: ") +
                 parser.value(o.lookupId);
        return std::nullopt;
    }
    // Uses isSet for the text options, so --title "" still counts as a job option although its
    // value is empty.
    const bool jobOptions = !c.cover.isEmpty() || !c.templateFile.isEmpty() || !c.slot1.isEmpty() || !c.slot2.isEmpty() ||
                            parser.isSet(o.only) || parser.isSet(o.copies) || parser.isSet(o.title) ||
                            parser.isSet(o.spine) || parser.isSet(o.tracks) || !c.coverFile.isEmpty();
    // For example, "--cover X --title T" with no output option fails here. --save-cover alone
    // satisfies writes().
    if (jobOptions && !c.writes()) {
        *error = QStringLiteral("A batch job needs --print or --pdf (or --save-cover)");
        return std::nullopt;
    }
    // A cover file already holds type and layout, so a second source for them is refused.
    if (!c.coverFile.isEmpty() && (!c.cover.isEmpty() || !c.templateFile.isEmpty())) {
        *error = QStringLiteral("--cover-file: the file holds the cover type and layout; leave out --cover and --template");
        return std::nullopt;
    }
    // Any writing job, including --save-cover alone, needs a layout from one of the two sources.
    if (c.writes() && c.cover.isEmpty() && c.coverFile.isEmpty()) {
        *error = QStringLiteral("A batch job needs --cover or --cover-file");
        return std::nullopt;
    }
    // For example, "--pdf out.pdf --only 1 --separate" fails, because separate pages need both
    // slots in a PDF.
    if (c.separate && (c.pdf.isEmpty() || c.only != 0)) {
        *error = QStringLiteral("--separate goes with --pdf and both slots");
        return std::nullopt;
    }
    // One sheet and separate pages exclude each other. Otherwise the same rule as --separate
    // applies.
    if (c.oneSheet && (c.pdf.isEmpty() || c.only != 0 || c.separate)) {
        *error = QStringLiteral("--one-sheet goes with --pdf and both slots, without --separate");
        return std::nullopt;
    }
    // Headless runs open no window, so file names after the options have no slot to go to.
    if (c.headless() && !parser.positionalArguments().isEmpty()) {
        *error = QStringLiteral("Unexpected argument: ") + parser.positionalArguments().constFirst();
        return std::nullopt;
    }
    // At this point the names are for the window: the first for slot 1, the second for slot 2.
    c.pictures = parser.positionalArguments();
    // A cover file opens alone: it holds both slots.
    if (std::any_of(c.pictures.begin(), c.pictures.end(), CoverFile::isCoverFileName)) {
        // A picture together with a cover file is refused with all the names listed. A lone cover
        // file moves to startCover, which leaves pictures empty.
        if (c.pictures.size() != 1) {
            *error = QStringLiteral("A cover file opens alone, without pictures: ") + c.pictures.join(QLatin1Char(' '));
            return std::nullopt;
        }
        c.startCover = c.pictures.takeFirst();
    }
    return c;
}

// The text is fixed and separate from the descriptions in Options, so the two must be kept in step
// by hand.
QString CommandLine::usage()
{
    return QStringLiteral(
        "Usage:\n"
        "  tessaly [--home DIR] [FILE1 [FILE2] | COVER.tessaly]\n"
        "      Starts the program. DIR is the program folder (default: $TESSALY_HOME,\n"
        "      else $XDG_DATA_HOME/Tessaly). FILE1 opens in slot 1, FILE2 in slot 2; a file\n"
        "      that does not open is named in the status line. A cover file opens whole.\n"
        "  tessaly [--home DIR] --cover \"<catalogue entry text>\" [--template FILE]\n"
        "          [--slot1 FILE] [--slot2 FILE] [--only 1|2] [--copies N]\n"
        "          [--title TEXT] [--spine TEXT] [--tracks FILE]\n"
        "          (--print | --pdf OUT.pdf [--separate | --one-sheet])\n"
        "      Prints or exports one cover page without a window. A template file lays out the\n"
        "      slots over the cover type as the Templates menu does; a bare file name is looked\n"
        "      up in the Templates folder of the program folder. Quality and colour come from\n"
        "      Settings.ini in the program folder. --print sends the page to the default printer\n"
        "      and counts the covers printed; --pdf writes the page to a PDF file: both slots on\n"
        "      one sheet, or a page per slot where slot 2 lies over slot 1. --separate always\n"
        "      writes a page per slot, --one-sheet always one sheet (the paper sleeve stays one\n"
        "      page, a cover with one slot prints slot 1).\n"
        "      --title puts TEXT at the top of the front face, --spine along every spine\n"
        "      (top to bottom; SpineText=Up in Settings.ini turns it bottom to top), --tracks\n"
        "      the tracks of FILE (UTF-8, one a line, optionally title<TAB>m:ss) on the back.\n"
        "      Exit status 0 on success; on failure the status text goes to standard error.\n"
        "  tessaly [--home DIR] --cover-file COVER.tessaly [--slot1 FILE] [--slot2 FILE]\n"
        "          [--only 1|2] [--copies N] [--title TEXT] [--spine TEXT] [--tracks FILE]\n"
        "          (--print | --pdf OUT.pdf [--separate | --one-sheet] | --save-cover NEW.tessaly)\n"
        "      Prints or exports a saved cover: cover type, layout, pictures and texts come\n"
        "      from the file. --slot1 and --slot2 replace that slot's picture; --title,\n"
        "      --spine and --tracks add their text to those the file holds.\n"
        "  --save-cover NEW.tessaly, with any job above (--cover or --cover-file), also\n"
        "      writes the cover it describes to a cover file; alone it only writes the file.\n"
        "  --lookup \"ARTIST - TITLE\" | --lookup-id MBID, with any job above, takes a release\n"
        "      of the music database: the best-scoring one a search finds, or the one of that\n"
        "      MBID. Its front picture goes into slot 1, its back picture into slot 2, its\n"
        "      tracks onto the back face, its title and artist onto the front and the spines;\n"
        "      --slot1, --slot2, --title, --spine and --tracks take the place of that part.\n"
        "      The release taken is printed on standard output as three lines:\n"
        "        Title: <title>\n"
        "        Artist: <artist>\n"
        "        MBID: <MBID>\n"
        "      A release without cover art fills no slot, which a note on standard error says.\n"
        "      Nothing found or a failed request ends the job with status 1 before anything is\n"
        "      written. Settings.ini may name other servers and a time-out: MusicBrainzServer\n"
        "      (https://musicbrainz.org), CoverArtServer (https://coverartarchive.org) and\n"
        "      LookupTimeout (30 seconds). Answers are kept a day in the folder MusicCache of\n"
        "      the program folder.\n"
        "  tessaly [--home DIR] (--lookup \"ARTIST - TITLE\" | --lookup-id MBID)\n"
        "      Only prints the release a job would take, as above.\n"
        "  tessaly --list-covers\n"
        "      Lists the cover types that --cover takes.\n"
        "  tessaly --version\n"
        "  tessaly --help\n");
}

} // namespace tessaly

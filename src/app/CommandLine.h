#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tessaly {

// What the program was asked to do from its command line.
struct CommandLine {
    QString home;      // --home, empty for the default program folder
    QString cover;     // --cover, a catalogue entry text
    QString templateFile; // --template, a template file laid over the cover type
    QString slot1;     // --slot1 picture file
    QString slot2;     // --slot2 picture file
    int only = 0;      // --only 1|2, 0 for both slots
    QString copies = QStringLiteral("1");
    bool print = false;
    QString pdf;       // --pdf output file
    bool separate = false; // --separate: one PDF page per slot
    bool oneSheet = false; // --one-sheet: both slots on one PDF page, overlapping or not
    QString title;  // --title: text at the top of the front face
    QString spine;  // --spine: text along every spine
    QString tracks; // --tracks: a track file for the back face
    QString coverFile; // --cover-file: a saved cover to print, export or save again
    QString saveCover; // --save-cover: the cover file to write
    QString lookup;    // --lookup: words to search the music database for, "ARTIST - TITLE"
    QString lookupId;  // --lookup-id: a release's MBID, in lower case
    QString startCover; // a cover file named alone after the options, opened in the window
    QStringList pictures;  // files named after the options, for slot 1 and slot 2 of the window
    bool help = false;
    bool listCovers = false; // --list-covers
    bool version = false;    // --version

    // A batch job prints, exports or saves a cover file; a lookup without any of them only says
    // which release it would take. Neither opens a window.
    bool writes() const { return print || !pdf.isEmpty() || !saveCover.isEmpty(); }
    bool looksUp() const { return !lookup.isEmpty() || !lookupId.isEmpty(); }
    bool headless() const { return writes() || looksUp(); }

    // Parses the arguments (program name first); nullopt with a message when they make no sense.
    static std::optional<CommandLine> parse(const QStringList& arguments, QString* error);
    static QString usage();
};

} // namespace tessaly

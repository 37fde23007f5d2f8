/*
 * Tests TrackImport::read on CUE sheets, M3U playlists, plain text lists and folders of audio
 * files. The lines helper flattens each resulting TrackList into "title|duration" strings for
 * comparison. Fixture WAVs are silent audio of a known length in seconds, made by test::silentWav.
 * writeTaggedWav then adds ID3v2 title, artist, track and disc through TagLib, so the durations
 * and ordering in each row can be traced. Refusals are checked through RuntimeError descriptions,
 * and the last pair of slots covers TrackList::duration's rounding and layout.
 */
#include "SilentWav.h"
#include "base/RuntimeError.h"
#include "lookup/AudioFolder.h"
#include "lookup/CueSheet.h"
#include "lookup/Playlist.h"
#include "lookup/TrackImport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <taglib/id3v2tag.h>
#include <taglib/tpropertymap.h>
#include <taglib/wavfile.h>

using namespace tessaly;

namespace {

// QVERIFY inside this void helper only returns from the helper, so a failed open is logged but the
// calling slot carries on.
void writeWav(const QString& path, double seconds)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(test::silentWav(seconds));
}

// Values written into one tagged WAV by writeTaggedWav; taggedFolders derives the title from the
// file name and takes the other fields from its data row.
struct Tags {
    QString title;
    QString artist;
    int track = 0;
    QString disc; // as written: "2" or "2/2"
};

// The silent audio is written first, and TagLib then reopens that file so the tag is added to
// existing audio; nothing reaches disk until save succeeds.
void writeTaggedWav(const QString& path, double seconds, const Tags& tags)
{
    writeWav(path, seconds);
    TagLib::RIFF::WAV::File file(QFile::encodeName(path).constData());
    TagLib::ID3v2::Tag* tag = file.ID3v2Tag();
    // toStdString produces UTF-8, which is why the TagLib strings are built with String::UTF8;
    // otherwise non-ASCII titles would be misread.
    tag->setTitle(TagLib::String(tags.title.toStdString(), TagLib::String::UTF8));
    tag->setArtist(TagLib::String(tags.artist.toStdString(), TagLib::String::UTF8));
    tag->setTrack(unsigned(tags.track));
    // TagLib's Tag interface has no disc field, so the disc goes in through the property map under
    // DISCNUMBER; an empty disc leaves that property unset.
    if (!tags.disc.isEmpty()) {
        TagLib::PropertyMap properties = tag->properties();
        properties.replace("DISCNUMBER", TagLib::String(tags.disc.toStdString()));
        tag->setProperties(properties);
    }
    QVERIFY(file.save());
}

// A track with no known duration gives nothing after the bar, as in "B|", so rows can assert that
// a duration is missing.
QStringList lines(const TrackList& list)
{
    QStringList out;
    for (const TrackList::Track& t : list.tracks())
        out << t.title + QLatin1Char('|') + t.duration;
    return out;
}

} // namespace

// Track lists from the files a user has at hand: CUE sheets, playlists and folders of tagged audio.
class tst_TrackImport : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // QVERIFY cannot be used in a function that returns a QString, so a failed write calls qFatal
    // and stops the whole run. mkpath first creates any subfolders named in name.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
        file.write(bytes);
        return path;
    }

private slots:
    void cueSheets_data()
    {
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<QStringList>("expected");
        // CUE times are minutes:seconds:frames with 75 frames a second. Track 2 starts at 4 s +
        // 40/75 s ≈ 4.53 s, so track 1 lasts 4.53 s, shown as 0:05. Track 2 runs to the end of the
        // 12 s file, 7.47 s, shown as 0:07.
        QTest::newRow("one file, the last track to its end")
            << QByteArray("PERFORMER \"Band\"\nTITLE \"Album\"\nFILE \"disc.wav\" WAVE\n"
                          "  TRACK 01 AUDIO\n    TITLE \"Opening\"\n    PERFORMER \"Band\"\n    INDEX 00 00:00:00\n    INDEX 01 00:00:00\n"
                          "  TRACK 02 AUDIO\n    TITLE \"Second Song\"\n    INDEX 01 00:04:40\n")
            << QStringList{"Opening|0:05", "Second Song|0:07"};
        // The data track is dropped and does not end track 2: Two runs from 3 s to the file's end
        // at 12 s, giving 0:09. Its own performer differs from the sheet's, so it is put before
        // the title.
        QTest::newRow("a guest performer, a data track, CRLF")
            << QByteArray("PERFORMER \"Band\"\r\nFILE \"disc.wav\" WAVE\r\nTRACK 01 AUDIO\r\nTITLE \"One\"\r\nINDEX 01 00:00:00\r\n"
                          "TRACK 02 AUDIO\r\nTITLE \"Two\"\r\nPERFORMER \"Guest\"\r\nINDEX 01 00:03:00\r\n"
                          "TRACK 03 MODE1/2352\r\nTITLE \"Data\"\r\nINDEX 01 00:10:00\r\n")
            << QStringList{"One|0:03", "Guest – Two|0:09"};
        // Each FILE starts its own timeline, so A lasts all of the 2 s 01.wav. gone.flac does not
        // exist, which leaves B without a duration rather than refusing the sheet.
        QTest::newRow("a file a track, and one that is missing")
            << QByteArray("FILE \"01.wav\" WAVE\nTRACK 01 AUDIO\nTITLE \"A\"\nINDEX 01 00:00:00\n"
                          "FILE \"gone.flac\" WAVE\nTRACK 02 AUDIO\nTITLE \"B\"\nINDEX 01 00:00:00\n")
            << QStringList{"A|0:02", "B|"};
        // Tracks without TITLE are named "Track N". The start at 00:06:00 splits the 12 s file
        // into 6 s and 6 s.
        QTest::newRow("untitled tracks, unquoted file name")
            << QByteArray("FILE disc.wav WAVE\nTRACK 01 AUDIO\nINDEX 01 00:00:00\nTRACK 02 AUDIO\nINDEX 01 00:06:00\n")
            << QStringList{"Track 1|0:06", "Track 2|0:06"};
        // These title bytes are not valid UTF-8, and the row expects them to be decoded as
        // Windows-1252.
        QTest::newRow("Windows-1252 titles")
            << QByteArray("FILE \"disc.wav\" WAVE\nTRACK 01 AUDIO\nTITLE \"Caf\xE9 M\xFCller\"\nINDEX 01 00:00:00\n")
            << QStringList{QStringLiteral("Café Müller|0:12")};
        QTest::newRow("UTF-8 titles")
            << QByteArray("FILE \"disc.wav\" WAVE\nTRACK 01 AUDIO\nTITLE \"Café 東京\"\nINDEX 01 00:00:00\n")
            << QStringList{QStringLiteral("Café 東京|0:12")};
    }
    // Every row gets a fresh folder holding disc.wav (12 s) and 01.wav (2 s). The sheets name
    // these by bare file name, so they are resolved next to disc.cue.
    void cueSheets()
    {
        QFETCH(QByteArray, sheet);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        writeWav(dir.filePath("disc.wav"), 12);
        writeWav(dir.filePath("01.wav"), 2);
        const QString path = dir.filePath("disc.cue");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(sheet);
        file.close();
        QCOMPARE(lines(TrackImport::read(path)), expected);
    }

    void brokenCueSheets_data()
    {
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<QString>("message");
        // The message column only has to appear somewhere in the description, so rows may give a
        // full sentence or just a fragment.
        QTest::newRow("no tracks") << QByteArray("REM nothing\nTITLE \"Album\"\n") << "lists no audio tracks";
        QTest::newRow("only a data track") << QByteArray("TRACK 01 MODE1/2352\nINDEX 01 00:00:00\n") << "lists no audio tracks";
        QTest::newRow("seconds past 59") << QByteArray("TRACK 01 AUDIO\nINDEX 01 00:00:00\nTRACK 02 AUDIO\nINDEX 01 03:75:00\n")
                                         << "Line 4 of the CUE sheet holds the time \"03:75:00\"";
        QTest::newRow("frames past 74") << QByteArray("TRACK 01 AUDIO\nINDEX 01 00:00:75\n") << "Line 2";
        QTest::newRow("not a time") << QByteArray("TRACK 01 AUDIO\nINDEX 01 soon\n") << "\"soon\"";
        // The explicit length 16 keeps the embedded NUL bytes, which QByteArray's char*
        // constructor would stop at.
        QTest::newRow("binary junk") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << "lists no audio tracks";
    }
    // Every row overwrites the same broken.cue in m_dir. QFAIL fails the row if read returns
    // without throwing.
    void brokenCueSheets()
    {
        QFETCH(QByteArray, sheet);
        QFETCH(QString, message);
        const QString path = write(QStringLiteral("broken.cue"), sheet);
        try {
            TrackImport::read(path);
            QFAIL("a broken sheet was taken");
        } catch (const RuntimeError& e) {
            QVERIFY2(e.description.contains(message), qPrintable(e.description));
        }
    }

    void playlists_data()
    {
        QTest::addColumn<QByteArray>("playlist");
        QTest::addColumn<QStringList>("expected");
        // The EXTINF seconds give the duration: 245 → 4:05, 3725 → 1:02:05, and -1 → none.
        // Attributes before the comma are ignored, and the text after the comma is the title as
        // written, "Band - Opening" included.
        QTest::newRow("extended")
            << QByteArray("#EXTM3U\n#EXTINF:245,Band - Opening\n01 Opening.mp3\n#EXTINF:-1,Live Stream\nhttp://radio.example/live\n"
                          "#EXTINF:3725 tvg-id=\"x\",Long One\n/music/long.flac\n")
            << QStringList{"Band - Opening|4:05", "Live Stream|", "Long One|1:02:05"};
        // Plain entries take their title from the file name without folder or extension, with %20
        // in the file URL decoded. Blank lines and # comments yield no track.
        QTest::newRow("plain, Windows paths and CRLF")
            << QByteArray("C:\\Music\\Album\\01 - First.mp3\r\n\r\n# a comment\r\nfile:///music/02%20-%20Second.ogg\r\n")
            << QStringList{"01 - First|", "02 - Second|"};
        // An EXTINF with no entry after it gives no track. The resulting empty list is treated by
        // playlists as a refusal.
        QTest::newRow("EXTINF without an entry is dropped") << QByteArray("#EXTINF:10,Ghost\n") << QStringList{};
    }
    void playlists()
    {
        QFETCH(QByteArray, playlist);
        QFETCH(QStringList, expected);
        const QString path = write(QStringLiteral("list.m3u8"), playlist);
        // An empty expected list means read must throw, since a playlist that yields no tracks is
        // refused.
        if (expected.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(RuntimeError, TrackImport::read(path));
            return;
        }
        QCOMPARE(lines(TrackImport::read(path)), expected);
    }

    void taggedFolders_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("tracks"); // 0: no tags at all
        QTest::addColumn<QStringList>("discs");
        QTest::addColumn<QStringList>("artists");
        QTest::addColumn<QStringList>("expected");
        // Each file lasts its list position plus one second, so a, b and c are 1, 2 and 3 s. Track
        // numbers 3, 1, 2 put b, c, a in that order.
        QTest::newRow("track numbers over file names")
            << QStringList{"a.wav", "b.wav", "c.wav"} << QList<int>{3, 1, 2} << QStringList{"", "", ""}
            << QStringList{"Band", "Band", "Band"} << QStringList{"Title b|0:02", "Title c|0:03", "Title a|0:01"};
        // The disc number is sorted before the track number. Titles keep the folder, as "CD1/01",
        // because the stem is the relative name minus ".wav".
        QTest::newRow("discs first, in subfolders")
            << QStringList{"CD1/01.wav", "CD1/02.wav", "CD2/01.wav"} << QList<int>{1, 2, 1} << QStringList{"1/2", "1/2", "2/2"}
            << QStringList{"Band", "Band", "Band"} << QStringList{"Title CD1/01|0:01", "Title CD1/02|0:02", "Title CD2/01|0:03"};
        // Ann and Bo differ, so each title is prefixed with its artist. The first row's identical
        // "Band" artists get no prefix.
        QTest::newRow("mixed artists")
            << QStringList{"1.wav", "2.wav"} << QList<int>{1, 2} << QStringList{"", ""} << QStringList{"Ann", "Bo"}
            << QStringList{"Ann – Title 1|0:01", "Bo – Title 2|0:02"};
        // Untagged files are titled by their stem and sorted so that 1 < 2 < 10. The durations 3,
        // 2, 1 s follow the list positions.
        QTest::newRow("untagged files by name, as a person counts")
            << QStringList{"10 Ten.wav", "2 Two.wav", "1 One.wav"} << QList<int>{0, 0, 0} << QStringList{"", "", ""}
            << QStringList{"", "", ""} << QStringList{"1 One|0:03", "2 Two|0:02", "10 Ten|0:01"};
        // b.wav carries track 1 and a.wav has no tags at all, so the folder falls back to name
        // order: a (2 s) first, then Title b (1 s).
        QTest::newRow("one without a number: name order for all")
            << QStringList{"b.wav", "a.wav"} << QList<int>{1, 0} << QStringList{"", ""} << QStringList{"", ""}
            << QStringList{"a|0:02", "Title b|0:01"};
    }
    void taggedFolders()
    {
        QFETCH(QStringList, names);
        QFETCH(QList<int>, tracks);
        QFETCH(QStringList, discs);
        QFETCH(QStringList, artists);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        for (qsizetype i = 0; i < names.size(); ++i) {
            const QString path = dir.filePath(names[i]);
            QDir().mkpath(QFileInfo(path).absolutePath());
            // chopped(4) removes ".wav" and keeps any folder prefix, so titles follow the relative
            // names.
            const QString stem = names[i].chopped(4);
            // A file stays untagged only when both its track and its artist are empty; a row with
            // a number but no artist is still tagged.
            if (tracks[i] == 0 && artists[i].isEmpty())
                writeWav(path, double(i + 1));
            else
                writeTaggedWav(path, double(i + 1), {QStringLiteral("Title ") + stem, artists[i], tracks[i], discs[i]});
        }
        // What is no audio stays out.
        QFile cover(dir.filePath("cover.jpg"));
        QVERIFY(cover.open(QIODevice::WriteOnly));
        QCOMPARE(lines(TrackImport::read(dir.path())), expected);
    }

    // Five thousand files, a few of them audio and one damaged, are read without trouble; a folder
    // without audio, and one beyond any disc, are refused with a message.
    void largeAndEmptyFolders()
    {
        QTemporaryDir dir;
        // 5000 empty text files and no audio make the first read fail with "no audio files".
        for (int i = 0; i < 5000; ++i) {
            QFile f(dir.filePath(QStringLiteral("scan%1.txt").arg(i)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        try {
            TrackImport::read(dir.path());
            QFAIL("a folder without audio was taken");
        } catch (const RuntimeError& e) {
            QVERIFY2(e.description.contains(QLatin1String("no audio files")), qPrintable(e.description));
        }
        writeWav(dir.filePath("01.wav"), 1);
        // The damaged MP3 still yields a track titled from its name, but without a duration, and
        // it does not spoil 01.wav.
        QFile damaged(dir.filePath("02.mp3"));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("ID3\x04\0\0\xff\xff\xff\xff garbage");
        damaged.close();
        QCOMPARE(lines(TrackImport::read(dir.path())), (QStringList{"01|0:01", "02|"}));

        // Files scan0 to scan(MostFiles) plus the two audio files put MostFiles + 3 entries in the
        // folder, more than AudioFolder::MostFiles, so the read is refused.
        for (int i = 5000; i <= AudioFolder::MostFiles; ++i) {
            QFile f(dir.filePath(QStringLiteral("scan%1.txt").arg(i)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QVERIFY_THROWS_EXCEPTION(RuntimeError, TrackImport::read(dir.path()));
    }

    void plainTextAndMissingFiles()
    {
        // A tab separates title from duration. A line without one has no duration, and CRLF
        // endings are accepted.
        QCOMPARE(lines(TrackImport::read(write(QStringLiteral("tracks.txt"), "One\t3:00\r\nTwo\r\n"))),
                 (QStringList{"One|3:00", "Two|"}));
        // The trailing slash names a missing folder. Missing paths of every kind must give a
        // description that begins "cannot be read: ".
        for (const char* name : {"missing.txt", "missing.cue", "missing.m3u", "missing-folder/"}) {
            try {
                TrackImport::read(m_dir.filePath(QLatin1String(name)));
                QFAIL("a missing file was taken");
            } catch (const RuntimeError& e) {
                QVERIFY2(e.description.startsWith(QLatin1String("cannot be read: ")), qPrintable(e.description));
            }
        }
    }

    void durations_data()
    {
        QTest::addColumn<qint64>("milliseconds");
        QTest::addColumn<QString>("shown");
        // Durations round to whole seconds: 59,500 ms → 60 s → 1:00 and 61,499 ms → 61 s → 1:01.
        // Hours add a field (3,600,000 ms → 1:00:00), 754 s shows as 12:34, and a negative input
        // shows as 0:00.
        QTest::newRow("rounded up") << qint64(59'500) << "1:00";
        QTest::newRow("rounded down") << qint64(61'499) << "1:01";
        QTest::newRow("an hour") << qint64(3'600'000) << "1:00:00";
        QTest::newRow("long minutes") << qint64(754'000) << "12:34";
        QTest::newRow("nothing") << qint64(-5) << "0:00";
    }
    void durations()
    {
        QFETCH(qint64, milliseconds);
        QFETCH(QString, shown);
        QCOMPARE(TrackList::duration(milliseconds), shown);
    }
};

QTEST_GUILESS_MAIN(tst_TrackImport)
#include "tst_TrackImport.moc"

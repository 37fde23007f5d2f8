/*
 * Exercises CDS_CIni through its public calls, mostly against real files written into a fresh
 * QTemporaryDir. Each data slot builds rows of raw file bytes and a request; the matching test
 * slot writes those bytes, points a new CDS_CIni at the file with setFilename, and compares the
 * return value, the output arguments and LastErrorDescription. Reads are checked for trimming,
 * quoting, case, encoding and buffer cuts. Writes are checked byte for byte on disk, and failing
 * writes by comparing a snapshot of the whole folder before and after. The helpers in the
 * anonymous namespace create file contents and read them back.
 */
#include "settings/CDS_CIni.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

using namespace tessaly;

namespace {

// Text reported when the file opens but the asked-for entry or section is absent; the expected
// strings must match it character for character.
const QString Unknown = QStringLiteral("An unknown error has occured");

// Builds the text the class is expected to report for an operating-system error code, so each
// expectation follows the platform's own wording rather than a fixed string.
QString osText(int code)
{
    // strerror returns text in the local 8-bit encoding, hence fromLocal8Bit rather than
    // fromLatin1.
    return QString::fromLocal8Bit(std::strerror(code));
}

// A text whose cut position shows: every character tells its place.
QByteArray counting(qsizetype size)
{
    // Uninitialized is fine because the loop below sets every byte; for example, counting(12)
    // gives "012345678901".
    QByteArray text(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        text[i] = char('0' + i % 10);
    return text;
}

// Binary noise without line breaks or "[", zero bytes included.
QByteArray garbage()
{
    // The content is fixed, so every run and every row using it sees the same bytes.
    QByteArray bytes(4096, Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i) {
        // Any byte that would end a line or open a header is swapped for 0x81, so no line in the
        // noise can start a section.
        const char c = char((i * 131 + 7) & 0xFF);
        bytes[i] = c == '\n' || c == '\r' || c == '[' ? '\x81' : c;
    }
    return bytes;
}

// The test file in dir with exactly these bytes; a null content leaves the file missing.
QString place(const QTemporaryDir& dir, const QByteArray& content)
{
    // Every helper call in one dir names the same file, so calling place again overwrites the file
    // an object already points at.
    const QString path = dir.filePath(QStringLiteral("test.ini"));
    // QByteArray() is null and creates no file; QByteArray("") is empty but not null, so it
    // produces a zero-byte file.
    if (!content.isNull()) {
        QFile file(path);
        // A short write would make the row test something else, so the whole run stops instead of
        // carrying on.
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            qFatal("cannot write %s", qPrintable(path));
    }
    return path;
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    // Returns an empty array when the file cannot be opened, so a missing file and an empty file
    // compare the same.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file and folder below root with the bytes of the files, hidden ones included.
QMap<QString, QByteArray> tree(const QString& root)
{
    QMap<QString, QByteArray> found;
    // Hidden and system entries are included so that a leftover temporary file of any name shows
    // up in the snapshot.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Folders are marked "<dir>" so that a folder replaced by a file, or a file by a folder,
        // changes the map.
        found.insert(path, it.fileInfo().isDir() ? QByteArray("<dir>") : contents(path));
    }
    return found;
}

} // namespace

// Each test slot creates its own QTemporaryDir, so no file state carries over from one row to the
// next.
class tst_CDS_CIni : public QObject {
    Q_OBJECT
private slots:
    void readValue_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("found");
        // One column does double duty: it holds the value when found is true and the
        // LastErrorDescription text when found is false.
        QTest::addColumn<QString>("expected"); // the value, or the error text when not found

        // Missing and empty: all read as not set.
        QTest::newRow("missing file") << QByteArray() << "A" << "k" << false << osText(ENOENT);
        QTest::newRow("empty file") << QByteArray("") << "A" << "k" << false << Unknown;
        QTest::newRow("missing section") << QByteArray("[B]\nk=1\n") << "A" << "k" << false << Unknown;
        QTest::newRow("missing key") << QByteArray("[A]\nj=1\n") << "A" << "k" << false << Unknown;
        // Empty, blank and empty-quoted values all count as not set, so ReadValue never reports
        // success with an empty result.
        QTest::newRow("empty value") << QByteArray("[A]\nk=\n") << "A" << "k" << false << Unknown;
        QTest::newRow("blank value") << QByteArray("[A]\nk=  \t\n") << "A" << "k" << false << Unknown;
        QTest::newRow("empty quotes") << QByteArray("[A]\nk=\"\"\n") << "A" << "k" << false << Unknown;
        // A line with no "=" is not an entry for ReadValue, though ReadSection below lists it with
        // an empty value.
        QTest::newRow("key without =") << QByteArray("[A]\nk\n") << "A" << "k" << false << Unknown;
        QTest::newRow("commented key") << QByteArray("[A]\n;k=1\n") << "A" << "k" << false << Unknown;
        // Entries before the first header belong to no section; the later [A] has no k, so the
        // lookup fails.
        QTest::newRow("key before any section") << QByteArray("k=1\n[A]\n") << "A" << "k" << false
            << Unknown;
        // A header without a closing bracket is not a header. In the second row it also ends the
        // [A] section above it, so its k=1 is not found.
        QTest::newRow("header without ]") << QByteArray("[A\nk=1\n") << "A" << "k" << false << Unknown;
        QTest::newRow("header without ] ends the section above") << QByteArray("[A]\nj=1\n[A\nk=1\n") << "A"
            << "k" << false << Unknown;
        // Only the first k is looked at; because it is empty the read fails, even though a later
        // k=2 exists.
        QTest::newRow("first duplicate key is empty") << QByteArray("[A]\nk=\nk=2\n") << "A" << "k" << false
            << Unknown;

        // Found.
        QTest::newRow("plain") << QByteArray("[A]\nk=v\n") << "A" << "k" << true << "v";
        // Spaces and tabs are trimmed around the section name, the key and the value, but the
        // space inside "v w" stays.
        QTest::newRow("spaces around names and value") << QByteArray("[ A ]\n \t k  =  v w \t\n") << "A"
            << "k" << true << "v w";
        // The requested names are trimmed too, so " A " and " k " match [A] and k.
        QTest::newRow("spaces in the request") << QByteArray("[A]\nk=v\n") << " A " << " k " << true << "v";
        // One matching pair of surrounding quotes is removed; the spaces inside them are kept.
        QTest::newRow("double quotes") << QByteArray("[A]\nk=\" v \"\n") << "A" << "k" << true << " v ";
        QTest::newRow("single quotes") << QByteArray("[A]\nk='v'\n") << "A" << "k" << true << "v";
        // Only the outer pair is stripped: "\"\"v\"\"" becomes "\"v\"". Mismatched quotes in the
        // next row are all kept.
        QTest::newRow("only one pair of quotes") << QByteArray("[A]\nk=\"\"v\"\"\n") << "A" << "k" << true
            << "\"v\"";
        QTest::newRow("unmatched quotes") << QByteArray("[A]\nk=\"v'\n") << "A" << "k" << true << "\"v'";
        QTest::newRow("second = belongs to the value") << QByteArray("[A]\nk=a=b\n") << "A" << "k" << true
            << "a=b";
        // An empty requested key matches a line that begins with "=".
        QTest::newRow("empty key") << QByteArray("[A]\n=v\n") << "A" << "" << true << "v";
        QTest::newRow("first duplicate key") << QByteArray("[A]\nk=1\nk=2\n") << "A" << "k" << true << "1";
        QTest::newRow("first duplicate section") << QByteArray("[A]\nk=1\n[A]\nk=2\n") << "A" << "k" << true
            << "1";
        QTest::newRow("other section") << QByteArray("[A]\nk=1\n[B]\nk=2\n") << "B" << "k" << true << "2";
        // Names are compared without regard to case. The next row shows this also holds for
        // letters beyond ASCII once the bytes are decoded.
        QTest::newRow("case ignored") << QByteArray("[SeTTings]\nLANG=x\n") << "settings" << "Lang" << true
            << "x";
        QTest::newRow("case ignored beyond ASCII") << QByteArray("[CAF\xC9]\n\xC4k=1\n")
            << QStringLiteral(u"café") << QStringLiteral(u"äK") << true << "1";
        // Anything after the closing bracket of a header is ignored.
        QTest::newRow("text after ]") << QByteArray("[A] ; note\nk=v\n") << "A" << "k" << true << "v";
        QTest::newRow("CRLF") << QByteArray("[A]\r\nk=v\r\n") << "A" << "k" << true << "v";
        QTest::newRow("no line ending at the end") << QByteArray("[A]\nk=v") << "A" << "k" << true << "v";
        // File bytes are decoded as Windows-1252: 0x80 must come back as the euro sign, not as a
        // control character.
        QTest::newRow("Windows-1252") << QByteArray("[A]\nk=\xE9\xDF\x80\n") << "A" << "k" << true
            << QStringLiteral(u"éß€");

        // Cut at the 255-character buffer.
        QTest::newRow("254 characters") << "[A]\nk=" + counting(254) << "A" << "k" << true
            << QString::fromLatin1(counting(254));
        QTest::newRow("300 characters") << "[A]\nk=" + counting(300) << "A" << "k" << true
            << QString::fromLatin1(counting(254));
        QTest::newRow("300 characters in quotes") << "[A]\nk=\"" + counting(300) + '"' << "A" << "k" << true
            << QString::fromLatin1(counting(254));

        // Damaged files.
        QTest::newRow("zero byte ends the value") << QByteArrayLiteral("[A]\nk=ab\0cd\n") << "A" << "k"
            << true << "ab";
        QTest::newRow("zero bytes on a line of their own") << QByteArrayLiteral("[A]\n\0\0\0\nk=v\n") << "A"
            << "k" << true << "v";
        // Very long values and lines are handled: the value is still cut to 254 characters, and a
        // 10 MB line before the header does not hide it.
        QTest::newRow("10 MB value") << "[A]\nk=" + counting(10'000'000) + '\n' << "A" << "k" << true
            << QString::fromLatin1(counting(254));
        QTest::newRow("10 MB line before") << QByteArray(10'000'000, 'x') + "\n[A]\nk=v\n" << "A" << "k"
            << true << "v";
        // Noise with no header gives the plain not-found text; the same noise before a real
        // section does not stop the lookup.
        QTest::newRow("binary garbage") << garbage() << "A" << "k" << false << Unknown;
        QTest::newRow("binary garbage before") << garbage() + "\n[A]\nk=v\n" << "A" << "k" << true << "v";
    }
    // Each row gets a new object on a new file, so the error text checked here can come only from
    // this one call.
    void readValue()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(bool, found);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        CDS_CIni ini;
        ini.setFilename(place(dir, content));
        // The sentinel shows that a failed read leaves the output argument untouched.
        QString value = QStringLiteral("previous");
        QCOMPARE(ini.ReadValue(section, key, value), found);
        QCOMPARE(value, found ? expected : QStringLiteral("previous"));
        // A fresh object that succeeds reports an empty error text; a failure reports the row's
        // text.
        QCOMPARE(ini.LastErrorDescription(), found ? QString() : expected);
    }

    void readSection_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("error");

        // Keys come back in file order. Duplicates that differ only in case are all kept, unlike
        // ReadValue, which stops at the first match.
        QTest::newRow("file order") << QByteArray("[A]\nc=3\na=1\nb=2\n") << "A" << true
            << QStringList{"c", "a", "b"} << QStringList{"3", "1", "2"} << "";
        QTest::newRow("duplicates kept") << QByteArray("[A]\nk=1\nj=2\nK=3\n") << "A" << true
            << QStringList{"k", "j", "K"} << QStringList{"1", "2", "3"} << "";
        // Each line is split at its first "="; a line starting with "=" yields an empty key.
        QTest::newRow("split at the first =") << QByteArray("[A]\nk=a=b\n=v\n") << "A" << true
            << QStringList{"k", ""} << QStringList{"a=b", "v"} << "";
        // A line with no "=" is listed as a key with an empty value.
        QTest::newRow("entry without =") << QByteArray("[A]\nflag\nk=1\n") << "A" << true
            << QStringList{"flag", "k"} << QStringList{"", "1"} << "";
        QTest::newRow("comments, blank lines and spaces") << QByteArray("[A]\n; note\n\n  k  =  v w  \n")
            << "A" << true << QStringList{"k"} << QStringList{"v w"} << "";
        // Unlike ReadValue, ReadSection leaves quotes in the value.
        QTest::newRow("quotes kept") << QByteArray("[A]\nk=\"v\"\n") << "A" << true << QStringList{"k"}
            << QStringList{"\"v\""} << "";
        QTest::newRow("ends at the next section") << QByteArray("[A]\nk=1\n[B]\nj=2\n") << "A" << true
            << QStringList{"k"} << QStringList{"1"} << "";
        // Among sections whose names differ only in case, only the first one is read.
        QTest::newRow("first section, case ignored") << QByteArray("[a]\nk=1\n[A]\nk=2\n") << "A" << true
            << QStringList{"k"} << QStringList{"1"} << "";
        QTest::newRow("CRLF") << QByteArray("[A]\r\nk=1\r\nj=2\r\n") << "A" << true << QStringList{"k", "j"}
            << QStringList{"1", "2"} << "";

        // Entries of 1004 characters take 1005 of the 32765 usable: 32 fit, the 33rd keeps 605.
        QByteArray big("[A]\n");
        // Worked numbers: "k00=" plus 1000 letters is 1004 characters, 1005 with its separator. 32
        // × 1005 = 32160 leaves 605 of 32765, which holds "k32=" and 601 letters; entries from k33
        // on are dropped.
        QStringList bigKeys;
        QStringList bigValues;
        for (int i = 0; i < 40; ++i) {
            // Keys are zero-padded to two digits (k00 to k39), so every entry has the same length
            // and the sums above hold.
            const QByteArray key = QByteArray::number(i).rightJustified(2, '0').prepend('k');
            const QByteArray value(1000, char('a' + i % 26));
            big += key + '=' + value + '\n';
            // Rows 0 to 32 are expected: 32 whole entries plus the cut 33rd.
            if (i <= 32) {
                bigKeys << QString::fromLatin1(key);
                bigValues << QString::fromLatin1(i < 32 ? value : value.left(601));
            }
        }
        QTest::newRow("cut at the buffer") << big << "A" << true << bigKeys << bigValues << "";
        // "k=" plus 32763 characters fills exactly the 32765 usable characters, so the single
        // entry is cut there.
        QTest::newRow("10 MB entry") << "[A]\nk=" + counting(10'000'000) + '\n' << "A" << true
            << QStringList{"k"} << QStringList{QString::fromLatin1(counting(32763))} << "";

        QTest::newRow("missing file") << QByteArray() << "A" << false << QStringList() << QStringList()
            << osText(ENOENT);
        QTest::newRow("missing section") << QByteArray("[B]\nk=1\n") << "A" << false << QStringList()
            << QStringList() << Unknown;
        // A section with no entries, or with only comments and blank lines, counts as not found.
        QTest::newRow("empty section") << QByteArray("[A]\n[B]\nk=1\n") << "A" << false << QStringList()
            << QStringList() << Unknown;
        QTest::newRow("only comments") << QByteArray("[A]\n;k=1\n\n") << "A" << false << QStringList()
            << QStringList() << Unknown;
    }
    // Output lists are compared whole, so extra or leftover items make the row fail.
    void readSection()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(bool, found);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, values);
        QFETCH(QString, error);
        QTemporaryDir dir;
        CDS_CIni ini;
        ini.setFilename(place(dir, content));
        // The two sentinels differ in size. A failed read must leave both lists untouched, and a
        // successful one must replace them rather than append to them.
        QStringList gotKeys{"old"};
        QStringList gotValues{"old", "older"};
        QCOMPARE(ini.ReadSection(section, gotKeys, gotValues), found);
        QCOMPARE(gotKeys, found ? keys : QStringList{"old"});
        QCOMPARE(gotValues, found ? values : QStringList({"old", "older"}));
        QCOMPARE(ini.LastErrorDescription(), error);
    }

    void enumSectionNames_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("error");

        // Names are trimmed and listed in file order, and text after the closing bracket is
        // ignored.
        QTest::newRow("file order, spaces trimmed") << QByteArray("[B]\nk=1\n[ A ]\n\n[C] ; note\n") << true
            << QStringList{"B", "A", "C"} << "";
        QTest::newRow("duplicates listed") << QByteArray("[A]\n[B]\n[a]\n") << true
            << QStringList{"A", "B", "a"} << "";
        // A header without "]" and a header behind ";" are left out; the second row also shows
        // CRLF is accepted.
        QTest::newRow("header without ] skipped") << QByteArray("[A]\n[B\n[C]\n") << true
            << QStringList{"A", "C"} << "";
        QTest::newRow("commented header skipped") << QByteArray(";[A]\n[B]\r\n") << true << QStringList{"B"}
            << "";
        // Header bytes are decoded as Windows-1252, like values.
        QTest::newRow("Windows-1252") << QByteArray("[\x80 \xE9]\n") << true
            << QStringList{QStringLiteral(u"€ é")} << "";

        // Names of 11 characters take 12 of the 32765 usable: 2730 fit, the next keeps 5.
        QByteArray many;
        // Worked numbers: "Section0000" has 11 characters, 12 with its separator. 2730 × 12 =
        // 32760 leaves 5 of 32765, so the 2731st name is cut to "Secti" and the names after it are
        // dropped.
        QStringList fitting;
        for (int i = 0; i < 5000; ++i) {
            // The four-digit zero padding keeps every name exactly 11 characters long for the sums
            // above.
            const QString name = QStringLiteral("Section%1").arg(i, 4, 10, QLatin1Char('0'));
            many += '[' + name.toLatin1() + "]\nk=1\n";
            if (i < 2730)
                fitting << name;
        }
        fitting << QStringLiteral("Secti");
        QTest::newRow("cut at the buffer") << many << true << fitting << "";

        QTest::newRow("missing file") << QByteArray() << false << QStringList() << osText(ENOENT);
        QTest::newRow("empty file") << QByteArray("") << false << QStringList() << Unknown;
        QTest::newRow("no sections") << QByteArray("k=1\n; [A]\n") << false << QStringList() << Unknown;
        QTest::newRow("binary garbage") << garbage() << false << QStringList() << Unknown;
        // A single 10 MB line with no header counts as no sections, with the plain not-found text.
        QTest::newRow("10 MB line") << QByteArray(10'000'000, 'x') << false << QStringList() << Unknown;
    }
    void enumSectionNames()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, found);
        QFETCH(QStringList, names);
        QFETCH(QString, error);
        QTemporaryDir dir;
        CDS_CIni ini;
        ini.setFilename(place(dir, content));
        // The sentinel shows that the list is left alone on failure and replaced, not appended to,
        // on success.
        QStringList got{"old"};
        QCOMPARE(ini.Enum_SectionNames(got), found);
        QCOMPARE(got, found ? names : QStringList{"old"});
        QCOMPARE(ini.LastErrorDescription(), error);
    }

    void writeValue_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");

        // Creation.
        QTest::newRow("creates the file") << QByteArray() << "S" << "k" << "v" << QByteArray("[S]\nk=v\n");
        QTest::newRow("creates in an empty file") << QByteArray("") << "S" << "k" << "v"
            << QByteArray("[S]\nk=v\n");
        QTest::newRow("appends the section") << QByteArray("[A]\na=1\n") << "S" << "k" << "v"
            << QByteArray("[A]\na=1\n[S]\nk=v\n");
        // When the last line has no ending, one is added before the new section, so the new header
        // starts its own line.
        QTest::newRow("appends the section after an unended line") << QByteArray("[A]\na=1") << "S" << "k"
            << "v" << QByteArray("[A]\na=1\n[S]\nk=v\n");
        // The new lines use the file's own line ending, CRLF here.
        QTest::newRow("appends the section in CRLF") << QByteArray("[A]\r\na=1\r\n") << "S" << "k" << "v"
            << QByteArray("[A]\r\na=1\r\n[S]\r\nk=v\r\n");
        // The section and key are trimmed before writing, but the value keeps its leading space.
        QTest::newRow("names trimmed") << QByteArray() << " S " << " k " << " v"
            << QByteArray("[S]\nk= v\n");
        // A new section after noise is set on a fresh line, and the noise itself is written back
        // unchanged.
        QTest::newRow("section after garbage") << garbage() << "S" << "k" << "v"
            << garbage() + "\n[S]\nk=v\n";

        // Replacement in place.
        QTest::newRow("replaces, keeps every other line")
            << QByteArray("; head\n[A]\nx=1\n; note\nk=old\nZ=9\n\n[B]\nk=b\n") << "A" << "k" << "new"
            << QByteArray("; head\n[A]\nx=1\n; note\nk=new\nZ=9\n\n[B]\nk=b\n");
        // Only the matching line changes, and it keeps whatever ending it had, even when the file
        // mixes endings.
        QTest::newRow("replaces in CRLF") << QByteArray("[A]\r\nk=1\r\nj=2\r\n") << "A" << "k" << "2"
            << QByteArray("[A]\r\nk=2\r\nj=2\r\n");
        QTest::newRow("keeps the line's own ending") << QByteArray("[A]\nk=1\r\nj=2\n") << "A" << "k" << "2"
            << QByteArray("[A]\nk=2\r\nj=2\n");
        // Matching ignores case; the key's own spelling and the spacing up to the value stay,
        // while the old value and its trailing spaces are replaced.
        QTest::newRow("keeps spelling and spacing of the key") << QByteArray("[A]\n  Key = old  \n") << "a"
            << "KEY" << "new" << QByteArray("[A]\n  Key = new\n");
        QTest::newRow("first duplicate key") << QByteArray("[A]\nk=1\nk=2\n") << "A" << "k" << "new"
            << QByteArray("[A]\nk=new\nk=2\n");
        QTest::newRow("first duplicate section") << QByteArray("[A]\nk=1\n[a]\nk=2\n") << "A" << "k" << "new"
            << QByteArray("[A]\nk=new\n[a]\nk=2\n");
        // A matching line without "=" gains one; an empty value leaves "k=" with nothing after it.
        QTest::newRow("entry without = gets one") << QByteArray("[A]\nk\n") << "A" << "k" << "v"
            << QByteArray("[A]\nk=v\n");
        QTest::newRow("empty value") << QByteArray("[A]\nk=1\n") << "A" << "k" << ""
            << QByteArray("[A]\nk=\n");
        // When the matched line had no ending, none is added.
        QTest::newRow("last line without ending") << QByteArray("[A]\nk=1") << "A" << "k" << "2"
            << QByteArray("[A]\nk=2");

        // New key at the end of its section.
        QTest::newRow("new key after the last entry") << QByteArray("[A]\na=1\n; about B\n\n[B]\nb=2\n")
            << "A" << "k" << "v" << QByteArray("[A]\na=1\nk=v\n; about B\n\n[B]\nb=2\n");
        // A new key goes right after the last entry of its section, before comments and blank
        // lines that lead to the next header; an empty section gets it right after the header.
        QTest::newRow("new key in an empty section") << QByteArray("[A]\n[B]\nb=2\n") << "A" << "k" << "v"
            << QByteArray("[A]\nk=v\n[B]\nb=2\n");
        // A header or entry at the end of the file without a line ending gets one before the new
        // entry is added.
        QTest::newRow("new key after an unended header") << QByteArray("[A]") << "A" << "k" << "v"
            << QByteArray("[A]\nk=v\n");
        QTest::newRow("new key after an unended entry") << QByteArray("[A]\na=1") << "A" << "k" << "v"
            << QByteArray("[A]\na=1\nk=v\n");
        QTest::newRow("new key in CRLF") << QByteArray("[A]\r\na=1\r\n") << "A" << "k" << "v"
            << QByteArray("[A]\r\na=1\r\nk=v\r\n");

        // Text on disk.
        QTest::newRow("Windows-1252") << QByteArray() << QStringLiteral(u"Ü") << QStringLiteral(u"ß")
            << QStringLiteral(u"é ß €") << QByteArray("[\xDC]\n\xDF=\xE9 \xDF \x80\n");
        // Each character outside Windows-1252 becomes one "?", the emoji included even though it
        // takes two UTF-16 units.
        QTest::newRow("outside Windows-1252") << QByteArray() << "S" << "k" << QStringLiteral(u"a中😀b")
            << QByteArray("[S]\nk=a??b\n");
        // A zero character ends the value, so "cd" is never written.
        QTest::newRow("zero character ends the value") << QByteArray() << "S" << "k"
            << QStringLiteral("ab") + QChar(0) + QStringLiteral("cd") << QByteArray("[S]\nk=ab\n");
    }
    void writeValue()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        CDS_CIni ini;
        ini.setFilename(place(dir, before));
        // The error text is passed to QVERIFY2 so that a failed write shows why it failed.
        QVERIFY2(ini.WriteValue(section, key, value), qPrintable(ini.LastErrorDescription()));
        QCOMPARE(contents(ini.filename()), after);
        // After a successful write the folder holds only the target file, so no temporary file may
        // be left behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"test.ini"});
    }

    void writeSection_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QByteArray>("after");

        // Replacing a section drops every line inside it, comments included, but keeps the blank
        // line and comment that lead to the next header.
        QTest::newRow("replaces the whole section")
            << QByteArray("; top\n[A]\na=1\n; inside\nb=2\n\n; about B\n[B]\nb=2\n") << "A"
            << QStringList{"x", "y"} << QStringList{"1", "2"}
            << QByteArray("; top\n[A]\nx=1\ny=2\n\n; about B\n[B]\nb=2\n");
        QTest::newRow("creates the file") << QByteArray() << "S" << QStringList{"x"} << QStringList{"1"}
            << QByteArray("[S]\nx=1\n");
        QTest::newRow("appends the section") << QByteArray("[A]\na=1") << "S" << QStringList{"x"}
            << QStringList{"1"} << QByteArray("[A]\na=1\n[S]\nx=1\n");
        // Empty arrays leave the header with no entries rather than removing the section.
        QTest::newRow("empty arrays empty the section") << QByteArray("[A]\na=1\n[B]\n") << "A"
            << QStringList() << QStringList() << QByteArray("[A]\n[B]\n");
        QTest::newRow("CRLF") << QByteArray("[A]\r\na=1\r\n[B]\r\n") << "A" << QStringList{"x"}
            << QStringList{"1"} << QByteArray("[A]\r\nx=1\r\n[B]\r\n");
        // Among sections whose names differ only in case, only the first is rewritten.
        QTest::newRow("first section, case ignored") << QByteArray("[a]\na=1\n[A]\na=2\n") << "A"
            << QStringList{"x"} << QStringList{"1"} << QByteArray("[a]\nx=1\n[A]\na=2\n");
        QTest::newRow("unended header") << QByteArray("[A]") << "A" << QStringList{"x"} << QStringList{"1"}
            << QByteArray("[A]\nx=1\n");
        // Keys and values are written as given, without trimming, and an empty pair becomes "=".
        QTest::newRow("entries as given") << QByteArray() << "S" << QStringList{" k ", ""}
            << QStringList{QStringLiteral(u"é "), ""} << QByteArray("[S]\n k =\xE9 \n=\n");
        // A zero character in a value ends that value and also drops every later entry.
        QTest::newRow("zero character ends the entries") << QByteArray() << "S" << QStringList{"a", "b"}
            << QStringList{QStringLiteral("1") + QChar(0), "2"} << QByteArray("[S]\na=1\n");
    }
    void writeSection()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, values);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        CDS_CIni ini;
        ini.setFilename(place(dir, before));
        // Only the file's bytes are checked here; failedWrite covers leftovers in the folder.
        QVERIFY2(ini.WriteSection(section, keys, values), qPrintable(ini.LastErrorDescription()));
        QCOMPARE(contents(ini.filename()), after);
    }

    void writtenValueReadsBack_data()
    {
        QTest::addColumn<QString>("value");
        // Round trip through every Windows-1252 letter beyond ASCII, through "=" and ";" inside a
        // value, and through the longest value ReadValue returns whole.
        QTest::newRow("Windows-1252") << QStringLiteral(u"é ß € ‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ ÿ");
        QTest::newRow("= and ;") << "a=b;c";
        QTest::newRow("254 characters") << QString::fromLatin1(counting(254));
    }
    void writtenValueReadsBack()
    {
        QFETCH(QString, value);
        QTemporaryDir dir;
        CDS_CIni ini;
        // k already exists and j does not, so one write replaces in place and the other appends;
        // ReadSection must then show k before j.
        ini.setFilename(place(dir, QByteArray("[S]\nk=old\n")));
        QVERIFY(ini.WriteValue("S", "k", value));
        QVERIFY(ini.WriteValue("S", "j", value));
        QString read;
        QVERIFY(ini.ReadValue("S", "k", read));
        QCOMPARE(read, value);
        QStringList keys;
        QStringList values;
        QVERIFY(ini.ReadSection("S", keys, values));
        QCOMPARE(keys, QStringList({"k", "j"}));
        QCOMPARE(values, QStringList({value, value}));
    }

    // Each failing write leaves the folder exactly as it was: no changed file, no stray temporary.
    void failedWrite_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("wholeSection");
        QTest::addColumn<QString>("error");
        // Each setup runs once for WriteValue and once for WriteSection, so both writers must fail
        // alike.
        for (const bool wholeSection : {false, true}) {
            const char* op = wholeSection ? "WriteSection" : "WriteValue";
            QTest::addRow("%s: missing folder", op) << "missing folder" << wholeSection << osText(ENOENT);
            QTest::addRow("%s: folder is a file", op) << "folder is a file" << wholeSection
                << osText(ENOTDIR);
            QTest::addRow("%s: file is a folder", op) << "file is a folder" << wholeSection
                << osText(EISDIR);
            QTest::addRow("%s: read-only folder", op) << "read-only folder" << wholeSection
                << osText(EACCES);
            QTest::addRow("%s: read-only file", op) << "read-only file" << wholeSection << osText(EACCES);
        }
        // Only WriteSection can get arrays of different sizes, so this row has no WriteValue twin.
        QTest::newRow("WriteSection: arrays of different size") << "arrays of different size" << true
            << "Key array and Value array must be of the same size";
    }
    void failedWrite()
    {
        QFETCH(QString, setup);
        QFETCH(bool, wholeSection);
        QFETCH(QString, error);
        QTemporaryDir dir;
        // Every setup starts from a real file holding [S]\nk=1\n, which gives the snapshot
        // something to compare.
        QString path = place(dir, QByteArray("[S]\nk=1\n"));
        // Three keys against two values; removeLast below evens them except in the size-mismatch
        // row.
        QStringList keys{"a", "b", "c"};
        const QStringList values{"1", "2"};
        if (setup == "missing folder") {
            // The path ends up inside a folder that does not exist.
            path = dir.filePath("missing/test.ini");
        } else if (setup == "folder is a file") {
            // Appending "/test.ini" uses the existing file as a folder, which must fail with
            // ENOTDIR.
            path += "/test.ini";
        } else if (setup == "file is a folder") {
            // The target is a folder that is not empty, so a write that replaces the name must
            // fail with EISDIR.
            QVERIFY(QDir(dir.path()).mkpath("folder/inner"));
            path = dir.filePath("folder");
        } else if (setup.startsWith("read-only")) {
            // Root ignores permission bits, so these rows could not fail there.
            if (::geteuid() == 0)
                QSKIP("permission bits do not stop root");
            // A read-only file keeps its folder writable; a read-only folder keeps its file
            // writable but blocks creating new entries beside it.
            const QString target = setup == "read-only file" ? path : dir.path();
            QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::ExeOwner));
        }
        if (setup != "arrays of different size")
            keys.removeLast();
        // Snapshot taken after all setup and before the write, so only the write's own effects can
        // make the maps differ.
        const auto before = tree(dir.path());

        CDS_CIni ini;
        ini.setFilename(path);
        const bool written =
            wholeSection ? ini.WriteSection("S", keys, values) : ini.WriteValue("S", "k", "2");
        // Permissions are restored before any check, since a failing QVERIFY returns at once and
        // QTemporaryDir must still be able to delete the folder.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!written);
        QCOMPARE(ini.LastErrorDescription(), error);
        // An unchanged tree proves no temporary was left and the original file was not altered.
        QCOMPARE(tree(dir.path()), before);
    }

    void unreadableFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("error");
        QTest::newRow("missing folder") << "missing/test.ini" << osText(ENOENT);
        QTest::newRow("folder is a file") << "test.ini/test.ini" << osText(ENOTDIR);
        QTest::newRow("file is a folder") << "folder" << osText(EISDIR);
    }
    void unreadableFile()
    {
        QFETCH(QString, name);
        QFETCH(QString, error);
        QTemporaryDir dir;
        // test.ini exists so that "test.ini/test.ini" uses a file as a folder, and "folder" is a
        // real folder.
        place(dir, QByteArray("[S]\nk=1\n"));
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        CDS_CIni ini;
        ini.setFilename(dir.filePath(name));
        QString value;
        // All three readers report the same operating-system error for each broken path.
        QVERIFY(!ini.ReadValue("S", "k", value));
        QCOMPARE(ini.LastErrorDescription(), error);
        QStringList keys;
        QStringList values;
        QVERIFY(!ini.ReadSection("S", keys, values));
        QCOMPARE(ini.LastErrorDescription(), error);
        QStringList names;
        QVERIFY(!ini.Enum_SectionNames(names));
        QCOMPARE(ini.LastErrorDescription(), error);
    }

    void emptyFilename()
    {
        QTemporaryDir dir;
        CDS_CIni ini;
        QString value = "v";
        QStringList keys{"k"};
        QStringList values{"v"};
        QStringList names{"n"};
        // Reads on an object that was never given a filename report this text and leave their
        // outputs untouched.
        const QString error = "No filename specified";
        QVERIFY(!ini.ReadValue("S", "k", value));
        QCOMPARE(ini.LastErrorDescription(), error);
        QVERIFY(!ini.ReadSection("S", keys, values));
        QVERIFY(!ini.Enum_SectionNames(names));
        QCOMPARE(value, "v");
        QCOMPARE(keys, QStringList{"k"});
        QCOMPARE(values, QStringList{"v"});
        QCOMPARE(names, QStringList{"n"});

        // A real file is written first, so the later failures can be shown to leave it alone.
        ini.setFilename(dir.filePath("test.ini"));
        QVERIFY(ini.WriteValue("S", "k", "v"));
        // Setting an empty name again puts the object back into the no-filename state.
        ini.setFilename(QString());
        QVERIFY(!ini.WriteValue("S", "k", "w"));
        QCOMPARE(ini.LastErrorDescription(), error);
        // The name check comes before the size check.
        QVERIFY(!ini.WriteSection("S", {"a", "b"}, {"1"}));
        QCOMPARE(ini.LastErrorDescription(), error);
        // Neither failing write created a file or changed the existing one.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"test.ini"});
        QCOMPARE(contents(dir.filePath("test.ini")), QByteArray("[S]\nk=v\n"));
    }

    void errorTextOutlivesSuccess()
    {
        QTemporaryDir dir;
        CDS_CIni ini;
        // A new object starts with an empty error text.
        QCOMPARE(ini.LastErrorDescription(), QString());
        ini.setFilename(place(dir, QByteArray("[S]\nk=v\n")));
        QString value;
        QVERIFY(!ini.ReadValue("S", "missing", value));
        QCOMPARE(ini.LastErrorDescription(), Unknown);
        // A successful read and a successful write both leave the earlier error text in place;
        // only a new failure replaces it.
        QVERIFY(ini.ReadValue("S", "k", value));
        QVERIFY(ini.WriteValue("S", "k", "w"));
        QCOMPARE(ini.LastErrorDescription(), Unknown);
        // Changing the filename also keeps the old text until the next failure, which then reports
        // the open error.
        ini.setFilename(dir.filePath("missing.ini"));
        QVERIFY(!ini.ReadValue("S", "k", value));
        QCOMPARE(ini.LastErrorDescription(), osText(ENOENT));
    }

    // Several objects may work on one file; none may answer from an old reading.
    void everyCallGoesToTheFile()
    {
        // Two objects on one path check that neither holds the file's contents in memory between
        // calls.
        QTemporaryDir dir;
        CDS_CIni reader;
        CDS_CIni writer;
        reader.setFilename(place(dir, QByteArray("[S]\nk=1\n")));
        writer.setFilename(reader.filename());
        QString value;
        QVERIFY(reader.ReadValue("S", "k", value));
        // The reader must see the writer's change on its next call.
        QVERIFY(writer.WriteValue("S", "k", "2"));
        QVERIFY(reader.ReadValue("S", "k", value));
        QCOMPARE(value, "2");
        // An outside rewrite of the file must also show up on the next read.
        place(dir, QByteArray("[S]\nk=3\n"));
        QVERIFY(reader.ReadValue("S", "k", value));
        QCOMPARE(value, "3");
    }

    // The write replaces the file by renaming a new one over it; the user's file must not notice.
    void writeKeepsModeAndLink()
    {
        QTemporaryDir dir;
        const QString target = place(dir, QByteArray("[S]\nk=1\n"));
        // An unusual mode is set so that a write which replaced the file without keeping its mode
        // would be noticed.
        QVERIFY(::chmod(QFile::encodeName(target).constData(), 0640) == 0);
        const QString link = dir.filePath("link.ini");
        QVERIFY(QFile::link(target, link));
        CDS_CIni ini;
        ini.setFilename(link);
        QVERIFY(ini.WriteValue("S", "k", "2"));
        // After the write the link must still be a link and the new bytes must be in its target,
        // with the mode unchanged.
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(contents(target), QByteArray("[S]\nk=2\n"));
        struct stat info {};
        QVERIFY(::stat(QFile::encodeName(target).constData(), &info) == 0);
        QCOMPARE(info.st_mode & 07777, mode_t(0640));

        // A known umask makes the expected mode of a new file certain: 0644 is what 0666 gives
        // after umask 022.
        const mode_t mask = ::umask(022);
        ini.setFilename(dir.filePath("new.ini"));
        QVERIFY(ini.WriteValue("S", "k", "1"));
        ::umask(mask);
        QVERIFY(::stat(QFile::encodeName(ini.filename()).constData(), &info) == 0);
        // The old umask is already back in place, so this check reads only the file's own bits.
        QCOMPARE(info.st_mode & 07777, mode_t(0644));
    }
};

// Runs without a GUI; the moc include below is needed because the Q_OBJECT class is declared in
// this source file.
QTEST_GUILESS_MAIN(tst_CDS_CIni)
#include "tst_CDS_CIni.moc"

// Scans from the SANE `test` backend: devices, options, picture sizes, frame layouts,
// cancelling, device failures, the scanning program and the scan file.

#include "MemoryLimit.h"
#include "Patience.h"
#include "SaneTestBackend.h"
#include "acquire/SaneLibrary.h"
#include "acquire/SaneScanner.h"
#include "acquire/ScanFile.h"
#include "acquire/ScanJob.h"
#include "acquire/ScanStream.h"
#include "acquire/ScannerSource.h"
#include "base/RuntimeError.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <csignal>

#include <sys/types.h>
#include <unistd.h>

using namespace tessaly;

namespace {

// Whole millimetres (the test device's step) at a resolution, as the device counts pixels.
int pixels(double mm, int dpi)
{
    // For example 25 mm at 100 dpi is 98.4, giving 98 pixels; 200 mm at 75 dpi is 590.55, giving
    // 590.
    return int(std::floor(mm / 25.4 * dpi));
}

// True for an empty picture. Reading each scan line as QRgb works only for 32-bit formats, which
// the tests ensure by checking Format_RGB32 or converting to it first.
bool isGrey(const QImage& picture)
{
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (qRed(line[x]) != qGreen(line[x]) || qGreen(line[x]) != qBlue(line[x]))
                return false;
    }
    return true;
}

// The error a scan throws; number 0 when it gives a picture or is cancelled.
RuntimeError scanError(SaneScanner& scanner, const SaneScanner::Progress& progress = {})
{
    try {
        // The optional picture is dropped, so a finished scan and a cancelled one both give the
        // default error here.
        scanner.scan(progress);
    } catch (const RuntimeError& e) {
        return e;
    }
    return {};
}

// Processes this one started and has not reaped, zombies included: here only scanning
// programs, real or stand-ins. One waits for the next scan; the one that scanned must be gone.
QList<pid_t> scanningPrograms()
{
    QList<pid_t> found;
    // Non-numeric entries such as "sys" have no stat file and are skipped; /proc/self/stat names
    // this process, whose parent is not itself, so it is not counted.
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold spaces and brackets.
        const QByteArray line = stat.readAll();
        // Cutting after the last ')' and its space leaves "state ppid ...", so field 1 is the
        // parent pid; with the name "a) b", "12 (a) b) S 34" still yields S and 34.
        const QList<QByteArray> after = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (after.size() > 1 && after.at(1).toInt() == getpid())
            found << entry.toInt();
    }
    return found;
}

// 'R', 'S', 'Z' and so on; 0 when there is no such process.
char processState(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // close > 0 rules out a missing bracket (-1); the state sits two characters after it, past the
    // space.
    const qsizetype close = line.lastIndexOf(')');
    return close > 0 && close + 2 < line.size() ? line.at(close + 2) : 0;
}

// Points the scanner at another scanning program while it lives.
struct OtherScanningProgram {
    explicit OtherScanningProgram(const QString& path) { qputenv("TESSALY_SCAN_PROGRAM", path.toLocal8Bit()); }
    // The destructor unsets the variable rather than restoring an earlier value, so each use is
    // kept in a scope that ends before the real program is wanted again.
    ~OtherScanningProgram() { qunsetenv("TESSALY_SCAN_PROGRAM"); }
};

QByteArray message(ScanStream::Tag tag, const QByteArray& payload = {}, quint32 length = 0)
{
    // The header's length is the payload size, or the given length when there is no payload, so a
    // header can claim bytes that never follow, as the 0xffffffff case does.
    const ScanStream::Header header{quint32(tag), payload.isEmpty() ? length : quint32(payload.size())};
    return QByteArray(reinterpret_cast<const char*>(&header), sizeof header) + payload;
}

QByteArray frame(int depth)
{
    // Fields in order: frame type, last frame, bytes per line, pixels per line, lines, depth; 30
    // bytes per line is 10 RGB pixels at one byte each, matching depth 8.
    SANE_Parameters p{SANE_FRAME_RGB, SANE_TRUE, 30, 10, 10, depth};
    return message(ScanStream::Tag::Frame, QByteArray(reinterpret_cast<const char*>(&p), sizeof p));
}

// Bytes said to lie in a slot of the memory shared with the program.
QByteArray data(quint32 slot, quint32 length)
{
    // No bytes follow the slot number and length; data(0, 90) therefore announces three 30-byte
    // rows of the frame above.
    const ScanStream::DataSlot d{slot, length};
    return message(ScanStream::Tag::Data, QByteArray(reinterpret_cast<const char*>(&d), sizeof d));
}

// A frame as a backend may describe it: any type number and any size.
QByteArray rawFrame(qint32 type, qint32 bytesPerLine, qint32 pixelsPerLine, qint32 lines, qint32 depth)
{
    // Plain qint32 fields let a test send any type number or size, such as type 255, that
    // SANE_Parameters' enum would not express; the static_assert checks the six fields fill the
    // struct exactly.
    const qint32 fields[] = {type, SANE_TRUE, bytesPerLine, pixelsPerLine, lines, depth};
    static_assert(sizeof fields == sizeof(SANE_Parameters));
    return message(ScanStream::Tag::Frame, QByteArray(reinterpret_cast<const char*>(fields), sizeof fields));
}

QByteArray failure(const QByteArray& text)
{
    // The payload is the status number followed by the device's text, which the scan error is
    // expected to carry.
    const qint32 status = SANE_STATUS_COVER_OPEN;
    return message(ScanStream::Tag::Failure, QByteArray(reinterpret_cast<const char*>(&status), sizeof status) + text);
}

} // namespace

class tst_SaneScanner : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void listsTheDevices();
    void offersColourGreyAndUsualResolutions();
    void pictureSizeFollowsResolutionAndArea_data();
    void pictureSizeFollowsResolutionAndArea();
    void frameLayoutsGiveTheSamePicture_data();
    void frameLayoutsGiveTheSamePicture();
    void handScannerOfUnknownLength();
    void optionOfWrongKindOrUnknown();
    void deviceFailureDuringScan_data();
    void deviceFailureDuringScan();
    void cancelMidScanThenScanAgain();
    void scanAgainAfterFailureAtFirstRead();
    void scanningProgramEndedFromOutside_data();
    void scanningProgramEndedFromOutside();
    void waitingScanningProgramGoneBeforeTheScan();
    void brokenScanningProgram_data();
    void brokenScanningProgram();
    void impossibleFrames_data();
    void impossibleFrames();
    void cancelReachesAScanningProgramThatIgnoresIt();
    void jobWritesTheScanFile();
    void jobReportsFailureAndCancel();
    void scanFileRoundTrip();
    void scanFileThatIsNoPicture_data();
    void scanFileThatIsNoPicture();
    void sourceChoice_data();
    void sourceChoice();
    void unknownDeviceCannotBeOpened();
    void closedLibraryOpensAgain();

private:
    // A scanning program of a stream and a shell command; its path.
    QString fakeProgram(const QString& name, const QByteArray& stream, const QByteArray& before = {},
                        const QByteArray& after = {});

    // m_config holds the SANE configuration set up once in initTestCase; m_files holds fake
    // programs, their streams and written scan files.
    QTemporaryDir m_config;
    QTemporaryDir m_files;
};

QString tst_SaneScanner::fakeProgram(const QString& name, const QByteArray& stream, const QByteArray& before,
                                     const QByteArray& after)
{
    const QString path = m_files.filePath(name);
    QFile streamFile(path + QStringLiteral(".stream"));
    // qFatal rather than QVERIFY, since QVERIFY cannot return from a function that returns a
    // QString.
    if (!streamFile.open(QIODevice::WriteOnly) || streamFile.write(stream) != stream.size())
        qFatal("cannot write %s", qPrintable(streamFile.fileName()));
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    // The script runs before, then copies <its own path>.stream to its output through $0, then
    // runs after; the stream file lies beside the script, so the script finds it wherever it is.
    script.write("#!/bin/sh\n" + before + "\ncat \"$0.stream\"\n" + after + "\n");
    // The owner execute bit is added so the scanner can start the script as a program.
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    return path;
}

void tst_SaneScanner::initTestCase()
{
    QVERIFY(m_config.isValid());
    // Two test devices, a colour pattern picture, and reads limited to 65536 bytes;
    // frameLayoutsGiveTheSamePicture restores read-limit-size to this value after changing it.
    test::useSaneTestBackend(m_config, {QStringLiteral("number_of_devices 2"),
                                        QStringLiteral("test-picture \"Color pattern\""),
                                        QStringLiteral("read-limit true"), QStringLiteral("read-limit-size 65536")});
}

void tst_SaneScanner::listsTheDevices()
{
    const QList<ScannerDevice> devices = SaneLibrary::shared().devices();
    QStringList names;
    for (const ScannerDevice& d : devices)
        names << d.name;
    // Checked with contains, and the names go into the failure message.
    QVERIFY2(names.contains(QLatin1String("test:0")) && names.contains(QLatin1String("test:1")),
             qPrintable(names.join(QLatin1Char(','))));
    QVERIFY(!devices.constFirst().vendor.isEmpty());
    QVERIFY(!devices.constFirst().model.isEmpty());
}

void tst_SaneScanner::offersColourGreyAndUsualResolutions()
{
    SaneScanner scanner(QStringLiteral("test:0"));
    QCOMPARE(scanner.modes(), (QStringList{QStringLiteral("Gray"), QStringLiteral("Color")}));
    const QList<int> offered = scanner.resolutions();
    QVERIFY(offered.contains(300));
    // Resolutions run from 75 to 1200 dpi, and 300 is among them.
    QCOMPARE(offered.constFirst(), 75);
    QCOMPARE(offered.constLast(), 1200);
    // The bed is 200 by 200 in the unit areaUnit reports, millimetres.
    QCOMPARE(scanner.bed(), (ScanArea{0, 0, 200, 200}));
    QCOMPARE(scanner.areaUnit(), QStringLiteral("mm"));
    scanner.setResolution(300);
    QCOMPARE(scanner.resolution(), 300);
    scanner.setMode(QStringLiteral("Color"));
    QCOMPARE(scanner.mode(), QStringLiteral("Color"));
}

void tst_SaneScanner::pictureSizeFollowsResolutionAndArea_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<ScanArea>("area");
    // At 100 dpi a 25 by 51 mm area gives 98 by 200 pixels; the grey row covers 50 by 20 mm at 150
    // dpi, giving 295 by 118.
    QTest::newRow("colour 100 dpi corner") << "Color" << 100 << ScanArea{0, 0, 25, 51};
    QTest::newRow("grey 150 dpi inside the bed") << "Gray" << 150 << ScanArea{10, 20, 60, 40};
    QTest::newRow("colour 75 dpi whole bed") << "Color" << 75 << ScanArea{0, 0, 200, 200};
    QTest::newRow("colour 600 dpi whole bed") << "Color" << 600 << ScanArea{0, 0, 200, 200};
}

void tst_SaneScanner::pictureSizeFollowsResolutionAndArea()
{
    QFETCH(QString, mode);
    QFETCH(int, dpi);
    QFETCH(ScanArea, area);
    SaneScanner scanner(QStringLiteral("test:0"));
    scanner.setMode(mode);
    scanner.setResolution(dpi);
    scanner.setArea(area);
    const std::optional<QImage> picture = scanner.scan();
    QVERIFY(picture);
    // Grey scans come back as Format_RGB32 too, with equal channels, which isGrey then checks.
    QCOMPARE(picture->format(), QImage::Format_RGB32);
    QCOMPARE(picture->size(), QSize(pixels(area.right - area.left, dpi), pixels(area.bottom - area.top, dpi)));
    // A colour scan of the colour pattern must hold at least one pixel whose channels differ.
    QCOMPARE(isGrey(*picture), mode == QLatin1String("Gray"));
}

void tst_SaneScanner::frameLayoutsGiveTheSamePicture_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("lostPixels");
    // The colour pattern tells the channels apart; the grid is drawn alike at every depth.
    QTest::newRow("three passes") << "Color pattern" << "Color" << "three-pass" << "true" << 0;
    QTest::newRow("three passes, blue first") << "Color pattern" << "Color" << "three-pass-order" << "BGR" << 0;
    QTest::newRow("16-bit colour") << "Grid" << "Color" << "depth" << "16" << 0;
    QTest::newRow("16-bit grey") << "Grid" << "Gray" << "depth" << "16" << 0;
    QTest::newRow("1-bit line art") << "Grid" << "Gray" << "depth" << "1" << 0;
    // ppl-loss 7 makes the device drop pixels at each line end, so the picture is 7 pixels
    // narrower than the plain one.
    QTest::newRow("pixels lost at line end") << "Color pattern" << "Color" << "ppl-loss" << "7" << 7;
    // Many small reads: rows split across reads, and the memory shared with the scanning
    // program reused many times over.
    QTest::newRow("small odd reads") << "Color pattern" << "Color" << "read-limit-size" << "1001" << 0;
}

// The test device draws the same picture however it sends it, so every layout must decode
// to the picture of a plain 8-bit scan.
void tst_SaneScanner::frameLayoutsGiveTheSamePicture()
{
    QFETCH(QString, picture);
    QFETCH(QString, mode);
    QFETCH(QString, option);
    QFETCH(QString, value);
    QFETCH(int, lostPixels);
    // Each call opens a fresh scanner on test:1; three-pass-order is only set after three-pass is
    // switched on.
    const auto scanWith = [&](bool changed) {
        SaneScanner scanner(QStringLiteral("test:1"));
        scanner.setOption(QStringLiteral("test-picture"), picture);
        scanner.setMode(mode);
        scanner.setResolution(50);
        scanner.setArea({0, 0, 123, 77});
        if (changed) {
            if (option == QLatin1String("three-pass-order"))
                scanner.setOption(QStringLiteral("three-pass"), QStringLiteral("true"));
            scanner.setOption(option, value);
        }
        std::optional<QImage> result = scanner.scan();
        // The test device keeps its options from one opening to the next.
        scanner.setOption(QStringLiteral("test-picture"), QStringLiteral("Color pattern"));
        scanner.setOption(QStringLiteral("depth"), QStringLiteral("8"));
        scanner.setOption(QStringLiteral("ppl-loss"), QStringLiteral("0"));
        scanner.setOption(QStringLiteral("read-limit-size"), QStringLiteral("65536"));
        if (scanner.mode() == QLatin1String("Color"))
            scanner.setOption(QStringLiteral("three-pass"), QStringLiteral("false"));
        return result;
    };
    // The plain 8-bit scan runs first and is the reference for the changed one.
    const std::optional<QImage> plain = scanWith(false);
    const std::optional<QImage> other = scanWith(true);
    QVERIFY(plain && other);
    QCOMPARE(other->width(), plain->width() - lostPixels);
    QCOMPARE(other->height(), plain->height());
    // The changed picture must equal the left part of the plain one, as wide as itself, pixel for
    // pixel.
    QVERIFY(*other == plain->copy(QRect(QPoint(0, 0), other->size())));
}

void tst_SaneScanner::handScannerOfUnknownLength()
{
    SaneScanner scanner(QStringLiteral("test:0"));
    scanner.setMode(QStringLiteral("Color"));
    scanner.setResolution(100);
    scanner.setOption(QStringLiteral("hand-scanner"), QStringLiteral("true"));
    // Starting at -1 shows that the callback ran; the final value 0 is how an unknown length is
    // reported.
    qint64 lastExpected = -1;
    const std::optional<QImage> picture = scanner.scan([&](qint64, qint64 expected) { lastExpected = expected; });
    scanner.setOption(QStringLiteral("hand-scanner"), QStringLiteral("false"));
    QVERIFY(picture);
    QCOMPARE(lastExpected, 0);
    // 110 mm at 100 dpi is 433 pixels; the height is only checked to be above zero, as the length
    // is not known beforehand.
    QCOMPARE(picture->width(), pixels(110, 100));
    QVERIFY(picture->height() > 0);
}

void tst_SaneScanner::optionOfWrongKindOrUnknown()
{
    SaneScanner scanner(QStringLiteral("test:0"));
    try {
        scanner.setOption(QStringLiteral("hand-scanner"), QStringLiteral("maybe"));
        QFAIL("a word for a yes/no option was taken");
    } catch (const RuntimeError& e) {
        // A word that is not yes or no for a yes/no option gives TypeMismatch; an unknown name
        // gives SubscriptOutOfRange.
        QCOMPARE(e.number, Err::TypeMismatch);
    }
    try {
        scanner.setOption(QStringLiteral("no-such-option"), QStringLiteral("1"));
        QFAIL("an unknown option was taken");
    } catch (const RuntimeError& e) {
        QCOMPARE(e.number, Err::SubscriptOutOfRange);
    }
}

void tst_SaneScanner::deviceFailureDuringScan_data()
{
    QTest::addColumn<QString>("status");
    QTest::newRow("device gone (I/O error)") << "SANE_STATUS_IO_ERROR";
    QTest::newRow("jammed") << "SANE_STATUS_JAMMED";
    // Every failing status maps to Err::DeviceIO with a non-empty description.
    QTest::newRow("out of memory") << "SANE_STATUS_NO_MEM";
}

void tst_SaneScanner::deviceFailureDuringScan()
{
    QFETCH(QString, status);
    SaneScanner scanner(QStringLiteral("test:0"));
    scanner.setResolution(75);
    scanner.setOption(QStringLiteral("read-return-value"), status);
    try {
        scanner.scan();
        QFAIL("a failing device gave a picture");
    } catch (const RuntimeError& e) {
        QCOMPARE(e.number, Err::DeviceIO);
        QVERIFY(!e.description.isEmpty());
    }
    // The device is usable again once it behaves.
    scanner.setOption(QStringLiteral("read-return-value"), QStringLiteral("Default"));
    // The same scanner object scans again once the read value is Default, with no reopening.
    QVERIFY(scanner.scan());
}

void tst_SaneScanner::cancelMidScanThenScanAgain()
{
    SaneScanner scanner(QStringLiteral("test:0"));
    scanner.setMode(QStringLiteral("Color"));
    scanner.setResolution(300);
    // A 5000 read delay keeps the scan running, so the first progress call comes well before the
    // end.
    scanner.setOption(QStringLiteral("read-delay"), QStringLiteral("true"));
    scanner.setOption(QStringLiteral("read-delay-duration"), QStringLiteral("5000"));
    qint64 seen = 0;
    qint64 expectedBytes = 0;
    // Cancelled from the reading thread itself once data flows: deterministic, mid-scan.
    const std::optional<QImage> picture = scanner.scan([&](qint64 done, qint64 expected) {
        seen = done;
        expectedBytes = expected;
        // Cancelling on the first call means seen is the first amount read, so it lies strictly
        // between 0 and the expected total.
        scanner.cancel();
    });
    QVERIFY(!picture);
    QVERIFY(seen > 0);
    QVERIFY(seen < expectedBytes);
    scanner.setOption(QStringLiteral("read-delay"), QStringLiteral("false"));
    // The delay is off and the resolution low, so the scan that proves recovery is quick.
    scanner.setResolution(50);
    QVERIFY(scanner.scan());
}

void tst_SaneScanner::scanAgainAfterFailureAtFirstRead()
{
    // The device fails its first read while its reading thread is still starting up; ending
    // that thread may leave a lock of the C library taken, which once hung the next scan.
    SaneScanner scanner(QStringLiteral("test:0"));
    scanner.setResolution(75);
    // Twenty rounds make a hang at the failing first read more likely to show.
    for (int i = 0; i < 20; ++i) {
        scanner.setOption(QStringLiteral("read-return-value"), QStringLiteral("SANE_STATUS_IO_ERROR"));
        const RuntimeError e = scanError(scanner);
        QCOMPARE(e.number, Err::DeviceIO);
        // The description must be exactly SANE's own text for the status.
        QCOMPARE(e.description, QString::fromUtf8(sane_strstatus(SANE_STATUS_IO_ERROR)));
        scanner.setOption(QStringLiteral("read-return-value"), QStringLiteral("Default"));
        QVERIFY(scanner.scan());
        // Exactly one child is left after each round: the program waiting for the next scan.
        QCOMPARE(scanningPrograms().size(), 1);
    }
}

void tst_SaneScanner::scanningProgramEndedFromOutside_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("killed") << SIGKILL;
    // Stopped, but not by our cancel: the scan failed.
    QTest::newRow("terminated") << SIGTERM;
}

void tst_SaneScanner::scanningProgramEndedFromOutside()
{
    QFETCH(int, signal);
    SaneScanner scanner(QStringLiteral("test:0"));
    scanner.setMode(QStringLiteral("Color"));
    scanner.setResolution(300);
    scanner.setOption(QStringLiteral("read-delay"), QStringLiteral("true"));
    scanner.setOption(QStringLiteral("read-delay-duration"), QStringLiteral("5000"));
    bool ended = false;
    // Only the first progress call sends the signal, to every unreaped child of this process;
    // ended holds whether the last kill succeeded.
    const RuntimeError e = scanError(scanner, [&](qint64, qint64) {
        if (!ended)
            for (pid_t pid : scanningPrograms())
                ended = ::kill(pid, signal) == 0;
    });
    QVERIFY(ended);
    QCOMPARE(e.number, Err::DeviceIO);
    // Both a kill and a SIGTERM are reported as the program ending early, not as a cancel.
    QVERIFY2(e.description.contains(QLatin1String("ended before the scan")), qPrintable(e.description));
    // The killed program has been reaped and one new program waits.
    QCOMPARE(scanningPrograms().size(), 1);
    scanner.setOption(QStringLiteral("read-delay"), QStringLiteral("false"));
    scanner.setResolution(50);
    QVERIFY(scanner.scan());
}

// The program that waits for the next scan may die meanwhile; the scan starts another.
void tst_SaneScanner::waitingScanningProgramGoneBeforeTheScan()
{
    SaneScanner scanner(QStringLiteral("test:0"));
    scanner.setResolution(50);
    const QList<pid_t> waiting = scanningPrograms();
    // Opening the scanner leaves one program already waiting before any scan.
    QCOMPARE(waiting.size(), 1);
    QCOMPARE(::kill(waiting.constFirst(), SIGKILL), 0);
    // Dead, not yet reaped: the scanner reaps what it started.
    TRY_VERIFY(processState(waiting.constFirst()) == 'Z');
    QVERIFY(scanner.scan());
    QCOMPARE(scanningPrograms().size(), 1);
    // The waiting program after the scan has a different pid from the killed one.
    QVERIFY(!scanningPrograms().contains(waiting.constFirst()));
}

void tst_SaneScanner::brokenScanningProgram_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QString>("text");
    // An 8-bit frame and three rows of data with no FrameEnd, reused by several rows below.
    const QByteArray someRows = frame(8) + data(0, 90);
    QTest::newRow("not a scan stream") << QByteArray("P6\n10 10\n255\n") << "cannot be read";
    QTest::newRow("ends without a word") << QByteArray() << "ended before the scan";
    QTest::newRow("ends inside a frame") << someRows << "ended before the scan";
    // Dropping the last 5 bytes cuts the data message's slot record short.
    QTest::newRow("cut inside a message") << someRows.left(someRows.size() - 5) << "ended before the scan";
    QTest::newRow("message of an impossible length") << frame(8) + message(ScanStream::Tag::Data, {}, 0xffffffffu)
                                                     << "cannot be read";
    // Slot numbers run from 0 to Slots - 1, so Slots itself is one past the end.
    QTest::newRow("data in a slot that does not exist") << frame(8) + data(ScanStream::Slots, 30) << "cannot be read";
    QTest::newRow("data longer than a slot") << frame(8) + data(1, ScanStream::Chunk + 1) << "cannot be read";
    QTest::newRow("data before a frame") << data(0, 30) << "cannot be read";
    QTest::newRow("end of a frame never begun") << message(ScanStream::Tag::FrameEnd) << "cannot be read";
    // 12 is not a depth the frame decoder accepts.
    QTest::newRow("frame of an unknown depth") << frame(12) << "Unsupported picture format";
    QTest::newRow("frame without rows") << frame(8) + message(ScanStream::Tag::FrameEnd) << "sent no picture";
    QTest::newRow("device failure passes its text") << someRows + failure("Scanner cover is open")
                                                    << "Scanner cover is open";
    // This row's stream is not used: the program path points into a folder none/ that does not
    // exist, and the error must name that path.
    QTest::newRow("program missing") << QByteArray() << "is missing";
}

// Whatever the scanning program does, the scan fails with a clear text, the program is
// reaped, and the device scans again with the real program.
void tst_SaneScanner::brokenScanningProgram()
{
    QFETCH(QByteArray, stream);
    QFETCH(QString, text);
    const bool missing = text == QLatin1String("is missing");
    const QString program = missing ? m_files.filePath(QStringLiteral("none/tessaly-scan"))
                                    : fakeProgram(QStringLiteral("broken"), stream);
    SaneScanner scanner(QStringLiteral("test:0"));
    scanner.setResolution(50);
    {
        // The scope ends the override before the final scan, which must use the real program.
        const OtherScanningProgram other(program);
        const RuntimeError e = scanError(scanner);
        QCOMPARE(e.number, Err::DeviceIO);
        // Each row's text must appear in the description; the missing-program row also needs the
        // program path in it.
        QVERIFY2(e.description.contains(text), qPrintable(e.description));
        if (missing)
            QVERIFY2(e.description.contains(program), qPrintable(e.description));
        QCOMPARE(scanningPrograms().size(), 1);
    }
    // The failed scan leaves the chosen resolution in place.
    QCOMPARE(scanner.resolution(), 50);
    QVERIFY(scanner.scan());
    QCOMPARE(scanningPrograms().size(), 1);
}

void tst_SaneScanner::impossibleFrames_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("text");
    // A row of data and the end of the frame, where a frame got that far.
    const int width = 70'000'000;
    QByteArray row;
    // The loop sends that many bytes in Chunk-sized data messages, cycling slot numbers from 0 to
    // Slots - 1 and rounding up to a whole chunk; the stream itself holds only message headers.
    for (qint64 sent = 0; sent < width / 8; sent += ScanStream::Chunk)
        row += data(quint32(sent / ScanStream::Chunk % ScanStream::Slots), ScanStream::Chunk);
    row += message(ScanStream::Tag::FrameEnd);
    QTest::newRow("frame type 255") << rawFrame(255, 30, 10, 10, 8) + row << int(Err::DeviceIO)
                                    << "frame of unknown type 255";
    QTest::newRow("lineart 70,000,000 pixels wide") << rawFrame(SANE_FRAME_GRAY, width / 8, width, 1, 1) + row
                                                    << int(Err::OutOfMemory) << "Out of memory";
    // 100,000 pixels of three 16-bit channels make 600,000 bytes per line, and 100,000 lines make
    // 60 GB.
    QTest::newRow("16-bit colour of 60 GB") << rawFrame(SANE_FRAME_RGB, 600'000, 100'000, 100'000, 16) + row
                                            << int(Err::OutOfMemory) << "Out of memory";
    // 4800 dpi over A4 in 16-bit colour: 13 GB of frame and 9 GB of picture.
    QTest::newRow("4800 dpi A4 in 16-bit colour") << rawFrame(SANE_FRAME_RGB, 39'685 * 6, 39'685, 56'125, 16) + row
                                                  << int(Err::OutOfMemory) << "Out of memory";
    // 80,000 pixels at 3 bytes make 240,000 bytes per line, and 100,000 lines make 24 GB.
    QTest::newRow("8-bit colour of 24 GB") << rawFrame(SANE_FRAME_RGB, 240'000, 80'000, 100'000, 8) + row
                                           << int(Err::OutOfMemory) << "Out of memory";
}

// A frame the program cannot take, for its type or its size on this machine, fails the scan
// with a clear error instead of ending the program; the scanner scans again afterwards. The
// address space is held to a little more than the test has, so no machine holds these frames.
void tst_SaneScanner::impossibleFrames()
{
    QFETCH(QByteArray, stream);
    QFETCH(int, error);
    QFETCH(QString, text);
    SaneScanner scanner(QStringLiteral("test:0"));
    scanner.setResolution(50);
    {
        const OtherScanningProgram other(fakeProgram(QStringLiteral("impossible"), stream));
        // 2 << 30 bytes is 2 GiB; active() is checked so the frames never meet an unlimited
        // address space.
        const test::MemoryLimit limit(qint64(2) << 30);
        QVERIFY(limit.active());
        // The job runs the scan and emits finished; waiting is bounded by test::Patience.
        ScanJob job(scanner, m_files.filePath(QStringLiteral("impossible.bmp")));
        QSignalSpy finished(&job, &ScanJob::finished);
        job.start();
        QVERIFY(finished.wait(test::Patience));
        QCOMPARE(job.outcome(), ScanJob::Outcome::Failed);
        QCOMPARE(job.error().number, error);
        QVERIFY2(job.error().description.contains(text), qPrintable(job.error().description));
        // One child is left, the one waiting for the next scan.
        QCOMPARE(scanningPrograms().size(), 1);
    }
    QVERIFY(scanner.scan());
}

// A program that ignores the cancel, as one stuck in a backend does, is killed in the end.
void tst_SaneScanner::cancelReachesAScanningProgramThatIgnoresIt()
{
    // The script ignores SIGTERM before sending its stream and then becomes a 60-second sleep that
    // inherits the ignored signal, so it outlives its stream.
    const QString program = fakeProgram(QStringLiteral("stubborn"),
                                        frame(8) + data(0, 90),
                                        "trap '' TERM", "exec sleep 60");
    SaneScanner scanner(QStringLiteral("test:0"));
    const OtherScanningProgram other(program);
    bool sawData = false;
    const std::optional<QImage> picture = scanner.scan([&](qint64, qint64) {
        sawData = true;
        scanner.cancel();
    });
    QVERIFY(sawData);
    QVERIFY(!picture);
    // The stubborn program has been reaped, and only the new waiting one is left.
    QCOMPARE(scanningPrograms().size(), 1);
}

void tst_SaneScanner::jobWritesTheScanFile()
{
    SaneScanner scanner(QStringLiteral("test:0"));
    scanner.setMode(QStringLiteral("Color"));
    scanner.setResolution(100);
    scanner.setArea({0, 0, 50, 30});
    const QString path = m_files.filePath(QStringLiteral("temp.bmp"));
    ScanJob job(scanner, path);
    QSignalSpy finished(&job, &ScanJob::finished);
    QSignalSpy progress(&job, &ScanJob::progress);
    job.start();
    QVERIFY(finished.wait(test::Patience));
    QCOMPARE(job.outcome(), ScanJob::Outcome::Written);
    QVERIFY(!progress.isEmpty());
    // 50 mm and 30 mm at 100 dpi are 196 and 118 pixels; at 3 bytes per colour pixel that is
    // 69,384 bytes.
    const qint64 bytes = qint64(pixels(50, 100)) * 3 * pixels(30, 100);
    // The last progress signal reports the total as both done and expected.
    QCOMPARE(progress.constLast().at(0).toLongLong(), bytes);
    QCOMPARE(progress.constLast().at(1).toLongLong(), bytes);
    // Any bitmap reader takes the file.
    QImageReader reader(path);
    // The format is read from the file's content, not its name.
    QCOMPARE(reader.format(), QByteArray("bmp"));
    const QImage read = reader.read();
    QCOMPARE(read.size(), QSize(pixels(50, 100), pixels(30, 100)));
    QVERIFY(!isGrey(read));
    // The picture kept in memory is the one in the file.
    QCOMPARE(job.picture(), read.convertToFormat(QImage::Format_RGB32));
}

void tst_SaneScanner::jobReportsFailureAndCancel()
{
    SaneScanner scanner(QStringLiteral("test:0"));
    scanner.setResolution(75);
    const QString path = m_files.filePath(QStringLiteral("failed.bmp"));
    {
        scanner.setOption(QStringLiteral("read-return-value"), QStringLiteral("SANE_STATUS_IO_ERROR"));
        ScanJob job(scanner, path);
        QSignalSpy finished(&job, &ScanJob::finished);
        job.start();
        QVERIFY(finished.wait(test::Patience));
        QCOMPARE(job.outcome(), ScanJob::Outcome::Failed);
        QCOMPARE(job.error().number, Err::DeviceIO);
        // A failed job leaves no file at the path and holds a null picture.
        QVERIFY(!QFile::exists(path));
        QVERIFY(job.picture().isNull());
        scanner.setOption(QStringLiteral("read-return-value"), QStringLiteral("Default"));
    }
    {
        // Cancel from this thread while the worker reads, as the window's Cancel button does.
        scanner.setResolution(300);
        scanner.setOption(QStringLiteral("read-delay"), QStringLiteral("true"));
        scanner.setOption(QStringLiteral("read-delay-duration"), QStringLiteral("5000"));
        ScanJob job(scanner, path);
        QSignalSpy finished(&job, &ScanJob::finished);
        QSignalSpy progress(&job, &ScanJob::progress);
        job.start();
        // Waiting for the first progress signal ensures the cancel arrives while the worker reads.
        QVERIFY(progress.wait(test::Patience));
        job.cancel();
        QVERIFY(finished.wait(test::Patience));
        QCOMPARE(job.outcome(), ScanJob::Outcome::Cancelled);
        QVERIFY(!QFile::exists(path));
        QVERIFY(job.picture().isNull());
        scanner.setOption(QStringLiteral("read-delay"), QStringLiteral("false"));
    }
    {
        // A job destroyed while scanning stops the scan before the scanner goes.
        scanner.setOption(QStringLiteral("read-delay"), QStringLiteral("true"));
        auto job = std::make_unique<ScanJob>(scanner, path);
        QSignalSpy progress(job.get(), &ScanJob::progress);
        job->start();
        QVERIFY(progress.wait(test::Patience));
        // reset destroys the job mid-scan; no file must be left behind.
        job.reset();
        QVERIFY(!QFile::exists(path));
        scanner.setOption(QStringLiteral("read-delay"), QStringLiteral("false"));
    }
}

void tst_SaneScanner::scanFileRoundTrip()
{
    // An odd width of 37 gives rows that are not a whole multiple of four bytes in 24-bit form; x
    // * 7, y * 23 and the product mod 256 all stay within 0 to 255.
    QImage picture(37, 11, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 7, y * 23, (x * y) % 256));
    const QString path = m_files.filePath(QStringLiteral("round.bmp"));
    ScanFile::write(picture, path);
    // ScanFile::load must give back exactly what ScanFile::write stored, and Qt's own reader must
    // read the same pixels.
    QCOMPARE(ScanFile::load(path), picture);
    QImageReader reader(path);
    QCOMPARE(reader.read().convertToFormat(QImage::Format_RGB32), picture);
    // A bitmap in another layout (bottom-up, 24 bits) goes through the general loader.
    const QString other = m_files.filePath(QStringLiteral("other.bmp"));
    QVERIFY(picture.save(other, "BMP"));
    QCOMPARE(ScanFile::load(other), picture);
}

void tst_SaneScanner::scanFileThatIsNoPicture_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("number");
    QByteArray truncated;
    {
        QImage picture(20, 20, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const QString path = m_files.filePath(QStringLiteral("whole.bmp"));
        ScanFile::write(picture, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Keeping 54 bytes plus 7 rows of 20 four-byte pixels, 614 bytes in all, cuts the file in
        // the middle of its pixel rows.
        truncated = file.readAll().left(54 + 20 * 4 * 7);
    }
    QTest::newRow("text") << QByteArray("not a picture at all") << Err::InvalidPicture;
    QTest::newRow("empty") << QByteArray() << Err::InvalidPicture;
    QTest::newRow("cut short") << truncated << Err::InvalidPicture;
}

void tst_SaneScanner::scanFileThatIsNoPicture()
{
    QFETCH(QByteArray, content);
    QFETCH(int, number);
    const QString path = m_files.filePath(QStringLiteral("bad.bmp"));
    QFile file(path);
    // Truncate, because every row reuses the same path.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    try {
        ScanFile::load(path);
        QFAIL("a damaged scan file loaded");
    } catch (const RuntimeError& e) {
        // Text, an empty file and a cut file all fail with InvalidPicture.
        QCOMPARE(e.number, number);
    }
}

void tst_SaneScanner::sourceChoice_data()
{
    QTest::addColumn<QString>("thisRun");
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<QString>("expected");
    // The device chosen in this run wins if it is still present, then the remembered one if
    // present, otherwise the first device.
    QTest::newRow("nothing chosen yet: first") << "" << "" << "a:0";
    QTest::newRow("remembered from an earlier run") << "" << "b:1" << "b:1";
    QTest::newRow("chosen in this run beats remembered") << "a:0" << "b:1" << "a:0";
    QTest::newRow("remembered device gone: first") << "" << "gone:9" << "a:0";
    QTest::newRow("device chosen in this run gone") << "gone:9" << "b:1" << "b:1";
}

void tst_SaneScanner::sourceChoice()
{
    QFETCH(QString, thisRun);
    QFETCH(QString, remembered);
    QFETCH(QString, expected);
    // Each device has a name and three empty fields.
    const QList<ScannerDevice> devices{{QStringLiteral("a:0"), {}, {}, {}}, {QStringLiteral("b:1"), {}, {}, {}}};
    QCOMPARE(ScannerSource::pick(devices, thisRun, remembered), expected);
    try {
        // With no devices at all, any choice gives DeviceUnavailable.
        ScannerSource::pick({}, thisRun, remembered);
        QFAIL("a source was picked from no devices");
    } catch (const RuntimeError& e) {
        QCOMPARE(e.number, Err::DeviceUnavailable);
    }
}

void tst_SaneScanner::unknownDeviceCannotBeOpened()
{
    try {
        // Only test:0 and test:1 are configured, so test:7 cannot be opened.
        SaneScanner scanner(QStringLiteral("test:7"));
        QFAIL("a device that is not there opened");
    } catch (const RuntimeError& e) {
        QCOMPARE(e.number, Err::DeviceUnavailable);
    }
}

void tst_SaneScanner::closedLibraryOpensAgain()
{
    // The chosen source must outlive closing the library and come back from the next shared().
    SaneLibrary::shared().setChosenSource(QStringLiteral("test:1"));
    SaneLibrary::close();
    // The scanning program waiting for a scan goes with SANE.
    QVERIFY(scanningPrograms().isEmpty());
    // A second close of a closed library must not fail.
    SaneLibrary::close();
    SaneLibrary& library = SaneLibrary::shared();
    QCOMPARE(library.chosenSource(), QStringLiteral("test:1"));
    SaneScanner scanner(QStringLiteral("test:1"));
    scanner.setResolution(50);
    QVERIFY(scanner.scan());
    // The chosen source is cleared at the end, so it is left empty.
    library.setChosenSource(QString());
}

QTEST_GUILESS_MAIN(tst_SaneScanner)
#include "tst_SaneScanner.moc"

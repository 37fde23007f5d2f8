// A whole-bed colour scan at 300 dpi from the SANE test device: from the scanner window's
// Acquire to the picture shown in its preview, against scanimage writing the same scan with
// the same options to a file, alternating, in the same run.

#include "acquire/ui/ScanDialog.h"
#include "acquire/ui/Scanner.h"
#include "ui/PictureDisplay.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QThread>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tessaly;

namespace {

constexpr int Runs = 15;
constexpr double Target = 1.2;
constexpr int Dpi = 300;

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Starts the scan the moment the scan dialog appears, whole bed, colour, 300 dpi.
class ScanAtOnce : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<ScanDialog*>(watched))
                QMetaObject::invokeMethod(dialog, [dialog] {
                    dialog->ScanMode->setCurrentText(QStringLiteral("Color"));
                    dialog->ScanResolution->setCurrentIndex(dialog->ScanResolution->findData(Dpi));
                    dialog->AreaLeft->setValue(0);
                    dialog->AreaTop->setValue(0);
                    dialog->AreaRight->setValue(200);
                    dialog->AreaBottom->setValue(200);
                    dialog->ScanButton->click();
                }, Qt::QueuedConnection);
        return false;
    }
};

qint64 acquireToShown(Scanner& scanner)
{
    QElapsedTimer timer;
    timer.start();
    scanner.Command3->click();
    scanner.Image1->repaint();
    const qint64 elapsed = timer.nsecsElapsed();
    if (scanner.Image1->picture().size() != QSize(2362, 2362))
        qFatal("scan has the wrong size");
    return elapsed;
}

qint64 scanimage(const QString& program, const QString& output)
{
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.start(program, {QStringLiteral("-d"), QStringLiteral("test:0"), QStringLiteral("--mode"),
                            QStringLiteral("Color"), QStringLiteral("--resolution"), QString::number(Dpi),
                            QStringLiteral("-l"), QStringLiteral("0"), QStringLiteral("-t"), QStringLiteral("0"),
                            QStringLiteral("-x"), QStringLiteral("200"), QStringLiteral("-y"), QStringLiteral("200"),
                            QStringLiteral("--format=pnm"), QStringLiteral("-o"), output});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        qFatal("scanimage failed: %s", process.readAllStandardError().constData());
    return timer.nsecsElapsed();
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir config;
    QTemporaryDir home;
    writeFile(config.filePath(QStringLiteral("dll.conf")), "test\n");
    writeFile(config.filePath(QStringLiteral("test.conf")), "number_of_devices 1\ntest-picture \"Color pattern\"\n");
    qputenv("SANE_CONFIG_DIR", (config.path() + QLatin1Char(':')).toLocal8Bit());
    QApplication app(argc, argv);

    const QString program = QStandardPaths::findExecutable(QStringLiteral("scanimage"));
    if (program.isEmpty()) {
        std::printf("scanimage is missing: install sane-utils (scripts/setup.sh --bench)\n");
        return 1;
    }
    SettingsFile(ProgramFolder(home.path()).settingsFile()).write(SettingsKeys::ScannerSource, QStringLiteral("test:0"));
    Scanner scanner(ProgramFolder(home.path()), {});
    scanner.show();
    ScanAtOnce scanAtOnce;
    app.installEventFilter(&scanAtOnce);
    const QString output = home.filePath(QStringLiteral("scanimage.pnm"));

    // One of each first, so libraries and caches are warm for both.
    acquireToShown(scanner);
    scanimage(program, output);
    std::vector<double> ratios;
    // Each measurement starts after a pause, as a user's next scan does: what one side leaves
    // running in the background (the program readies its scanning program for the next scan)
    // must not slow the other side's measurement.
    const auto settled = [](auto measure) {
        QThread::msleep(200);
        return measure();
    };
    for (int i = 0; i < Runs; ++i) {
        const bool windowFirst = i % 2 == 0;
        const auto shown = [&] { return acquireToShown(scanner); };
        const auto baseline = [&] { return scanimage(program, output); };
        const qint64 a = windowFirst ? settled(shown) : 0;
        const qint64 b = settled(baseline);
        const qint64 window = windowFirst ? a : settled(shown);
        ratios.push_back(double(window) / double(b));
        std::printf("run %d: acquire to shown %.1f ms, scanimage %.1f ms, ratio %.2f\n", i + 1, window / 1e6, b / 1e6,
                    ratios.back());
    }
    std::sort(ratios.begin(), ratios.end());
    const double median = ratios[ratios.size() / 2];
    std::printf("whole-bed colour scan at %d dpi, acquire to shown / scanimage: median %.2f, minimum %.2f "
                "(target at most %.1f): %s\n",
                Dpi, median, ratios.front(), Target, median <= Target ? "met" : "NOT MET");
    return 0;
}

#include "app/CommandLine.h"
#include "app/HeadlessJob.h"
#include "base/ProgramFolder.h"
#include "base/ShippedData.h"
#include "app/StartPictures.h"
#include "base/Version.h"
#include "catalogue/CoverCatalogue.h"
#include "app/ui/TSY.h"
#include "ui/ModeContext.h"
#include "app/ui/mode.h"
#include "coverfile/ui/CoverFileController.h"
#include "print/QtPrinter.h"
#include "settings/LanguageText.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <cstdlib>


using namespace tessaly;

namespace {

QStringList rawArguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// A batch job needs no display: it draws offscreen and prints through the same code.
int runHeadless(int argc, char** argv, const CommandLine& command)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The job's own message is what a batch user reads; the toolkit's notes about its
    // environment would only bury it. Critical and fatal messages still get through.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            QTextStream(stderr) << message << '\n';
    });
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream errors(stderr);
    return HeadlessJob(out, errors).run(command);
}

int runWindows(int argc, char** argv, const CommandLine& command)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessaly"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/tessaly.svg")));

    const ProgramFolder folder(ProgramFolder::choose(command.home));
    if (!folder.ensureExists()) {
        QMessageBox::critical(nullptr, QStringLiteral("Tessaly"),
                              QStringLiteral("The program folder cannot be created:\n") + folder.path());
        return 1;
    }
    ShippedData::copyIfMissing(folder, QStringLiteral("Language.dll"));
    QtPrinter printer;
    // The main window is built while the splash shows, so it appears at the splash's tick.
    mode* window = nullptr;
    const auto build = [&window, &folder, &printer, &command] {
        if (window)
            return;
        window = new mode(folder, printer);
        window->load();
        StartPictures::open(window->document(), window->statusLine(), window->context().settings, command.pictures);
    };
    auto* splash = new TSY(
        [&window, build, &command] {
            build();
            window->show();
            // Once the window shows, so a message about a damaged file stands over it, not behind.
            if (!command.startCover.isEmpty())
                QTimer::singleShot(0, window, [window, path = command.startCover] { window->coverFiles().open(path); });
        },
        LanguageText(folder));
    splash->show();
    QTimer::singleShot(50, splash, build);
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    QString error;
    const auto command = CommandLine::parse(rawArguments(argc, argv), &error);
    if (!command) {
        QTextStream(stderr) << error << "\n\n" << CommandLine::usage();
        return 2;
    }
    if (command->help) {
        QTextStream(stdout) << CommandLine::usage();
        return 0;
    }
    if (command->version) {
        QTextStream(stdout) << "Tessaly " << Version::text() << '\n';
        return 0;
    }
    if (command->listCovers) {
        QTextStream out(stdout);
        for (const QString& entry : CoverCatalogue::entries()) {
            if (entry != QLatin1String(CoverCatalogue::Separator))
                out << entry << '\n';
        }
        return 0;
    }
    if (!command->headless())
        return runWindows(argc, argv, *command);
    return runHeadless(argc, argv, *command);
}

#include "app/CommandLine.h"
#include "app/HeadlessJob.h"
#include "app/ProgramFolder.h"
#include "app/ShippedData.h"
#include "app/StartPictures.h"
#include "app/Version.h"
#include "catalogue/CoverCatalogue.h"
#include "app/ui/TSY.h"
#include "app/ui/ModeContext.h"
#include "app/ui/mode.h"
#include "print/QtPrinter.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

using namespace tessaly;

namespace {

QStringList rawArguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// A batch job spends much of its time filling fresh memory: decoded and scaled pictures of tens of
// megabytes, one page fault per 4 KB page. The C library hands out large pages where the system
// allows only with this setting, which it reads at start; so a batch job starts itself once more
// with it. Should that fail, the job runs as it is.
void restartWithLargePages(char** argv)
{
    const QByteArray tunables = qgetenv("GLIBC_TUNABLES");
    if (tunables.contains("glibc.malloc.hugetlb"))
        return;
    const QByteArray large = "glibc.malloc.hugetlb=1";
    if (setenv("GLIBC_TUNABLES", (tunables.isEmpty() ? large : tunables + ':' + large).constData(), 1) != 0)
        return;
    execv("/proc/self/exe", argv);
    if (tunables.isEmpty())
        unsetenv("GLIBC_TUNABLES");
    else
        setenv("GLIBC_TUNABLES", tunables.constData(), 1);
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
    QTextStream errors(stderr);
    return HeadlessJob(errors).run(command);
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
    auto* splash = new TSY([&window, build] {
        build();
        window->show();
    });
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
    restartWithLargePages(argv);
    return runHeadless(argc, argv, *command);
}

#include "app/ProgramFolder.h"
#include "app/ui/TSY.h"
#include "app/ui/mode.h"
#include "print/QtPrinter.h"

#include <QApplication>
#include <QMessageBox>

using namespace tessaly;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessaly"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/tessaly.svg")));

    const ProgramFolder folder(ProgramFolder::choose(QApplication::arguments()));
    if (!folder.ensureExists()) {
        QMessageBox::critical(nullptr, QStringLiteral("Tessaly"),
                              QStringLiteral("The program folder cannot be created:\n") + folder.path());
        return 1;
    }
    QtPrinter printer;
    auto* splash = new TSY([&folder, &printer] {
        auto* window = new mode(folder, printer);
        window->load();
        window->show();
    });
    splash->show();
    return app.exec();
}

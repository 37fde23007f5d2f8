#include "app/HeadlessJob.h"

#include "app/CommandLine.h"
#include "app/CoverDocument.h"
#include "app/CoverSlots.h"
#include "app/DocumentPrint.h"
#include "app/ProgramFolder.h"
#include "app/StatusLine.h"
#include "base/RuntimeError.h"
#include "base/StatusText.h"
#include "catalogue/CoverCatalogue.h"
#include "print/CoverPrinter.h"
#include "print/QtPrinter.h"
#include "settings/OptionSettings.h"
#include "settings/SettingsFile.h"

#include <QTextStream>

namespace tessaly {

namespace {

// Printing's progress goes to the status line; there are no buttons or counter to show.
struct StatusOnly : PrintObserver {
    StatusLine& status;
    explicit StatusOnly(StatusLine& line)
        : status(line)
    {
    }
    void showStatus(const QString& text) override { status.setText(text); }
};

} // namespace

HeadlessJob::HeadlessJob(QTextStream& errors)
    : m_errors(errors)
{
}

int HeadlessJob::failed(const QString& status)
{
    m_errors << status << Qt::endl;
    return 1;
}

int HeadlessJob::run(const CommandLine& command)
{
    const ProgramFolder folder(ProgramFolder::choose(command.home));
    if (!folder.ensureExists())
        return failed(StatusText::error(RuntimeError::of(Err::PathNotFound)) + QStringLiteral(": ") + folder.path());
    const CoverType* type = CoverCatalogue::find(command.cover);
    if (!type)
        return failed(StatusText::status(QStringLiteral("Error! Not a cover type of the catalogue: \"") +
                                         command.cover + QLatin1Char('"')));
    SettingsFile settings(folder.settingsFile());
    // A first run gets the same defaults as the first start of the program.
    OptionSettings::load(settings);

    CoverDocument document;
    StatusLine status;
    CoverLayout layout;
    type->writeGeometry(layout);
    document.setCoverType(type->entry, type->family, layout);
    document.setCaptions(type->caption1, type->caption2);

    CoverSlots loader(document, status, settings);
    for (int slot : {1, 2}) {
        const QString& file = slot == 1 ? command.slot1 : command.slot2;
        if (file.isEmpty())
            continue;
        loader.openFile(slot, file);
        if (status.isError())
            return failed(status.text());
    }

    QtPrinter system;
    StatusOnly observer(status);
    CoverPrinter printer(system, settings, observer);
    const CoverPrinter::Input input = DocumentPrint::input(document, command.copies);
    if (command.print) {
        const bool sent = command.only ? printer.PrintSlot(command.only, input) : printer.PrintBothSlots(input);
        return sent ? 0 : failed(status.text());
    }
    try {
        printer.exportPdf(*QtPrinter::forPdf(command.pdf), input, command.only);
    } catch (const RuntimeError& e) {
        return failed(StatusText::failure(e));
    }
    return 0;
}

} // namespace tessaly

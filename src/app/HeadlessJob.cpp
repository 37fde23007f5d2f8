#include "app/HeadlessJob.h"

#include "app/CommandLine.h"
#include "app/CoverSlots.h"
#include "app/ProgramFolder.h"
#include "base/RuntimeError.h"
#include "base/StatusText.h"
#include "catalogue/CoverCatalogue.h"
#include "print/CoverPrinter.h"
#include "print/QtPrinter.h"
#include "settings/OptionSettings.h"
#include "settings/SettingsFile.h"
#include "templates/TemplateLoad.h"

#include <QTextStream>

namespace tessaly {

HeadlessJob::HeadlessJob(QTextStream& errors)
    : m_errors(errors)
{
}

void HeadlessJob::setStatus(const QString& text)
{
    m_status = text;
}

QString HeadlessJob::slotCaption(int slot) const
{
    return slot == 1 ? m_caption1 : m_caption2;
}

void HeadlessJob::setSlotPicture(int slot, const QImage& picture)
{
    (slot == 1 ? m_picture1 : m_picture2) = picture;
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
        return failed(QStringLiteral("Status: Error! 76 Path not found: ") + folder.path());
    const CoverType* type = CoverCatalogue::find(command.cover);
    if (!type)
        return failed(QStringLiteral("Status: Error! Not a cover type of the catalogue: \"") + command.cover +
                      QLatin1Char('"'));
    SettingsFile settings(folder.settingsFile());
    // A first run gets the same defaults as the first start of the program.
    OptionSettings::load(settings);
    m_coverType = type->entry;
    m_caption1 = type->caption1;
    m_caption2 = type->caption2;
    CoverLayout layout;
    type->writeGeometry(layout);
    if (!command.templateFile.isEmpty()) {
        const TemplateLoad load = TemplateLoad::plan(TemplateFile::read(command.templateFile), layout);
        if (load.corruptMessage())
            return failed(StatusText::status(TemplateLoad::CorruptMessage + QStringLiteral(": ") + command.templateFile));
        layout = load.layout;
        m_caption1 = load.caption1;
        m_caption2.clear();
    }

    CoverSlots loader(*this, settings);
    for (int slot : {1, 2}) {
        const QString& file = slot == 1 ? command.slot1 : command.slot2;
        if (file.isEmpty())
            continue;
        loader.openFile(slot, file);
        if (m_status.startsWith(QLatin1String("Status: Error!")))
            return failed(m_status);
    }

    QtPrinter system;
    CoverPrinter printer(
        system, [&settings](const QString& key) { return settings.read(key); },
        [&settings](const QString& key, const QString& value) { settings.write(key, value); }, *this);
    const CoverPrinter::Input input{m_picture1, m_picture2, m_caption1, m_caption2,
                                    layout,     command.copies, m_coverType};
    if (command.print) {
        const bool sent = command.only ? printer.PrintSlot(command.only, input) : printer.PrintBothSlots(input);
        return sent ? 0 : failed(m_status);
    }
    try {
        printer.exportPdf(*QtPrinter::forPdf(command.pdf), input, command.only);
    } catch (const RuntimeError& e) {
        return failed(QStringLiteral("Status: ") + e.numbered());
    }
    return 0;
}

} // namespace tessaly

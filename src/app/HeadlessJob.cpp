#include "app/HeadlessJob.h"

#include "app/CommandLine.h"
#include "document/CoverDocument.h"
#include "document/CoverSlots.h"
#include "document/FaceTexts.h"
#include "print/JobOptions.h"
#include "print/CopyCount.h"
#include "print/DocumentPrint.h"
#include "base/ProgramFolder.h"
#include "document/StatusLine.h"
#include "base/RuntimeError.h"
#include "base/StatusText.h"
#include "catalogue/CoverCatalogue.h"
#include "coverfile/CoverFile.h"
#include "print/CoverPrinter.h"
#include "print/DevicePixels.h"
#include "print/ExportChoice.h"
#include "print/QtPrinter.h"
#include "settings/OptionSettings.h"
#include "settings/SettingsFile.h"
#include "templates/TemplateFolder.h"
#include "templates/TemplateLoad.h"
#include "lookup/TrackImport.h"
#include "online/MusicBrainzService.h"
#include "online/OnlineServers.h"
#include "online/ReleaseChoice.h"
#include "online/ReleaseLookup.h"

#include "imaging/PictureFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QtMath>

#include <future>
#include <memory>

#include <limits>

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

// A picture that is only printed needs no more pixels than it prints at: a JPEG is shrunk to its
// printed size as it is decoded, the size the page code would scale it to (rounded as it rounds).
QSize printSize(const std::optional<SlotGeometry>& printed, int dpi)
{
    if (dpi <= 0 || !printed)
        return {};
    constexpr int Most = std::numeric_limits<int>::max();
    return QSize(DevicePixels::clamped(printed->w.toDevicePixels(dpi), 0, Most),
                 DevicePixels::clamped(printed->h.toDevicePixels(dpi), 0, Most));
}

// The resolution the job will print at, or 0 when the printer or the setting refuses: the job then
// reports that itself.
int jobResolution(QtPrinter& printer, SettingsFile& settings)
{
    try {
        return printer.resolutionFor(JobOptions::readQuality(settings));
    } catch (const RuntimeError&) {
        return 0;
    }
}

// The PDF writer only says that it could not start; opening the file first gives the system's
// reason. An existing file stays as it is until the page is written over it.
void checkWritable(const QString& path)
{
    QFile file(path);
    const bool existed = file.exists();
    if (!file.open(QIODevice::ReadWrite)) {
        RuntimeError e = RuntimeError::of(Err::PathFileAccess);
        e.description += QStringLiteral(": ") + path + QStringLiteral(" (") + file.errorString() + QLatin1Char(')');
        throw e;
    }
    file.close();
    if (!existed)
        file.remove();
}

// A bare name is a template of the program folder, which a batch run sets up as the window does.
QString templatePath(const ProgramFolder& folder, const QString& given)
{
    if (given.contains(QLatin1Char('/')))
        return given;
    const TemplateFolder templates(folder);
    templates.prepare();
    const QString inFolder = templates.file(given);
    return QFileInfo::exists(inFolder) || !QFileInfo::exists(given) ? inFolder : given;
}

// The release's parts that the options do not give themselves; its title and spine texts are put
// all the same, for addTexts to replace.
void takeRelease(CoverDocument& document, CoverSlots& loader, const CommandLine& command, ChosenRelease chosen,
                 SettingsFile& settings)
{
    if (!command.slot1.isEmpty())
        chosen.front = QImage();
    if (!command.slot2.isEmpty())
        chosen.back = QImage();
    if (!command.tracks.isEmpty())
        chosen.release.tracks = TrackList();
    ReleaseChoice::apply(document, loader, chosen, true, OptionSettings::spineReadsUp(settings));
}

// The texts the options ask for, on the faces of the layout in use; what is wrong names its option.
// With replace, a title or spine text takes the place of the one its face holds.
QString addTexts(CoverDocument& document, const CommandLine& command, SettingsFile& settings, bool replace)
{
    const bool up = OptionSettings::spineReadsUp(settings);
    const auto missing = [&document](const char* option, const char* face) {
        return QLatin1String(option) + QStringLiteral(": the cover \"") +
               (document.templateName().isEmpty() ? document.coverType() : document.templateName()) +
               QStringLiteral("\" has no ") + QLatin1String(face);
    };
    // A disc label's title goes on the disc.
    const auto addTitle = [&](FaceKind kind) {
        return FaceTexts::add(document, kind, FaceTexts::title(command.title), false, up, replace);
    };
    if (!command.title.isEmpty() && !addTitle(FaceKind::Front) && !addTitle(FaceKind::Disc))
        return missing("--title", "front face");
    if (!command.spine.isEmpty() &&
        !FaceTexts::add(document, FaceKind::Spine, FaceTexts::spine(command.spine), true, up, replace))
        return missing("--spine", "spine");
    if (!command.tracks.isEmpty()) {
        try {
            const TrackList tracks = TrackImport::read(command.tracks);
            if (!FaceTexts::add(document, FaceKind::Back, FaceTexts::tracks(tracks), false))
                return missing("--tracks", "back face");
        } catch (const RuntimeError& e) {
            return QStringLiteral("--tracks ") + command.tracks + QStringLiteral(": ") + e.description;
        }
    }
    return {};
}

} // namespace

QString HeadlessJob::layOut(CoverDocument& document, const CommandLine& command, const ProgramFolder& folder)
{
    const CoverType* type = CoverCatalogue::find(command.cover);
    if (!type)
        return StatusText::status(QStringLiteral("Error! Not a cover type of the catalogue: \"") + command.cover +
                                  QStringLiteral("\" (tessaly --list-covers lists them)"));
    CoverLayout layout;
    type->writeGeometry(layout);
    document.setCoverType(*type, layout);
    document.setCaptions(type->caption1, type->caption2);
    if (command.templateFile.isEmpty())
        return {};
    const QString path = templatePath(folder, command.templateFile);
    if (!QFileInfo(path).isFile())
        return StatusText::status(QStringLiteral("Template not found: ") + path);
    const TemplateLoad load = TemplateLoad::plan(TemplateFile::read(path), layout);
    if (load.corruptMessage())
        return StatusText::status(TemplateLoad::CorruptMessage + QStringLiteral(": ") + path);
    load.applyTo(document, QFileInfo(path).fileName());
    return {};
}

QString HeadlessJob::openCoverFile(CoverDocument& document, const QString& path)
{
    try {
        const CoverFile file = CoverFile::load(path);
        file.applyTo(document);
        if (const QString notice = file.leftOutNotice(); !notice.isEmpty())
            m_errors << QStringLiteral("Warning: --cover-file: ") << notice << Qt::endl;
        return {};
    } catch (const RuntimeError& e) {
        return QStringLiteral("--cover-file: ") + e.numbered() + QStringLiteral(": ") + path;
    }
}

HeadlessJob::HeadlessJob(QTextStream& out, QTextStream& errors)
    : m_out(out)
    , m_errors(errors)
{
}

int HeadlessJob::failed(const QString& status)
{
    m_errors << status << Qt::endl;
    return 1;
}

void HeadlessJob::warnUnsaved(SettingsFile& settings)
{
    if (settings.takeUnsavedNotice())
        m_errors << QStringLiteral("Warning: ") << settings.unsavedReason() << Qt::endl;
}

std::optional<ChosenRelease> HeadlessJob::lookUp(const CommandLine& command, SettingsFile& settings,
                                                 const ProgramFolder& folder)
{
    const QString option = command.lookupId.isEmpty() ? QStringLiteral("--lookup") : QStringLiteral("--lookup-id");
    try {
        const std::unique_ptr<MusicBrainzService> service = OnlineServers::musicService(settings, folder);
        ReleaseLookup lookup(*service);
        const ChosenRelease chosen = command.lookupId.isEmpty() ? lookup.best(command.lookup) : lookup.release(command.lookupId);
        m_out << ReleaseLookup::described(chosen) << Qt::flush;
        if (const QString missing = ReleaseLookup::missingArt(chosen); !missing.isEmpty())
            m_errors << QStringLiteral("Note: ") << option << QStringLiteral(": ") << missing << Qt::endl;
        return chosen;
    } catch (const RuntimeError& e) {
        failed(option + QStringLiteral(": ") + e.numbered());
        return std::nullopt;
    }
}

int HeadlessJob::run(const CommandLine& command)
{
    const ProgramFolder folder(ProgramFolder::choose(command.home));
    if (!folder.ensureExists())
        return failed(StatusText::error(RuntimeError::of(Err::PathNotFound)) + QStringLiteral(": ") + folder.path());
    // The copies box's rule, except that the option names a number.
    const std::optional<int> copies =
        command.copies.isEmpty() ? std::nullopt : CopyCount::fromText(command.copies);
    if (!copies)
        return failed(StatusText::error(RuntimeError::of(Err::TypeMismatch)) + QStringLiteral(": --copies ") +
                      command.copies);
    SettingsFile settings(folder.settingsFile());
    // A first run gets the same defaults as the first start of the program.
    OptionSettings::load(settings);
    warnUnsaved(settings);

    CoverDocument document;
    StatusLine status;
    if (command.writes()) {
        if (const QString problem = command.coverFile.isEmpty() ? layOut(document, command, folder)
                                                                : openCoverFile(document, command.coverFile);
            !problem.isEmpty())
            return failed(problem);
    }
    const std::optional<ChosenRelease> chosen = command.looksUp() ? lookUp(command, settings, folder) : std::nullopt;
    if (command.looksUp() && !chosen)
        return 1;
    if (!command.writes())
        return 0;
    CoverSlots loader(document, status, settings);
    if (chosen)
        takeRelease(document, loader, command, *chosen, settings);
    if (const QString problem = addTexts(document, command, settings, chosen.has_value()); !problem.isEmpty())
        return failed(StatusText::status(problem));

    const bool output = command.print || !command.pdf.isEmpty();
    // An export never asks the print system anything: its printer is a PDF file.
    const std::unique_ptr<QtPrinter> target =
        !output ? nullptr : command.print ? std::make_unique<QtPrinter>() : QtPrinter::forPdf(command.pdf);
    if (target)
        target->calibrateFrom(folder.settingsFile());
    // A cover that is only saved keeps its pictures whole.
    const int dpi = target ? jobResolution(*target, settings) : 0;

    // Each slot decodes on a thread of its own; the slots then take the pictures in order, so
    // status texts and the first error are those of loading one after the other.
    std::future<QImage> decoded[2];
    for (int slot : {1, 2}) {
        const QString& file = slot == 1 ? command.slot1 : command.slot2;
        if (file.isEmpty())
            continue;
        const QSize size = printSize(document.layout().slot(slot).numbers(), dpi);
        decoded[slot - 1] = std::async(std::launch::async, [file, size] { return PictureFile::load(file, size); });
    }
    for (int slot : {1, 2}) {
        const QString& file = slot == 1 ? command.slot1 : command.slot2;
        if (file.isEmpty())
            continue;
        if (!loader.openFile(slot, file, [&future = decoded[slot - 1]] { return future.get(); }))
            return failed(status.text());
    }
    if (!command.saveCover.isEmpty()) {
        try {
            CoverFile::of(document).save(command.saveCover);
        } catch (const RuntimeError& e) {
            return failed(QStringLiteral("--save-cover: ") + e.numbered());
        }
    }
    if (!output)
        return 0;

    StatusOnly observer(status);
    CoverPrinter printer(*target, settings, observer);
    CoverPrinter::Input input = DocumentPrint::input(document, *copies);
    // The printer holds the only references, so each picture is freed once it is on the page.
    for (int slot : {1, 2})
        document.setPicture(slot, QImage());
    if (command.print) {
        const bool sent = command.only ? printer.PrintSlot(command.only, std::move(input))
                                       : printer.PrintBothSlots(std::move(input));
        if (!sent)
            return failed(status.text());
        // The page went out; a count that could not be saved is a warning, not a failure.
        warnUnsaved(settings);
        return 0;
    }
    try {
        checkWritable(command.pdf);
        // As the window preselects: slot 2 printed over slot 1 goes on a page of its own.
        const bool perSlot = command.separate ||
                             (!command.oneSheet && command.only == 0 && ExportChoice::slotsOverlap(input.layout));
        if (perSlot)
            printer.exportPdfPerSlot(*target, std::move(input));
        else
            printer.exportPdf(*target, std::move(input), command.only);
    } catch (const RuntimeError& e) {
        return failed(StatusText::failure(e));
    }
    return 0;
}

} // namespace tessaly

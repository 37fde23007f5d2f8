#include "print/CoverPrinter.h"

#include "base/RuntimeError.h"
#include "base/StatusText.h"
#include "catalogue/SheetFit.h"
#include "print/FlapArtwork.h"
#include "print/JobOptions.h"
#include "print/PrinterInterface.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsKeys.h"

#include <utility>

namespace tessaly {

namespace {

const QString Sending = StatusText::status(QStringLiteral("Sending.."));
const QString SendComplete = StatusText::status(QStringLiteral("Send Complete..."));
constexpr int A4 = 9;
constexpr Length FlapDepth = Length::cm(1.5);

} // namespace

CoverPrinter::CoverPrinter(PrinterInterface& printer, SettingsFile& settings, PrintObserver& observer)
    : m_printer(printer)
    , m_settings(settings)
    , m_observer(observer)
{
}

int CoverPrinter::applyCopyRule(int copies)
{
    if (copies == CopyCount::Unset) {
        m_observer.copiesAssumed(1);
        return 1;
    }
    return copies;
}

bool CoverPrinter::PrintSlot(int slot, Input input)
{
    const int copies = applyCopyRule(input.copies);
    const PrintJob job = slot == 1 ? PrintJob::Slot1 : PrintJob::Slot2;
    Page page;
    try {
        page = pageFor(slot == 1 ? Page::Slot1 : Page::Slot2, input);
    } catch (const RuntimeError& error) {
        // Refused before it began: no job to finish.
        showFailure(error);
        return false;
    }
    if (page == Page::Both)
        return printBoth(input, copies);
    m_observer.showStatus(Sending + (slot == 1 ? input.caption1 : input.caption2));
    m_observer.jobStarted(job);
    try {
        runJob(m_printer, input, copies, page, [this](const QString& text) { m_observer.showStatus(text); });
    } catch (const RuntimeError& error) {
        showFailure(error);
        m_observer.jobFinished(job, false);
        return false;
    }
    // The page has gone to the printer: nothing after this may report the job as failed.
    countCovers(m_printer.copies());
    m_observer.jobFinished(job, true);
    return true;
}

bool CoverPrinter::PrintBothSlots(Input input)
{
    return printBoth(input, applyCopyRule(input.copies));
}

bool CoverPrinter::printBoth(Input& input, int copies)
{
    const Page page = pageFor(Page::Both, input);
    m_observer.showStatus(Sending + input.caption1);
    m_observer.jobStarted(PrintJob::Both);
    try {
        runJob(m_printer, input, copies, page, [this](const QString& text) { m_observer.showStatus(text); });
    } catch (const RuntimeError& error) {
        showFailure(error);
        m_observer.jobFinished(PrintJob::Both, false);
        return false;
    }
    countCovers((page == Page::Both ? 2 : 1) * m_printer.copies());
    m_observer.jobFinished(PrintJob::Both, true);
    return true;
}

void CoverPrinter::exportPdf(PrinterInterface& pdf, Input input, int slot) const
{
    const Page page = pageFor(slot == 1 ? Page::Slot1 : slot == 2 ? Page::Slot2 : Page::Both, input);
    runJob(pdf, input, 1, page, [](const QString&) {});
}

void CoverPrinter::exportPdfPerSlot(PrinterInterface& pdf, Input input) const
{
    runJob(pdf, input, 1, pageFor(Page::PerSlot, input), [](const QString&) {});
}

void CoverPrinter::preview(PrinterInterface& printer, Input input, int slot) const
{
    exportPdf(printer, std::move(input), slot);
}

CoverPrinter::Page CoverPrinter::pageFor(Page requested, const Input& input)
{
    if (input.paperSleeve)
        return Page::Both;
    if (input.slotCount == 1) {
        if (requested == Page::Slot2)
            throw RuntimeError{Err::SubscriptOutOfRange, QStringLiteral("This cover has no slot 2")};
        return Page::Slot1;
    }
    return requested;
}

void CoverPrinter::runJob(PrinterInterface& printer, Input& input, int copies, Page page,
                          const StatusLine& status) const
{
    const CoverLayout& layout = input.layout;
    // A missing picture is named before the job starts, so nothing half-made reaches the printer.
    for (int slot : {1, 2}) {
        const bool needed = page == Page::Both || page == Page::PerSlot || (slot == 1) == (page == Page::Slot1);
        if (needed && (slot == 1 ? input.picture1 : input.picture2).isNull())
            throw RuntimeError{Err::InvalidPicture, QStringLiteral("Slot %1 has no picture").arg(slot)};
    }
    const int orientation = static_cast<int>(layout.orientation);
    const auto own = [&](bool first) {
        return SheetFit::place(layout.slot(first ? 1 : 2).geometry().toCm(), orientation);
    };
    // A sheet with both slots keeps the layout's orientation; a slot on a sheet of its own may turn it.
    const SheetFit::Placement firstSheet =
        page == Page::Both ? SheetFit::Placement{orientation, QRectF()} : own(page != Page::Slot2);

    const JobOptions options = JobOptions::read(m_settings);
    if (options.colour != JobOptions::Colour::AsPrinterIsSet)
        printer.setColorMode(options.colour == JobOptions::Colour::Colour ? 2 : 1);
    printer.setPrintQuality(options.quality);
    printer.setCopies(copies);
    printer.setPaperSize(A4);
    printer.setScaleCentimetres();
    printer.setOrientation(firstSheet.orientation);
    status(StatusText::status(QStringLiteral("Sending.....")));

    printer.printText(layout.TName);

    const auto drawSlot = [&](bool first, const SlotGeometry& at) {
        printer.drawPicture(std::exchange(first ? input.picture1 : input.picture2, QImage()), at);
        if (first ? input.framed1 : input.framed2)
            printer.drawFrame(at);
        // The text moves as far as the sheet's fit moved the slot.
        const QPointF moved = at.toCm().normalized().topLeft() -
                              layout.slot(first ? 1 : 2).geometry().toCm().normalized().topLeft();
        for (const PlacedText& text : first ? input.texts1 : input.texts2) {
            if (text.item.text.trimmed().isEmpty())
                continue;
            printer.drawText(text.item, SlotGeometry::fromCm(text.onSheet.toCm().translated(moved)));
        }
    };
    if (page == Page::Slot1 || page == Page::Slot2) {
        drawSlot(page == Page::Slot1, SlotGeometry::fromCm(firstSheet.onSheet));
    } else if (page == Page::PerSlot) {
        drawSlot(true, SlotGeometry::fromCm(firstSheet.onSheet));
        const SheetFit::Placement second = own(false);
        printer.newPage(second.orientation);
        printer.printText(layout.TName);
        drawSlot(false, SlotGeometry::fromCm(second.onSheet));
    } else {
        // The sleeve's glue flaps go under and left of the front panel, its tuck flaps under and
        // right of the back panel.
        const bool sleeve = input.paperSleeve;
        status(Sending + input.caption1);
        const SlotGeometry front = layout.slot1.geometry();
        drawSlot(true, front);
        if (sleeve) {
            printer.drawPicture(FlapArtwork::BottomL(), {front.x, front.y + front.h, front.w, FlapDepth});
            printer.drawPicture(FlapArtwork::SideL(), {front.x - FlapDepth, front.y, FlapDepth, front.h});
        }
        status(Sending + input.caption2);
        const SlotGeometry back = layout.slot2.geometry();
        drawSlot(false, back);
        if (sleeve) {
            printer.drawPicture(FlapArtwork::BottomR(), {back.x, back.y + back.h, back.w, FlapDepth});
            printer.drawPicture(FlapArtwork::SideR(), {back.x + back.w, back.y, FlapDepth, back.h});
        }
    }
    printer.endDocument();
}

// The first print ever stores the covers it printed, like every later one, so the count stays true.
void CoverPrinter::countCovers(int covers)
{
    const QString& key = SettingsKeys::PrintedToDate;
    const bool saved = m_settings.addToCount(key, covers);
    m_observer.setCounterCaption(QStringLiteral("Covers Printed : ") + m_settings.read(key));
    // A count that could not be saved is said once; the page itself was sent all the same.
    if (saved || !m_settings.takeUnsavedNotice())
        m_observer.showStatus(SendComplete);
    else
        m_observer.showNotice(StatusText::status(m_settings.unsavedReason()));
}

// The error stays in the status line, so the user can retry once the cause is fixed.
void CoverPrinter::showFailure(const RuntimeError& error)
{
    if (error.number == Err::NoDefaultPrinter)
        m_observer.showNotice(StatusText::failure(error));
    else
        m_observer.showStatus(StatusText::failure(error));
}

} // namespace tessaly

#pragma once

#include "catalogue/CoverLayout.h"
#include "print/CopyCount.h"
#include "print/PrintObserver.h"
#include "text/PlacedText.h"

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

namespace tessaly {

class PrinterInterface;
class SettingsFile;
struct RuntimeError;

// Puts the slot pictures on paper at the layout's geometry and counts the covers printed.
class CoverPrinter {
public:
    // What the main window holds when a print starts.
    struct Input {
        QImage picture1; // null: the slot is empty
        QImage picture2;
        QString caption1; // `Cover1`
        QString caption2; // `cover2`
        CoverLayout layout;
        int copies = CopyCount::Unset; // `Text1`
        bool paperSleeve = false; // the cover type's panels print as one piece
        int slotCount = 2; // 1: the cover type or template has no slot 2
        bool framed1 = false;
        bool framed2 = false;
        // Text over each slot's picture, boxes on the sheet where the layout puts the slot; a slot
        // printed on a sheet of its own takes its text along. Items without text are left out.
        std::vector<PlacedText> texts1 = {};
        std::vector<PlacedText> texts2 = {};
    };

    // Settings are read when a job needs them, never kept.
    CoverPrinter(PrinterInterface& printer, SettingsFile& settings, PrintObserver& observer);

    // Slot 1 or 2 on its own, on a sheet turned where the slot runs off the layout's sheet; the paper
    // sleeve always prints whole, and a cover with one slot prints that slot for both. True when
    // the job was sent.
    // The job lets go of each picture once it is handed to the printer, so a caller that moves its
    // input in frees the pictures one by one as they are drawn.
    bool PrintSlot(int slot, Input input);
    bool PrintBothSlots(Input input);
    // The page that PrintSlot (slot 1 or 2) or PrintBothSlots (slot 0) would print, into a PDF
    // printer: nothing counted, no job reported, no status shown; throws RuntimeError.
    void exportPdf(PrinterInterface& pdf, Input input, int slot = 0) const;
    // Slot 1's page and slot 2's page, as PrintSlot prints them, as two pages of one PDF; the paper
    // sleeve exports whole.
    void exportPdfPerSlot(PrinterInterface& pdf, Input input) const;
    // The same page, one copy, onto a printer that only shows it (a print preview); as exportPdf,
    // nothing counted or shown.
    void preview(PrinterInterface& printer, Input input, int slot = 0) const;

private:
    enum class Page { Slot1, Slot2, Both, PerSlot };
    using StatusLine = std::function<void(const QString&)>;

    // The page a request prints for this cover: the sleeve is one piece, a one-slot cover has slot 1 only.
    static Page pageFor(Page requested, const Input& input);
    int applyCopyRule(int copies);
    bool printBoth(Input& input, int copies);
    void runJob(PrinterInterface& printer, Input& input, int copies, Page page, const StatusLine& status) const;
    void countCovers(int covers);
    void showFailure(const RuntimeError& error);

    PrinterInterface& m_printer;
    SettingsFile& m_settings;
    PrintObserver& m_observer;
};

} // namespace tessaly

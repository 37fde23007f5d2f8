#pragma once

#include "settings/TextReader.h"

#include <QDialog>

#include <functional>
#include <memory>

class QGraphicsView;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;

namespace tessaly {

class NoPrinterNote;

// The sheet as the printer would print it, drawn by the printing code itself onto the preview's
// printer, with zoom, actual size, fit-to-window and a Print button.
class PrintPreview : public QDialog {
    Q_OBJECT
public:
    // Draws the page onto the printer; throws RuntimeError when the page cannot be made.
    using PagePainter = std::function<void(QPrinter& printer)>;

    PrintPreview(std::unique_ptr<QPrinter> printer, PagePainter paint, const TextReader& texts,
                 QWidget* parent);
    ~PrintPreview() override;

    // A menu entry's text as a title: "Print Preview…" names the window "Print Preview".
    static QString titleOf(QString entryText);

    void zoomIn();
    void zoomOut();
    // One centimetre of paper is one centimetre of screen, by the screen's physical resolution.
    void showActualSize();
    // The whole sheet in the window, following its size.
    void fitToWindow();
    // Zoom in per cent of the actual size.
    double zoomPercent() const;
    // Draws the page anew.
    void refresh();
    // For a sheet shown on QtPrinter::pdfSheet() paper because the system has no printer: says so, and offers
    // nothing to print.
    void showWithoutPrinter();
    // The printer the page is drawn for: its paper, printable area and the job's resolution.
    const QPrinter& printer() const { return *m_printer; }

    QPrintPreviewWidget* PreviewPage;
    QLabel* PreviewMessage;
    NoPrinterNote* NoPrinter;
    QPushButton* ZoomIn;
    QPushButton* ZoomOut;
    QPushButton* ActualSize;
    QPushButton* FitToWindow;
    QLabel* ZoomLevel;
    QPushButton* PreviewPrint;
    QPushButton* PreviewClose;

signals:
    // The user wants the sheet shown printed.
    void printRequested();

private:
    void paintPage(QPrinter* printer);
    void showZoom();
    double actualScale() const;

    std::unique_ptr<QPrinter> m_printer;
    PagePainter m_paint;
    TextReader m_texts;
    QGraphicsView* m_view = nullptr;
    bool m_printable = true;
};

} // namespace tessaly

/*
 * A dialog that prints a calibration sheet to one named printer and stores or clears, through
 * PrinterCalibration, the offsets and line lengths measured on it. The constructor builds the
 * named widgets, fills the fields through showStored and connects each button to printSheet, save,
 * reset or close. With an empty printer name, showSheet disables every control but Close and
 * instead shows the sheet in a preview painted on a PDF-laid sheet. Every command reports through
 * tell, which colours refusals red.
 */
#include "print/ui/CalibrationWindow.h"

#include "base/RuntimeError.h"
#include "base/StatusText.h"
#include "print/CalibrationSheet.h"
#include "print/QtPrinter.h"
#include "print/ui/NoPrinterNote.h"
#include "settings/RuntimeTexts.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {

// Creates a child of parent with an object name, so the widget can be found by that name and is
// deleted with its parent.
template <typename T> T* named(QWidget* parent, const char* name)
{
    auto* widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QString millimetres(double value)
{
    return QString::number(value);
}

// Turns a stored scale into the length the measured line would have: a scale of 1 gives exactly
// LineCm, and 1.01 gives 1.01 times LineCm.
QString centimetres(double scale)
{
    return QString::number(scale * PrinterCalibration::LineCm);
}

} // namespace

CalibrationWindow::CalibrationWindow(QString printer, const QString& settingsPath, const TextReader& texts,
                                     QWidget* parent)
    : QDialog(parent)
    , PrinterName(named<QLabel>(this, "PrinterName"))
    , Instructions(named<QLabel>(this, "Instructions"))
    , PrintSheet(named<QPushButton>(this, "PrintSheet"))
    , OffsetAcross(named<QLineEdit>(this, "OffsetAcross"))
    , OffsetDown(named<QLineEdit>(this, "OffsetDown"))
    , LineAcross(named<QLineEdit>(this, "LineAcross"))
    , LineDown(named<QLineEdit>(this, "LineDown"))
    , Save(named<QPushButton>(this, "Save"))
    , Reset(named<QPushButton>(this, "Reset"))
    , Close(named<QPushButton>(this, "Close"))
    , Result(named<QLabel>(this, "Result"))
    , m_printer(std::move(printer))
    , m_calibration(settingsPath)
    , m_texts(texts)
{
    setObjectName(QStringLiteral("CalibrationWindow"));
    // Takes the language's text for the key, or the English text where the language has none.
    const auto text = [this](const char* key, const char* english) {
        return WindowTexts::orDefault(m_texts, QLatin1String(key), QString::fromUtf8(english));
    };
    setWindowTitle(text("CalTitle", "Printer Calibration"));
    PrinterName->setText(text("CalPrinter", "Printer:") + QLatin1Char(' ') + m_printer);
    QFont bold = PrinterName->font();
    bold.setBold(true);
    PrinterName->setFont(bold);
    Instructions->setText(text("CalHelp", "Print the sheet and measure it as it says. Type the offsets in mm (minus: the "
                                          "page lies left or up) and the two 15 cm lines in cm. Once saved, every print "
                                          "to this printer is corrected; PDF export never is."));
    Instructions->setWordWrap(true);
    PrintSheet->setText(text("CalPrintSheet", "Print Calibration Sheet"));
    Save->setText(text("CalSave", "Save"));
    Reset->setText(text("CalReset", "Reset"));
    Close->setText(text("CalClose", "Close"));
    Result->setWordWrap(true);

    auto* fields = new QFormLayout;
    fields->addRow(text("CalOffsetAcross", "Offset across (mm):"), OffsetAcross);
    fields->addRow(text("CalOffsetDown", "Offset down (mm):"), OffsetDown);
    fields->addRow(text("CalLineAcross", "Line across (cm):"), LineAcross);
    fields->addRow(text("CalLineDown", "Line down (cm):"), LineDown);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Save);
    buttons->addWidget(Reset);
    buttons->addStretch();
    buttons->addWidget(Close);
    auto* layout = new QVBoxLayout;
    layout->addWidget(PrinterName);
    layout->addWidget(Instructions);
    layout->addWidget(PrintSheet, 0, Qt::AlignLeft);
    layout->addLayout(fields);
    layout->addWidget(Result);
    layout->addLayout(buttons);
    // The controls' column sits inside a horizontal layout, so showSheet can add the sheet preview
    // to its right.
    auto* beside = new QHBoxLayout(this);
    beside->addLayout(layout);

    connect(PrintSheet, &QPushButton::clicked, this, &CalibrationWindow::printSheet);
    connect(Save, &QPushButton::clicked, this, &CalibrationWindow::save);
    connect(Reset, &QPushButton::clicked, this, &CalibrationWindow::reset);
    connect(Close, &QPushButton::clicked, this, &QDialog::close);
    // Fills the fields from the values stored for this printer, or from the default values where
    // none are stored.
    showStored();
    // The sheet beside the controls sets the width by itself.
    if (m_printer.isEmpty())
        showSheet(*layout, *beside);
    else
        setMinimumWidth(420);
}

// The preview widget points at the sheet's printer: it goes first.
CalibrationWindow::~CalibrationWindow()
{
    // With a printer, SheetPreview is null and this does nothing. Otherwise the preview is removed
    // here, before member destruction frees m_sheet, the printer it draws on.
    delete SheetPreview;
}

// Without a printer there is nothing to print the sheet to or to calibrate: the sheet is shown beside
// the controls as an export holds it.
void CalibrationWindow::showSheet(QBoxLayout& controls, QBoxLayout& beside)
{
    // Index 0 puts the note above every other control in the column.
    NoPrinter = new NoPrinterNote(m_texts, this);
    controls.insertWidget(0, NoPrinter);
    PrinterName->hide();
    // Everything but Close is disabled, since there is no printer to print to or to store values
    // for.
    for (QWidget* control : std::initializer_list<QWidget*>{PrintSheet, OffsetAcross, OffsetDown, LineAcross, LineDown,
                                                            Save, Reset})
        control->setEnabled(false);
    // m_sheet owns the printer the preview paints on, and it lives as long as the window so the
    // preview can repaint at any time.
    m_sheet = QtPrinter::pdfSheet();
    SheetPreview = new QPrintPreviewWidget(m_sheet.get(), this);
    SheetPreview->setObjectName(QStringLiteral("SheetPreview"));
    SheetPreview->setViewMode(QPrintPreviewWidget::SinglePageView);
    SheetPreview->setZoomMode(QPrintPreviewWidget::FitInView);
    SheetPreview->setMinimumSize(300, 424);
    // Stretch factor 1 lets the preview, not the controls, take any extra width.
    beside.addWidget(SheetPreview, 1);
    // An exception must not cross the preview widget's signal.
    connect(SheetPreview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        try {
            // Wraps the printer the preview hands out; the preview keeps owning it.
            QtPrinter sheet(*printer);
            CalibrationSheet::print(sheet, QStringLiteral("PDF"));
        } catch (const RuntimeError& e) {
            // A failure is shown in Result as a refusal, in red.
            tell(RuntimeTexts::translate(StatusText::failure(e), m_texts), true);
        }
    });
}

// The sheet goes to this printer without the stored values: it measures the printer as it is.
void CalibrationWindow::printSheet()
{
    // The cursor is restored after the try block, on success and on failure alike, since every
    // RuntimeError is caught inside it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // Qt would quietly print to another printer in place of one removed meanwhile.
        if (QPrinterInfo::printerInfo(m_printer).isNull())
            throw RuntimeError{Err::PrinterError,
                               RuntimeError::describe(Err::PrinterError) + QStringLiteral(": ") +
                                   WindowTexts::orDefault(m_texts, QStringLiteral("CalPrinterMissing"),
                                                          QStringLiteral("%1 is not installed"))
                                       .arg(m_printer)};
        // A fresh default QtPrinter, not the program's shared one: calibrateFrom is never called
        // on it, so no stored correction is applied.
        QtPrinter sheet;
        // The name was checked just above, so this selects an installed printer.
        sheet.qprinter().setPrinterName(m_printer);
        sheet.qprinter().setDocName(QStringLiteral("Tessaly calibration sheet"));
        CalibrationSheet::print(sheet, m_printer);
        tell(WindowTexts::orDefault(m_texts, QStringLiteral("CalSheetSent"), QStringLiteral("Calibration sheet sent.")));
    } catch (const RuntimeError& e) {
        tell(RuntimeTexts::translate(StatusText::failure(e), m_texts), true);
    }
    QApplication::restoreOverrideCursor();
}

void CalibrationWindow::save()
{
    try {
        // Any RuntimeError from reading the four texts or from storing them lands in the catch,
        // and then nothing new is stored.
        const auto values = PrinterCalibration::fromMeasurements(OffsetAcross->text(), OffsetDown->text(),
                                                                 LineAcross->text(), LineDown->text());
        m_calibration.store(m_printer, values);
        tell(WindowTexts::orDefault(m_texts, QStringLiteral("CalSaved"),
                                    QStringLiteral("Saved: prints to this printer are now corrected.")));
    } catch (const RuntimeError& e) {
        // The range text comes from the calibration limits. With MaxOffsetMm 5, LineCm 15 and
        // MaxLineErrorCm 1 it would read "-5 to 5 mm" and "14 to 16 cm".
        tell(refusal("CalNotSaved", "Not saved", e) + QLatin1Char('\n') +
                 WindowTexts::orDefault(m_texts, QStringLiteral("CalRange"),
                                        QStringLiteral("Offsets: numbers from -%1 to %1 mm. Lines: %2 to %3 cm."))
                     .arg(PrinterCalibration::MaxOffsetMm)
                     .arg(PrinterCalibration::LineCm - PrinterCalibration::MaxLineErrorCm)
                     .arg(PrinterCalibration::LineCm + PrinterCalibration::MaxLineErrorCm),
             true);
    }
}

void CalibrationWindow::reset()
{
    try {
        m_calibration.reset(m_printer);
    } catch (const RuntimeError& e) {
        // The fields are reloaded after a failed clear too, so they show what is really stored
        // rather than what was typed.
        showStored();
        tell(refusal("CalNotCleared", "Not cleared", e), true);
        return;
    }
    // Reloading after clearing gives the default values, since nothing is stored any more.
    showStored();
    tell(WindowTexts::orDefault(m_texts, QStringLiteral("CalCleared"),
                                QStringLiteral("Cleared: this printer prints uncorrected.")));
}

// The fields start from what is stored, so a small correction does not mean measuring all again.
void CalibrationWindow::showStored()
{
    // A printer with nothing stored gets default-constructed Values.
    const PrinterCalibration::Values values = m_calibration.read(m_printer).value_or(PrinterCalibration::Values{});
    OffsetAcross->setText(millimetres(values.offsetXMm));
    OffsetDown->setText(millimetres(values.offsetYMm));
    LineAcross->setText(centimetres(values.scaleX));
    LineDown->setText(centimetres(values.scaleY));
}

QString CalibrationWindow::refusal(const char* key, const char* english, const RuntimeError& error) const
{
    // Joins the localized prefix, such as "Not saved: ", with the translated error.
    return StatusText::message(WindowTexts::orDefault(m_texts, QLatin1String(key), QLatin1String(english)) +
                                   QStringLiteral(": "),
                               RuntimeTexts::translated(error, m_texts));
}

void CalibrationWindow::tell(const QString& text, bool refused)
{
    // A success clears the stylesheet, so the red from an earlier refusal does not stay on.
    Result->setStyleSheet(refused ? QStringLiteral("color: #b00000;") : QString());
    Result->setText(text);
}

} // namespace tessaly

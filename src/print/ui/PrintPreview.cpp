/*
 * Shows a dialog around a QPrintPreviewWidget that draws its page by calling the given PagePainter
 * on the dialog's own QPrinter. Buttons run the zoom slots and emit printRequested. paintPage
 * turns a RuntimeError into a visible message and disables Print. Zoom is shown relative to a
 * scale worked out from the screen's physical resolution and the printer's resolution. The printer
 * outlives the preview widget because the destructor deletes the widget first.
 */
#include "print/ui/PrintPreview.h"

#include "base/RuntimeError.h"
#include "base/StatusText.h"
#include "print/ui/NoPrinterNote.h"
#include "settings/RuntimeTexts.h"
#include "settings/WindowTexts.h"

#include <QGraphicsView>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace tessaly {

namespace {

// Looks up the translated text under key, falling back to the English text when the key has none.
QString textOf(const TextReader& texts, const char* key, const char* english)
{
    return WindowTexts::orDefault(texts, QLatin1String(key), QString::fromUtf8(english));
}

// The shortcut, when given, is added to the tooltip in the platform's own notation, so hovering
// shows the text followed by the keys in parentheses.
QPushButton* button(QWidget* parent, const char* name, const QString& text, const QKeySequence& key = {})
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // In a dialog, an auto-default button becomes the default when focused, and Return would then
    // press it; these buttons never take Return that way.
    b->setAutoDefault(false);
    if (!key.isEmpty()) {
        b->setShortcut(key);
        b->setToolTip(text + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) + QLatin1Char(')'));
    }
    return b;
}

} // namespace

PrintPreview::PrintPreview(std::unique_ptr<QPrinter> printer, PagePainter paint,
                           const TextReader& texts, QWidget* parent)
    : QDialog(parent)
    , m_printer(std::move(printer))
    , m_paint(std::move(paint))
    , m_texts(texts)
{
    setObjectName(QStringLiteral("PrintPreviewWindow"));
    setWindowTitle(titleOf(textOf(texts, "PrintPreview", "Print Preview…")));

    ZoomIn = button(this, "ZoomIn", textOf(texts, "ZoomIn", "Zoom In"), QKeySequence::ZoomIn);
    ZoomOut = button(this, "ZoomOut", textOf(texts, "ZoomOut", "Zoom Out"), QKeySequence::ZoomOut);
    ActualSize = button(this, "ActualSize", textOf(texts, "ActualSize", "Actual Size"),
                        QKeySequence(Qt::CTRL | Qt::Key_0));
    FitToWindow = button(this, "FitToWindow", textOf(texts, "FitToWindow", "Fit To Window"),
                         QKeySequence(Qt::CTRL | Qt::Key_9));
    ZoomLevel = new QLabel(this);
    ZoomLevel->setObjectName(QStringLiteral("ZoomLevel"));
    // The width of "0000 %" keeps the label from changing width as the percentage changes, up to
    // four digits.
    ZoomLevel->setMinimumWidth(ZoomLevel->fontMetrics().horizontalAdvance(QStringLiteral("0000 %")));
    PreviewPrint = button(this, "PreviewPrint", textOf(texts, "Print", "Print"), QKeySequence::Print);
    PreviewClose = button(this, "PreviewClose", textOf(texts, "Close", "Close"));
    PreviewMessage = new QLabel(this);
    PreviewMessage->setObjectName(QStringLiteral("PreviewMessage"));
    PreviewMessage->setWordWrap(true);
    PreviewMessage->setStyleSheet(QStringLiteral("QLabel#PreviewMessage { color: #b00000; }"));
    // Hidden until paintPage has a failure to report.
    PreviewMessage->hide();
    NoPrinter = new NoPrinterNote(texts, this);
    NoPrinter->hide();
    PreviewPage = new QPrintPreviewWidget(m_printer.get(), this);
    PreviewPage->setObjectName(QStringLiteral("PreviewPage"));
    PreviewPage->setViewMode(QPrintPreviewWidget::SinglePageView);
    // The widget's internal view is the only place its current scale can be read; zoomPercent and
    // showActualSize dereference it.
    m_view = PreviewPage->findChild<QGraphicsView*>();
    Q_ASSERT(m_view);

    auto* bar = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(ZoomOut), static_cast<QWidget*>(ZoomIn),
                       static_cast<QWidget*>(ZoomLevel), static_cast<QWidget*>(ActualSize),
                       static_cast<QWidget*>(FitToWindow)})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(PreviewPrint);
    bar->addWidget(PreviewClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(NoPrinter);
    layout->addWidget(PreviewMessage);
    // Stretch factor 1 gives all extra height to the page.
    layout->addWidget(PreviewPage, 1);

    // paintRequested comes whenever the widget needs the page again, including after refresh().
    connect(PreviewPage, &QPrintPreviewWidget::paintRequested, this, &PrintPreview::paintPage);
    connect(PreviewPage, &QPrintPreviewWidget::previewChanged, this, &PrintPreview::showZoom);
    connect(ZoomIn, &QPushButton::clicked, this, &PrintPreview::zoomIn);
    connect(ZoomOut, &QPushButton::clicked, this, &PrintPreview::zoomOut);
    connect(ActualSize, &QPushButton::clicked, this, &PrintPreview::showActualSize);
    connect(FitToWindow, &QPushButton::clicked, this, &PrintPreview::fitToWindow);
    connect(PreviewPrint, &QPushButton::clicked, this, &PrintPreview::printRequested);
    connect(PreviewClose, &QPushButton::clicked, this, &QDialog::reject);

    // Room for a portrait sheet at a readable size, on the screen of the window it belongs to.
    const QRect room = (parent ? parent->screen() : screen())->availableGeometry();
    // Example: on a 1920×1040 available area, the width is min(760, 1728) = 760 and the height is
    // min(900, 936) = 900.
    resize(qMin(760, room.width() * 9 / 10), qMin(900, room.height() * 9 / 10));
    fitToWindow();
}

// The preview widget points at the printer: it goes first.
PrintPreview::~PrintPreview()
{
    // Members are destroyed after this body but before QDialog deletes its children, so without
    // this delete the widget would outlive m_printer.
    delete PreviewPage;
}

QString PrintPreview::titleOf(QString entryText)
{
    // Strips any run of trailing ellipsis characters and dots, then the spaces left before them:
    // "Print Preview …" gives "Print Preview".
    while (entryText.endsWith(QChar(0x2026)) || entryText.endsWith(QLatin1Char('.')))
        entryText.chop(1);
    return entryText.trimmed();
}

void PrintPreview::refresh()
{
    PreviewPage->updatePreview();
}

void PrintPreview::showWithoutPrinter()
{
    // Kept false, this stops every later successful paint from enabling Print again.
    m_printable = false;
    NoPrinter->show();
    PreviewPrint->setEnabled(false);
}

// An exception must not cross the preview widget's signal: a page that cannot be made leaves the
// sheet blank, says why, and offers nothing to print.
void PrintPreview::paintPage(QPrinter* printer)
{
    // Stays empty on success, which hides the message and leaves Print up to m_printable.
    QString failure;
    try {
        m_paint(*printer);
    } catch (const RuntimeError& e) {
        failure = StatusText::message(textOf(m_texts, "SheetCannotPrint", "This Sheet Cannot Be Printed") +
                                          QStringLiteral(": "),
                                      RuntimeTexts::translated(e, m_texts));
    }
    PreviewMessage->setText(failure);
    PreviewMessage->setVisible(!failure.isEmpty());
    PreviewPrint->setEnabled(m_printable && failure.isEmpty());
}

void PrintPreview::zoomIn()
{
    PreviewPage->zoomIn();
    showZoom();
}

void PrintPreview::zoomOut()
{
    PreviewPage->zoomOut();
    showZoom();
}

void PrintPreview::fitToWindow()
{
    PreviewPage->fitInView();
    showZoom();
}

// The scene counts the printer's device pixels.
double PrintPreview::actualScale() const
{
    // Example: a 96 dpi screen and a 1200 dpi printer give 0.08 screen pixels per printer pixel,
    // so 1200 printer pixels (one inch) span one physical inch.
    return screen()->physicalDotsPerInch() / m_printer->resolution();
}

// The zoom factor scales by an amount of Qt's own choosing (its idea of the screen's logical
// resolution), so the scale of factor 1 is measured rather than assumed.
void PrintPreview::showActualSize()
{
    // Custom mode keeps later window resizes from refitting the page.
    PreviewPage->setZoomMode(QPrintPreviewWidget::CustomZoom);
    PreviewPage->setZoomFactor(1);
    // The view's scale at factor 1 is read back, and the factor is set to the wanted scale divided
    // by it. Example: if factor 1 yields 0.1 and the actual scale is 0.08, the factor becomes 0.8.
    PreviewPage->setZoomFactor(actualScale() / m_view->transform().m11());
    showZoom();
}

double PrintPreview::zoomPercent() const
{
    // Example: a view scale of 0.04 against an actual scale of 0.08 shows 50 %.
    return 100.0 * m_view->transform().m11() / actualScale();
}

void PrintPreview::showZoom()
{
    // The label stays blank while the widget holds no page.
    ZoomLevel->setText(PreviewPage->pageCount() > 0 ? QStringLiteral("%1 %").arg(qRound(zoomPercent())) : QString());
}

} // namespace tessaly

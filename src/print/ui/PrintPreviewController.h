#pragma once

#include "ui/ModeContext.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace tessaly {

class PrintPreview;

// File > "Print Preview…" and the preview button beside `PrintBoth`: the sheet PrintBoth would print,
// on the current printer's paper, printed on request through PrintBoth's own path. Without any
// printer, the sheet a PDF export would hold, with nothing to print.
class PrintPreviewController : public QObject {
    Q_OBJECT
public:
    PrintPreviewController(const ModeContext& context, QObject* parent);
    ~PrintPreviewController() override;

    void open();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void print();
    void placeButton();

    ModeContext m_context;
    QPointer<PrintPreview> m_window;
    // The button keeps to PrintBoth, which moves with the cover type's divider.
    QWidget* m_button;
    QWidget* m_printBoth;
};

} // namespace tessaly

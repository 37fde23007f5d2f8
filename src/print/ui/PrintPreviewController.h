#pragma once

#include "app/ui/ModeContext.h"

#include <QObject>
#include <QPointer>

namespace tessaly {

class PrintPreview;

// File > "Print Preview…" and the preview button beside `PrintBoth`: the sheet PrintBoth would print,
// on the current printer's paper, printed on request through PrintBoth's own path.
class PrintPreviewController : public QObject {
    Q_OBJECT
public:
    PrintPreviewController(const ModeContext& context, QObject* parent);
    ~PrintPreviewController() override;

    // Opens the preview, or says why it cannot when the system has no printer.
    void open();

private:
    void print();

    ModeContext m_context;
    QPointer<PrintPreview> m_window;
};

} // namespace tessaly

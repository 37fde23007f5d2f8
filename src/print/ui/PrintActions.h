#pragma once

#include "print/CoverPrinter.h"
#include "print/PrintObserver.h"

#include <QObject>

class QLabel;
class QLineEdit;
class QMainWindow;

namespace tessaly {

class CoverDocument;
class ProgramFolder;
class QtPrinter;
class StatusLine;
struct ModeContext;
struct ModeForm;

// The print buttons, PDF export, the copies box and the printer field of the main window. Jobs
// print the cover document; what printing reports is shown on the window.
class PrintActions : public QObject, private PrintObserver {
    Q_OBJECT
public:
    PrintActions(const ModeContext& context, QObject* parent);

    // The default printer's description in `FoundPrinter`.
    void showDefaultPrinter();

signals:
    // A job holds the window from its start to its end; the window offers no second job meanwhile.
    void printingChanged(bool printing);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void print(int slot);
    void exportPdf();

    void showStatus(const QString& text) override;
    void showNotice(const QString& text) override;
    void copiesAssumed(int copies) override;
    void jobStarted(PrintJob job) override;
    void jobFinished(PrintJob job, bool sent) override;
    void setCounterCaption(const QString& text) override;

    QMainWindow& m_window;
    const ModeForm& m_form;
    CoverDocument& m_document;
    StatusLine& m_status;
    QtPrinter& m_printer;
    CoverPrinter m_coverPrinter;
    QLineEdit& m_copies;
    QLabel& m_foundPrinter;
    const ProgramFolder& m_folder;
};

} // namespace tessaly

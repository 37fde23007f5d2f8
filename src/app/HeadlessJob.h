#pragma once

#include "app/SlotView.h"
#include "print/PrintObserver.h"

#include <QImage>
#include <QString>

class QTextStream;

namespace tessaly {

struct CommandLine;

// A batch print or export: lays out the cover, loads the pictures as the slots of the main
// window do and prints or exports through the same code, with no window.
class HeadlessJob : public SlotView, public PrintObserver {
public:
    explicit HeadlessJob(QTextStream& errors);

    // Runs the job; 0 on success, otherwise the status text went to the error stream.
    int run(const CommandLine& command);

    // SlotView
    void setStatus(const QString& text) override;
    QString slotCaption(int slot) const override;
    QString coverTypeText() const override { return m_coverType; }
    void enableSlotButtons(int) override {}
    void setInfoLine(int, const QString&) override {}
    QImage slotPicture(int slot) const override { return slot == 1 ? m_picture1 : m_picture2; }
    void setSlotPicture(int slot, const QImage& picture) override;

    // PrintObserver
    void showStatus(const QString& text) override { setStatus(text); }
    void setCopiesText(const QString&) override {}
    void setButtonEnabled(PrintButton, bool) override {}
    void setCounterCaption(const QString&) override {}

private:
    int failed(const QString& status);

    QTextStream& m_errors;
    QString m_status;
    QString m_coverType;
    QString m_caption1;
    QString m_caption2;
    QImage m_picture1;
    QImage m_picture2;
};

} // namespace tessaly

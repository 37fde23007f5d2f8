#pragma once

#include "app/SlotView.h"
#include "print/PrintObserver.h"

class QWidget;

namespace tessaly {

class CoverSlots;
struct ModeForm;

// The main window's two cover slots as the slot operations and printing see them, and the
// file dialogs that start those operations.
class SlotPanel : public SlotView, public PrintObserver {
public:
    SlotPanel(ModeForm& form, QWidget* window);

    void LoadSlotFromDialog(CoverSlots& operations, int slot);
    void SaveSlot(CoverSlots& operations, int slot);

    void setStatus(const QString& text) override;
    QString slotCaption(int slot) const override;
    QString coverTypeText() const override;
    void enableSlotButtons(int slot) override;
    void setInfoLine(int slot, const QString& text) override;
    QImage slotPicture(int slot) const override;
    void setSlotPicture(int slot, const QImage& picture) override;

    void showStatus(const QString& text) override { setStatus(text); }
    void setCopiesText(const QString& text) override;
    void setButtonEnabled(PrintButton button, bool enabled) override;
    void setCounterCaption(const QString& text) override;

private:
    ModeForm& m_form;
    QWidget* m_window;
};

} // namespace tessaly

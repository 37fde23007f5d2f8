#pragma once

#include <QImage>
#include <QString>

namespace tessaly {

// What the cover slot operations need of the window that shows the slots. Slots are 1 and 2.
class SlotView {
public:
    virtual ~SlotView() = default;
    virtual void setStatus(const QString& text) = 0;
    virtual QString slotCaption(int slot) const = 0;
    virtual QString coverTypeText() const = 0;
    virtual void enableSlotButtons(int slot) = 0;
    virtual void setInfoLine(int slot, const QString& text) = 0;
    virtual QImage slotPicture(int slot) const = 0;
    virtual void setSlotPicture(int slot, const QImage& picture) = 0;
};

} // namespace tessaly

#pragma once

#include "app/CoverSlots.h"

#include <QObject>

class QWidget;

namespace tessaly {

struct ModeContext;

// The two cover slots' mouse, drop and popup handling: picture clicks open a file, right clicks
// and the settings buttons open the popups, Open and Save entries show the file dialogs.
class SlotActions : public QObject {
    Q_OBJECT
public:
    SlotActions(const ModeContext& context, QObject* parent);

    void LoadSlotFromDialog(int slot);
    void SaveSlot(int slot);

private:
    QWidget& m_window;
    CoverSlots m_slots;
};

} // namespace tessaly

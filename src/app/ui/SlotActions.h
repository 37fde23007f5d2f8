#pragma once

#include "document/CoverSlots.h"

#include <QObject>

class QWidget;

namespace tessaly {

class ProgramFolder;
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
    QString allPicturesText() const;

    QWidget& m_window;
    const ProgramFolder& m_folder;
    // Where the last picture was opened from; the next open dialog starts there.
    QString m_lastFolder;
    CoverSlots m_slots;
};

} // namespace tessaly

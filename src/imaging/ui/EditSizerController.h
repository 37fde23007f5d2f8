#pragma once

#include "ui/ModeContext.h"
#include "imaging/ui/EditSizer.h"

#include <QObject>
#include <QPointer>

namespace tessaly {



// Opens the edit size dialog from the slot popups' "Edit Size" entries. One dialog at a time: a
// second opening points the open one at the slot chosen now.
class EditSizerController : public QObject {
    Q_OBJECT
public:
    EditSizerController(const ModeContext& context, QObject* parent);

    void open(int slot);
    EditSizer* dialog() const { return m_dialog; }

private:
    ModeContext m_context;
    QPointer<EditSizer> m_dialog;
};

} // namespace tessaly

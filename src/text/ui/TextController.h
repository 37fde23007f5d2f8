#pragma once

#include "document/TextDrag.h"
#include "document/TextEditing.h"
#include "text/ui/TextWindow.h"
#include "ui/ModeContext.h"

#include <QObject>
#include <QPointer>

#include <optional>

namespace tessaly {

// Edit > "Text…" and each slot's "Text…" entry open the Text window; a text's box dragged over a
// slot picture moves the text, one undo step a drag.
class TextController : public QObject {
    Q_OBJECT
public:
    TextController(const ModeContext& context, QObject* parent);
    ~TextController() override;

    // The window on the slot's items, that item selected (the first when none is given).
    void open(int slot, std::optional<int> item = std::nullopt);
    TextWindow* window() const { return m_window; }

private:
    void updateEntries();
    void drag(int slot, QPointF from, QPointF to);
    void dropped();

    ModeContext m_context;
    TextEditing m_editing;
    QPointer<TextWindow> m_window;
    std::optional<TextDrag> m_drag;
    // Edit > Text… opens the slot worked on last.
    int m_lastSlot = 1;
};

} // namespace tessaly

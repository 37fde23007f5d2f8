/*
 * Wires the main form's text entries and slot pictures to one shared Text window and to the
 * dragging of text boxes. The constructor hooks each slot's entry and picture, and re-evaluates
 * which entries are enabled whenever the document's layout, template or cover type changes. The
 * window is built lazily on first open and held through a guarded pointer, so it can delete itself
 * on close and be rebuilt later. A drag creates a TextDrag on its first move over an item and
 * drops it on release, and the history step is closed at both ends so each drag is one undo step.
 */
#include "text/ui/TextController.h"

#include "document/CoverDocument.h"
#include "document/CoverHistory.h"
#include "settings/LanguageText.h"
#include "settings/OptionSettings.h"
#include "text/ui/TextWindow.h"
#include "ui/ModeForm.h"
#include "ui/OfferedEntry.h"
#include "ui/PictureDisplay.h"
#include "ui/WindowLook.h"

#include <QAction>
#include <QMainWindow>

namespace tessaly {

TextController::TextController(const ModeContext& context, QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_editing(context.document, OptionSettings::spineReadsUp(context.settings))
{
    offerEntry(context.form.EditTexts, this, [this] { open(m_lastSlot); });
    for (int slot : {1, 2}) {
        const ModeForm::SlotControls controls = context.form.slot(slot);
        offerEntry(controls.texts, this, [this, slot] { open(slot); });
        const CoverDocument* document = &context.document;
        // The picture starts a grab only where an item of this slot lies under the point; the
        // lambda holds the document, not the controller.
        controls.image->grabCheck = [document, slot](QPointF at) {
            return TextDrag::itemAt(*document, slot, at).has_value();
        };
        connect(controls.image, &PictureDisplay::grabMoved, this,
                [this, slot](QPointF from, QPointF to) { drag(slot, from, to); });
        connect(controls.image, &PictureDisplay::grabReleased, this, &TextController::dropped);
    }
    // After the language menu has stored the choice, which it does on the same signal.
    for (QAction* language : context.form.languageEntries)
        connect(language, &QAction::triggered, this, [this] {
            // The window may not exist yet or may have deleted itself on close; the guarded
            // pointer is then null, and the next open builds it with the current language.
            if (m_window)
                m_window->setTexts(LanguageText(m_context.folder));
        }, Qt::QueuedConnection);
    const CoverDocument* document = &context.document;
    for (const auto change : {&CoverDocument::layoutChanged, &CoverDocument::templateChanged,
                              &CoverDocument::coverTypeChanged})
        connect(document, change, this, &TextController::updateEntries);
    updateEntries();
}

TextController::~TextController()
{
    // Null when the window has already closed and deleted itself, in which case the delete does
    // nothing.
    delete m_window.data();
}

// A slot takes text while the layout gives it a size, and slot 2 only on a cover of two.
void TextController::updateEntries()
{
    bool any = false;
    for (int slot : {1, 2}) {
        // A slot past the cover's slot count is off whatever its size; on a cover of one slot,
        // slot 2 is always disabled.
        const bool sized = slot <= m_context.document.slotCount() && m_context.document.slotSize(slot);
        m_context.form.slot(slot).texts->setEnabled(sized);
        any = any || sized;
    }
    m_context.form.EditTexts->setEnabled(any);
    // Falls back to slot 1 so Edit > Text… does not open a disabled slot; when slot 1 is off too,
    // the Edit entry itself is disabled.
    if (!m_context.form.slot(m_lastSlot).texts->isEnabled())
        m_lastSlot = 1;
}

void TextController::open(int slot, std::optional<int> item)
{
    m_lastSlot = slot;
    if (!m_window) {
        m_window = new TextWindow(m_context.document, m_context.history, m_context.status, m_editing,
                                  OptionSettings::topmost(m_context.settings), &m_context.window);
        m_window->setTexts(LanguageText(m_context.folder));
        WindowLook::placeBeside(m_window, &m_context.window);
    }
    m_window->open(slot, item);
}

void TextController::drag(int slot, QPointF from, QPointF to)
{
    // Until a move starts over an item, moves do nothing; once a drag exists, later moves skip
    // this lookup.
    if (!m_drag) {
        const std::optional<int> item = TextDrag::itemAt(m_context.document, slot, from);
        if (!item)
            return;
        // Closes the open step first so the drag does not merge with earlier typing into the same
        // undo step.
        m_context.history.closeStep();
        m_drag.emplace(m_context.document, m_editing, slot, *item);
        m_lastSlot = slot;
        // A visible window follows to the dragged item without being raised or taking focus.
        if (m_window && m_window->isVisible())
            m_window->load(slot, item);
    }
    m_drag->moveBy(to - from);
}

void TextController::dropped()
{
    m_drag.reset();
    // Closed after the drag so the next edit starts its own undo step.
    m_context.history.closeStep();
}

} // namespace tessaly

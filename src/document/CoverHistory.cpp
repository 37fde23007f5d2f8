/*
 * Turns document signals into QUndoStack steps by keeping, for each slot, a snapshot of the
 * picture state and the texts as the last step left them. A change that differs from its snapshot
 * pushes a step holding the old value, the new value and a restore function, and the snapshot
 * takes the new value. Undo and redo run that restore inside applying, so the signals it causes
 * only refresh the snapshots and record nothing.
 */
#include "document/CoverHistory.h"

#include "document/StateStep.h"
#include "document/TextStep.h"

namespace tessaly {

CoverHistory::CoverHistory(CoverDocument& document, QObject* parent)
    : QObject(parent)
    , m_document(document)
{
    m_stack.setUndoLimit(Limit);
    // Runs before the signals are connected, so the first recorded step starts from the document
    // as it was handed in.
    reset();
    connect(&document, &CoverDocument::pictureChanged, this, &CoverHistory::pictureChanged);
    connect(&document, &CoverDocument::infoLineChanged, this, &CoverHistory::infoLineChanged);
    connect(&document, &CoverDocument::textsChanged, this, &CoverHistory::textsChanged);
}

void CoverHistory::oneStep(const QString& name, const std::function<void()>& change)
{
    // Closing before and after keeps text changes made inside the macro from merging with an
    // earlier step, and makes the next text change outside it start a step of its own.
    closeStep();
    m_stack.beginMacro(name);
    change();
    m_stack.endMacro();
    closeStep();
}

void CoverHistory::reset()
{
    m_stack.clear();
    // Both slots are taken even when the cover has one, so either slot index is always valid here.
    for (int slot : {1, 2}) {
        m_pictures[size_t(slot - 1)] = m_document.pictureState(slot);
        m_texts[size_t(slot - 1)] = m_document.texts(slot);
    }
}

void CoverHistory::applying(const std::function<void()>& change)
{
    m_applying = true;
    change();
    m_applying = false;
}

void CoverHistory::pictureChanged(int slot)
{
    CoverDocument::PictureState& before = m_pictures[size_t(slot - 1)];
    CoverDocument::PictureState after = m_document.pictureState(slot);
    // Setting the same frame value again emits pictureChanged but compares equal, so it only
    // refreshes the snapshot and makes no step.
    if (m_applying || after == before) {
        before = std::move(after);
        return;
    }
    auto restore = [this, slot](const CoverDocument::PictureState& state) {
        applying([&] { m_document.restorePicture(slot, state); });
    };
    // Pushing runs the step's redo, which finds the document already changed.
    m_stack.push(new StateStep<CoverDocument::PictureState>(std::exchange(before, after), after, restore));
}

// The information line alone (a setting that shows or hides it) is no step of its own; while a
// picture is being opened the line changes first and the picture's step takes both.
void CoverHistory::infoLineChanged(int slot)
{
    CoverDocument::PictureState& before = m_pictures[size_t(slot - 1)];
    // The line is absorbed into the snapshot only while the picture is unchanged; otherwise the
    // coming picture step records it.
    if (m_document.picture(slot).cacheKey() == before.picture.cacheKey())
        before.infoLine = m_document.infoLine(slot);
}

void CoverHistory::textsChanged(int slot)
{
    std::vector<TextItem>& before = m_texts[size_t(slot - 1)];
    const std::vector<TextItem>& after = m_document.texts(slot);
    if (m_applying || after == before) {
        before = after;
        return;
    }
    auto restore = [this, slot](const std::vector<TextItem>& texts) {
        applying([&] { m_document.setTexts(slot, texts); });
    };
    // The step takes the current closed flag and clears it, so later typing in the same item may
    // merge again.
    m_stack.push(new TextStep(slot, std::exchange(before, after), after, restore, std::exchange(m_closed, false)));
}

} // namespace tessaly

/*
 * Merges consecutive text steps of one slot when both change the same field of the same single
 * item, so a run of keystrokes or drag moves undoes as one step. The merged step keeps its own
 * before and takes the newer step's after.
 */
#include "document/TextStep.h"

namespace tessaly {

TextStep::TextStep(int slot, std::vector<TextItem> before, std::vector<TextItem> after, Restore restore,
                   bool startsAfresh)
    : StateStep(std::move(before), std::move(after), std::move(restore))
    , m_slot(slot)
    , m_startsAfresh(startsAfresh)
{
}

bool TextStep::mergeWith(const QUndoCommand* other)
{
    // QUndoStack offers for merging only a command whose id equals this one's.
    const auto* next = static_cast<const TextStep*>(other);
    if (next->m_slot != m_slot || next->m_startsAfresh)
        return false;
    const std::optional<Edit> mine = singleEdit(m_before, m_after);
    // Both steps must edit the same index and field; typing into an item and then dragging its box
    // stays two steps.
    if (!mine || mine != singleEdit(next->m_before, next->m_after))
        return false;
    m_after = next->m_after;
    return true;
}

std::optional<TextStep::Edit> TextStep::singleEdit(const std::vector<TextItem>& before,
                                                   const std::vector<TextItem>& after)
{
    if (before.size() != after.size())
        return std::nullopt;
    std::optional<size_t> changed;
    for (size_t i = 0; i < before.size(); ++i) {
        if (before[i] == after[i])
            continue;
        if (changed)
            return std::nullopt;
        changed = i;
    }
    if (!changed)
        return std::nullopt;
    // The old item with only the new box: if that equals the new item, the box was the only
    // change.
    TextItem moved = before[*changed];
    moved.box = after[*changed].box;
    if (moved == after[*changed])
        return Edit{*changed, Field::Box};
    TextItem typed = before[*changed];
    typed.text = after[*changed].text;
    if (typed == after[*changed])
        return Edit{*changed, Field::Text};
    // A change to any other field, or to text and box together, is not a single edit.
    return std::nullopt;
}

} // namespace tessaly

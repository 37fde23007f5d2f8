#pragma once

#include "document/StateStep.h"
#include "text/TextItem.h"

#include <optional>
#include <vector>

namespace tessaly {

// A change of one slot's text items. Typing into one item, or dragging one item's box, sends a
// change a keystroke or a mouse move; they merge into one step while they go on.
class TextStep : public StateStep<std::vector<TextItem>> {
public:
    // A step that starts afresh never merges into the one before it.
    TextStep(int slot, std::vector<TextItem> before, std::vector<TextItem> after, Restore restore,
             bool startsAfresh);

    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    enum class Field { Text, Box };
    struct Edit {
        size_t item;
        Field field;
        bool operator==(const Edit&) const = default;
    };
    // The one item and the one field that changed, when the change was that small.
    static std::optional<Edit> singleEdit(const std::vector<TextItem>& before, const std::vector<TextItem>& after);

    int m_slot;
    bool m_startsAfresh;
};

} // namespace tessaly

#pragma once

#include "document/CoverDocument.h"

#include <QObject>
#include <QUndoStack>

#include <array>
#include <functional>
#include <vector>

namespace tessaly {

// Undo and redo for a cover: every change of a slot's picture (opened, adjusted, turned, dropped)
// and of its text items becomes a step, whichever window made it, because the history watches the
// document rather than its callers. Consecutive typing in one item, or dragging one item's box,
// makes a single step.
class CoverHistory : public QObject {
    Q_OBJECT
public:
    explicit CoverHistory(CoverDocument& document, QObject* parent = nullptr);

    QUndoStack& stack() { return m_stack; }
    // Forgets every step: the document now holds another cover as a whole.
    void reset();
    // The next change of text makes a step of its own even where it would merge with the last:
    // a second drag of the same box, or typing again after working on another item.
    void closeStep() { m_closed = true; }
    // Whatever `change` does to the cover, undone and redone as one step.
    void oneStep(const QString& name, const std::function<void()>& change);

    // Steps kept; an older one is dropped as a new one comes. A 24-megapixel picture holds about
    // 100 MB for each step that changed it.
    static constexpr int Limit = 30;

private:
    void pictureChanged(int slot);
    void infoLineChanged(int slot);
    void textsChanged(int slot);
    // Carries out an undo or redo without recording it again.
    void applying(const std::function<void()>& change);

    CoverDocument& m_document;
    QUndoStack m_stack;
    // The document as the last step left it: the "before" of the next step.
    std::array<CoverDocument::PictureState, 2> m_pictures;
    std::array<std::vector<TextItem>, 2> m_texts;
    bool m_applying = false;
    bool m_closed = false;
};

} // namespace tessaly

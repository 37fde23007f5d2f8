#pragma once

#include <QUndoCommand>

#include <functional>

namespace tessaly {

// One step of the cover's history: a part of the document as it was before and after a change,
// and how to put either back.
template <class State>
class StateStep : public QUndoCommand {
public:
    using Restore = std::function<void(const State&)>;
    StateStep(State before, State after, Restore restore)
        : m_before(std::move(before))
        , m_after(std::move(after))
        , m_restore(std::move(restore))
    {
    }

    void undo() override
    {
        m_restore(m_before);
        m_done = false;
    }
    void redo() override
    {
        if (!m_done)
            m_restore(m_after);
        m_done = true;
    }

protected:
    State m_before;
    State m_after;

private:
    Restore m_restore;
    // The first redo comes from the push, after the document has changed already.
    bool m_done = true;
};

} // namespace tessaly

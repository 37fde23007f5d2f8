#pragma once

#include <QtGlobal>

namespace tessaly::test {

// Caps the process's address space at its present size plus `headroom` bytes for as long as the
// object lives, so that a test can watch a big allocation fail as it would on a full machine.
class MemoryLimit {
public:
    explicit MemoryLimit(qint64 headroom);
    ~MemoryLimit();
    MemoryLimit(const MemoryLimit&) = delete;
    MemoryLimit& operator=(const MemoryLimit&) = delete;

    bool active() const { return m_active; }

private:
    bool m_active = false;
    quint64 m_oldSoft = 0;
};

} // namespace tessaly::test

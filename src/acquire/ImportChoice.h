#pragma once

#include <QImage>
#include <QString>

namespace tessaly {

class CoverSlots;

// The picture files chosen for the two slots in the import window, and their hand-over.
class ImportChoice {
public:
    // A later choice for a slot replaces the earlier one.
    void choose(int slot, const QString& path);
    void forget(int slot);
    const QString& chosen(int slot) const { return slot == 1 ? m_front : m_back; }
    bool isEmpty() const { return m_front.isEmpty() && m_back.isEmpty(); }

    struct Pictures {
        QImage front;
        QImage back;
    };
    // Loads the chosen files, slot 2 first. Throws RuntimeError with `failedSlot` set to the
    // slot whose file failed (deleted since the search, damaged), so nothing is half handed over.
    Pictures load(int* failedSlot) const;

    // Puts the pictures into their slots of the cover, slot 2 first, as opened files arrive:
    // information line, frame, buttons. A slot without a picture keeps what it holds.
    void handOver(const Pictures& pictures, CoverSlots& target) const;

private:
    QString m_front;
    QString m_back;
};

} // namespace tessaly

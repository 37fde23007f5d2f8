#pragma once

#include <QImage>
#include <QString>

namespace tessaly {

class CoverDocument;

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

    // Puts the pictures into their slots, slot 2 first, and enables the buttons of both slots,
    // whether one or two pictures came.
    static void handOver(const Pictures& pictures, CoverDocument& document);

private:
    QString m_front;
    QString m_back;
};

} // namespace tessaly

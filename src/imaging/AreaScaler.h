#pragma once

#include <QImage>
#include <QSize>

#include <vector>

namespace tessaly {

// Shrinks a picture to a smaller size as its rows arrive, each target pixel the average of the
// source area it covers (the smooth scaling a print needs), so the full-size picture never has to
// be held. Rows are 32-bit B, G, R, X on little-endian machines, as in Format_RGB32.
class AreaScaler {
public:
    // target: a Format_RGB32 picture no larger than the source in either direction.
    AreaScaler(const QSize& source, QImage& target);

    // The next source row, top to bottom.
    void addRow(const uchar* row);
    // Target rows written so far; all of them once every source row has been added.
    int rowsDone() const { return m_row; }

    // One pixel's four channels, summed in floating point.
    using Pixel = float __attribute__((vector_size(16)));

private:
    // A source pixel's part of a target pixel.
    struct Tap {
        int source;
        float weight;
    };
    // Where source row i goes: all of it to target row first, or split between first and first + 1.
    struct RowShare {
        int first;
        float toFirst;
        float toNext;
    };
    void finishRow();

    QImage& m_target;
    std::vector<Tap> m_taps;         // for each target column in turn
    std::vector<int> m_tapsEnd;      // where each target column's taps end
    std::vector<RowShare> m_rows;
    std::vector<Pixel> m_current;    // sums for the target row being filled
    std::vector<Pixel> m_next;       // the part of the last source row that belongs to the next one
    int m_sourceRow = 0;
    int m_row = 0;
};

} // namespace tessaly

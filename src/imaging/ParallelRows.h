#pragma once

#include <QtGlobal>

#include <functional>

// Big pixel passes are memory-bound; a second core still shortens them, small ones stay on the caller's thread.
namespace tessaly::ParallelRows {

// Calls work(first, end) on disjoint row ranges covering 0..rows, in parallel when the picture
// is large enough to pay for a thread. Returns when every range is done.
void run(int rows, qint64 pixels, const std::function<void(int first, int end)>& work);

} // namespace tessaly::ParallelRows

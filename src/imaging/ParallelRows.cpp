/*
 * Splits a row range into at most four contiguous parts, one per 2^20 pixels, and runs them on
 * helper threads and the caller's own thread.
 */
#include "imaging/ParallelRows.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace tessaly::ParallelRows {

namespace {
constexpr qint64 PixelsPerThread = qint64(1) << 20;
constexpr unsigned MaxThreads = 4;
} // namespace

void run(int rows, qint64 pixels, const std::function<void(int first, int end)>& work)
{
    if (rows <= 0)
        return;
    const unsigned cores = std::max(1u, std::min(std::thread::hardware_concurrency(), MaxThreads));
    // For example, 3,000,000 pixels on four cores gives 2 parts; there are never more parts than
    // rows and never fewer than one.
    const int parts = int(std::clamp<qint64>(pixels / PixelsPerThread, 1, std::min<qint64>(cores, rows)));
    if (parts <= 1) {
        work(0, rows);
        return;
    }
    std::vector<std::thread> helpers;
    helpers.reserve(parts - 1);
    // Boundaries round down, so 1000 rows in 3 parts split at 333 and 666, and parts differ by at
    // most one row.
    const auto bound = [rows, parts](int part) { return int(qint64(rows) * part / parts); };
    // Starting a thread can fail when the system is out of resources; that range then runs here.
    std::vector<int> leftOver;
    for (int part = 1; part < parts; ++part) {
        try {
            helpers.emplace_back(work, bound(part), bound(part + 1));
        } catch (const std::system_error&) {
            leftOver.push_back(part);
        }
    }
    // The caller works its own part and any part that failed to start, then joins the helpers.
    work(0, bound(1));
    for (int part : leftOver)
        work(bound(part), bound(part + 1));
    for (std::thread& t : helpers)
        t.join();
}

} // namespace tessaly::ParallelRows

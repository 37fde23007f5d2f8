#include "acquire/ScanWorkerSpare.h"

#include "acquire/ScanWorkerProcess.h"
#include "base/RuntimeError.h"

#include <mutex>

namespace tessaly {

namespace {

struct Spare {
    std::mutex lock;
    std::unique_ptr<ScanWorkerProcess> waiting;
};

// Never destroyed: SANE may close during static destruction, after a static here would be gone.
// A program still waiting at exit sees its input end and ends too.
Spare& spare()
{
    static Spare* instance = new Spare;
    return *instance;
}

} // namespace

std::unique_ptr<ScanWorkerProcess> ScanWorkerSpare::take(const QString& program)
{
    std::unique_ptr<ScanWorkerProcess> taken;
    {
        const std::lock_guard guard(spare().lock);
        taken = std::move(spare().waiting);
    }
    if (taken && taken->program() == program)
        return taken;
    taken.reset();
    return std::make_unique<ScanWorkerProcess>(program);
}

void ScanWorkerSpare::refill(const QString& program) noexcept
{
    const std::lock_guard guard(spare().lock);
    if (spare().waiting && spare().waiting->program() == program)
        return;
    spare().waiting.reset();
    try {
        spare().waiting = std::make_unique<ScanWorkerProcess>(program);
    } catch (const RuntimeError&) {
    }
}

void ScanWorkerSpare::clear()
{
    std::unique_ptr<ScanWorkerProcess> ending;
    {
        const std::lock_guard guard(spare().lock);
        ending = std::move(spare().waiting);
    }
}

} // namespace tessaly

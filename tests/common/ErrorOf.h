#pragma once

#include "base/RuntimeError.h"

#include <utility>

namespace tessaly::test {

// The error number a call throws, 0 when it returns.
template <typename F> int errorOf(F&& call)
{
    try {
        std::forward<F>(call)();
    } catch (const RuntimeError& e) {
        return e.number;
    }
    return 0;
}

} // namespace tessaly::test

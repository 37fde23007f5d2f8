#pragma once

#include "base/RuntimeError.h"

#include <optional>
#include <utility>

namespace tessaly::test {

// The error a call throws, nothing when it returns.
template <typename F> std::optional<RuntimeError> thrownBy(F&& call)
{
    try {
        std::forward<F>(call)();
    } catch (const RuntimeError& e) {
        return e;
    }
    return std::nullopt;
}

// The error number a call throws, 0 when it returns.
template <typename F> int errorOf(F&& call)
{
    const std::optional<RuntimeError> error = thrownBy(std::forward<F>(call));
    return error ? error->number : 0;
}

} // namespace tessaly::test

#pragma once

#include <chrono>
#include <thread>

namespace testing_support {

// Long enough for a loaded machine under a sanitizer; only a failing test waits it out.
inline constexpr std::chrono::seconds kPatience{30};

// Whether the condition came true in time.
template <class Condition>
[[nodiscard]] bool WaitUntil(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace testing_support

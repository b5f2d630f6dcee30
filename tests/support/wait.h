#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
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

// Posts the task to whatever runs it in turn with its own work, such as an account on its thread, and tells whether it
// ran in time; however long that takes on a loaded machine.
template <class Runner>
[[nodiscard]] bool RunPosted(const Runner& runner, std::function<void()> task)
{
    const auto done = std::make_shared<std::atomic<bool>>(false);
    runner.Post([task = std::move(task), done] {
        task();
        *done = true;
    });
    return WaitUntil([&] { return done->load(); });
}

} // namespace testing_support

#pragma once

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

namespace testing_support {

// Long enough for a loaded machine under a sanitizer; only a failing test waits it out.
inline constexpr std::chrono::seconds kPatience{30};

// Whether the condition came true in time.
template <class Condition>
[[nodiscard]] bool WaitUntil(Condition condition, std::chrono::steady_clock::duration patience = kPatience)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Posts the task to whatever runs it in turn with its own work, such as an account on its thread, and tells whether it
// ran; however long that takes on a loaded machine. The task may refer to the caller's stack, so it runs only while the
// caller is here: one that has not begun when patience runs out never runs, and one that has begun has as long again
// to end. A task that does not end then may still use what the caller holds, so the test cannot go on, and ends there.
template <class Runner>
[[nodiscard]] bool RunPosted(const Runner& runner, std::function<void()> task,
                             std::chrono::steady_clock::duration patience = kPatience)
{
    enum class Stage { Queued, Running, Done, Dropped };
    const auto stage = std::make_shared<std::atomic<Stage>>(Stage::Queued);
    runner.Post([task = std::move(task), stage] {
        Stage queued = Stage::Queued;
        if (!stage->compare_exchange_strong(queued, Stage::Running))
            return;
        task();
        stage->store(Stage::Done);
    });
    const auto done = [&] { return stage->load() == Stage::Done; };
    if (WaitUntil(done, patience))
        return true;
    Stage queued = Stage::Queued;
    if (stage->compare_exchange_strong(queued, Stage::Dropped))
        return false;
    if (WaitUntil(done, patience))
        return true;
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(2 * patience).count();
    std::fprintf(stderr, "A posted task has not ended within %lld ms, and may still use what its caller holds\n",
                 static_cast<long long>(waited));
    std::abort();
}

} // namespace testing_support

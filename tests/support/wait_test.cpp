#include "tests/support/wait.h"

#include <gtest/gtest.h>

#include <latch>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;
using testing_support::RunPosted;

// Runs what was posted to it only when told, as a thread too busy to come to it in time would.
struct LateRunner {
    void Post(std::function<void()> task) const { tasks.push_back(std::move(task)); }
    void RunAll() const
    {
        for (const auto& task : std::exchange(tasks, {}))
            task();
    }

    mutable std::vector<std::function<void()>> tasks;
};

TEST(RunPosted, ATaskThatHasNotBegunInTimeNeverTouchesTheCallersObjects)
{
    LateRunner runner;
    bool ran = false;
    {
        // What the caller's task refers to, gone once the caller has given up.
        const auto callers = std::make_unique<int>(0);
        const auto task = [&ran, &value = *callers] { ran = ++value > 0; };
        EXPECT_FALSE(RunPosted(runner, task, 0s));
    }
    runner.RunAll();
    EXPECT_FALSE(ran);
}

// Runs each task on a thread of its own, and returns once the task has begun.
struct StartingRunner {
    void Post(std::function<void()> task) const
    {
        std::thread(std::move(task)).detach();
        begun.wait();
    }

    std::latch& begun;
};

TEST(RunPostedDeathTest, ATaskThatHasBegunAndDoesNotEndEndsTheTest)
{
    // Each death test starts the program afresh, so that its thread is the only one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto hang = [] {
        std::latch begun(1);
        std::latch never(1);
        const auto task = [&] {
            begun.count_down();
            never.wait();
        };
        static_cast<void>(RunPosted(StartingRunner{begun}, task, 0s));
    };
    EXPECT_DEATH(hang(), "A posted task has not ended within 0 ms, and may still use what its caller holds");
}

} // namespace

#include "tests/support/wait.h"

#include <gtest/gtest.h>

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

} // namespace

/*
 * Checks a timer that runs its callback once a limit has passed, without waiting for real limits.
 * The limits are an hour, so a callback can run only because a shared trigger is pulled, and a
 * counter tells how many did. The other tests cover the limit taken from the environment and the
 * line logged on expiry.
 */
#include "sdk/login_timer.h"
#include "tests/support/environment.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace std::chrono_literals;

namespace {

TEST(LoginTimer, StoppingOrStartingAgainEndsTheWaitWithoutExpiring)
{
    std::atomic<int> expired = 0;
    const auto started = std::chrono::steady_clock::now();
    {
        LoginTimer timer(1h);
        timer.Start([&] { ++expired; });
        timer.Start([&] { ++expired; });
        timer.Stop();
        // This wait is left running, so it is the destructor that has to end it.
        timer.Start([&] { ++expired; });
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
    EXPECT_EQ(expired, 0);
}

TEST(LoginTimer, ATriggerEndsTheLimitsThatAreWaiting)
{
    DelayedCall::Trigger timeUp;
    std::atomic<int> expired = 0;
    LoginTimer first(1h, &timeUp), second(1h, &timeUp), stopped(1h, &timeUp);
    for (LoginTimer* timer : {&first, &second, &stopped})
        timer->Start([&] { ++expired; });
    stopped.Stop();
    // Only `first` and `second` still wait, as `stopped` has left the trigger.
    EXPECT_EQ(timeUp.Pull(), 2);
    // Their calls have run by the time that it returns.
    EXPECT_EQ(expired, 2);
    EXPECT_EQ(timeUp.Pull(), 0);

    // An expired timer can be started again; it alone waits now, so the count goes from 2 to 3.
    first.Start([&] { ++expired; });
    EXPECT_EQ(timeUp.Pull(), 1);
    EXPECT_EQ(expired, 3);
}

TEST(LoginTimer, ATestMayShortenTheLimit)
{
    const struct {
        const char* setting;
        std::chrono::milliseconds limit;
    } cases[] = {{"250", 250ms}, {"0", 45s}, {"-5", 45s}, {"12x", 45s}, {"", 45s}, {"99999999999", 45s}};
    for (const auto& [setting, limit] : cases) {
        const testing_support::ScopedVariable variable("RYV_LOGIN_TIME_LIMIT_MS", setting);
        EXPECT_EQ(LoginTimer::LimitOfThisRun(45s), limit) << setting;
    }
    // The last ScopedVariable has removed the setting, so this is the default without one.
    EXPECT_EQ(LoginTimer::LimitOfThisRun(45s), 45s);
}

TEST(LoginTimer, TellsWhyTheConnectionWasClosed)
{
    const struct {
        std::chrono::milliseconds limit;
        const char* line;
    } cases[] = {
        {45s, "Ryv: Tuk account 1: not logged in within 45 s, so the connection to the login server is closed\n"},
        {1500ms, "Ryv: Tuk account 1: not logged in within 1500 ms, so the connection to the login server is closed\n"},
    };
    for (const auto& [limit, line] : cases) {
        testing::internal::CaptureStderr();
        LoginTimer(limit).LogExpiry("Tuk account 1", "the login server");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), line);
    }
}

} // namespace

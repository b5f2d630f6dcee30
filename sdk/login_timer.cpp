#include "sdk/login_timer.h"

#include "platform/log.h"

#include <charconv>
#include <cstdlib>
#include <string>

std::chrono::milliseconds LoginTimer::LimitOfThisRun(std::chrono::milliseconds standard)
{
#ifdef RYV_TEST_BUILD
    if (const char* setting = std::getenv("RYV_LOGIN_TIME_LIMIT_MS")) {
        const std::string_view text(setting);
        unsigned ms = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ms);
        if (error == std::errc() && end == text.data() + text.size() && ms > 0)
            return std::chrono::milliseconds(ms);
    }
#endif
    return standard;
}

void LoginTimer::LogExpiry(std::string_view account, std::string_view server) const
{
    const auto count = Delay().count();
    const std::string limit = count % 1000 ? std::to_string(count) + " ms" : std::to_string(count / 1000) + " s";
    platform::LogFailure(account, "not logged in within " + limit + ", so the connection to " + std::string(server) +
                                      " is closed");
}

#pragma once

#include "common/thread.h"

#include <optional>
#include <string_view>

// The time limit of a login, from the connection until the account is online. A server that accepts the connection
// and then says nothing would otherwise keep the account connecting for as long as the socket stays open. Traffic does
// not put the limit back: a server that answers a step at a time must still be done in time. It lives on its
// account's thread; its own thread only waits, and then runs `expired`, which is to post to the account and never to
// wait for it. By the time that posted work runs the login may have ended, so it checks that it is still the same.
class LoginTimer {
public:
    explicit LoginTimer(std::chrono::milliseconds limit) : m_limit(limit) {}
    LoginTimer(const LoginTimer&) = delete;
    ~LoginTimer() { Stop(); }

    // The standard limit, or a test's shorter one in RYV_LOGIN_TIME_LIMIT_MS when the program is built with its tests.
    static std::chrono::milliseconds LimitOfThisRun(std::chrono::milliseconds standard);

    // In the place of a login that was being timed.
    void Start(std::function<void()> expired);
    // Returns at once, unless `expired` is running, which does not take long.
    void Stop();

    // The one line on standard error that tells why the account's connection to that server was closed.
    void LogExpiry(std::string_view account, std::string_view server) const;

private:
    const std::chrono::milliseconds m_limit;
    std::optional<CRyvEvent> m_stop;
    std::optional<CRyvThread> m_thread;
};

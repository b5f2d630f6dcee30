#pragma once

#include "sdk/delayed_call.h"

#include <string_view>

// The time limit of a login, from the connection until the account is online. A server that accepts the connection
// and then says nothing would otherwise keep the account connecting for as long as the socket stays open. Traffic does
// not put the limit back: a server that answers a step at a time must still be done in time. It lives on its
// account's thread, and what it runs at the limit posts to the account. By the time that posted work runs the login may
// have ended, so it checks that it is still the same.
class LoginTimer : public DelayedCall {
public:
    // A test that gives a trigger ends the limit when it says so.
    explicit LoginTimer(std::chrono::milliseconds limit, Trigger* trigger = nullptr)
        : DelayedCall(u"Login timer", limit, trigger)
    {
    }

    // The standard limit, or a test's shorter one in RYV_LOGIN_TIME_LIMIT_MS when the program is built with its tests.
    static std::chrono::milliseconds LimitOfThisRun(std::chrono::milliseconds standard);

    // The one line on standard error that tells why the account's connection to that server was closed.
    void LogExpiry(std::string_view account, std::string_view server) const;
};

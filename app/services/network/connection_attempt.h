#pragma once

#include "platform/net/socket.h"
#include "sdk/network_service.h"

#include <chrono>
#include <functional>

namespace Services {

struct NetworkTimeouts {
    std::chrono::milliseconds managerReady{10'000};
    // For each change of the data connection's state while it comes up.
    std::chrono::milliseconds linkStep{60'000};
    // A peer that takes no byte for this long is given up, or it would hold the sender's thread for ever.
    std::chrono::milliseconds sendStall{20'000};
};

// The code of a failure that has none of its own.
inline constexpr int kConnectFailed = -1;

// What the steps that bring one connection up share, on its thread. Each step gives 0 or the code for "Connect".
struct ConnectionAttempt {
    platform::Socket& socket;
    // The attempt's own copy.
    ConnectionParams params;
    // Reports "State changed".
    std::function<void(const CRyvString&)> tell;

    int Fail(const CRyvString& text, int code = kConnectFailed) const
    {
        tell(text);
        return code;
    }
};

} // namespace Services

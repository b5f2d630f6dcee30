#pragma once

#include "sdk/delayed_call.h"

namespace tuk {

// Sits out the pause before a reconnection, and then runs the reconnection on its own thread.
class ReconnectThread : public DelayedCall {
public:
    explicit ReconnectThread(std::chrono::milliseconds delay) : DelayedCall(u"Tuk reconnection", delay) {}
};

} // namespace tuk

#pragma once

#include "common/thread.h"

namespace jabber {

// Calls a function at intervals, on a thread of its own, for as long as it lives.
class KeepAliveThread {
public:
    KeepAliveThread(std::chrono::milliseconds interval, std::function<void()> tick)
        : m_thread(u"XMPP keep-alive", [this, interval, tick = std::move(tick)] {
              while (!m_stop.Wait(interval))
                  tick();
          })
    {
        m_thread.Resume();
    }

    ~KeepAliveThread()
    {
        m_stop.Set();
        m_thread.WaitTermination();
    }

private:
    CRyvEvent m_stop;
    CRyvThread m_thread;
};

} // namespace jabber

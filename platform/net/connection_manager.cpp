/*
 * Serves a system that looks after its own network: every URL maps to the one destination, waiting
 * returns at once, and a claim holds nothing that needs releasing.
 */
#include "platform/net/connection_manager.h"

namespace platform {

namespace {

constexpr ConnectionManager::DestinationId kInternet = 1;

class PermanentConnection final : public DataConnection {
public:
    State QueryState() override { return {0, ConnectionStatus::Connected}; }
    std::optional<DeviceProxy> QueryProxy() override { return std::nullopt; }
    void Release(bool) override {}
};

class DesktopConnectionManager final : public ConnectionManager {
public:
    bool WaitUntilReady(std::chrono::milliseconds, std::stop_token) override { return true; }
    std::vector<Destination> EnumDestinations() override { return {{kInternet, u"The Internet"}}; }
    std::optional<DestinationId> MapUrl(const std::u16string&) override { return kInternet; }

    Request EstablishConnection(DestinationId, std::function<void()> stateChanged) override
    {
        // Reports the first and only state on the caller's own thread, before the caller has the
        // connection in hand.
        stateChanged();
        return {0, std::make_unique<PermanentConnection>()};
    }
};

} // namespace

ConnectionManager& SystemConnectionManager()
{
    static DesktopConnectionManager manager;
    return manager;
}

} // namespace platform

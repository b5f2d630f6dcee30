#pragma once

#include "app/services/network/connection_attempt.h"
#include "platform/net/connection_manager.h"

namespace Services {

// Empty for a status that is no failure, or has no words.
CRyvString DescribeConnectionStatus(platform::ConnectionStatus status);

// The data connection under one socket, held as long as the object. It lives on the socket's thread, and wakes the
// socket whenever its state changes.
class DataLink {
public:
    DataLink(platform::ConnectionManager& manager, const NetworkTimeouts& timeouts);
    ~DataLink();

    // Without a proxy of its own, the attempt adopts the device's.
    int BringUpNetwork(ConnectionAttempt& attempt, std::stop_token stop);
    // The code for "Close" once the link is down; 0 while it is up.
    int CheckLoss();

private:
    // These give what follows "Network error", or nothing on success.
    std::optional<CRyvString> Request(ConnectionAttempt& attempt);
    std::optional<CRyvString> AwaitConnected(platform::Socket& socket);

    std::optional<platform::ConnectionManager::DestinationId> ChooseDestination(const ConnectionParams& params);
    void AdoptDeviceProxy(ConnectionAttempt& attempt);
    void Release(bool cached);

    platform::ConnectionManager& m_manager;
    const NetworkTimeouts m_timeouts;
    std::unique_ptr<platform::DataConnection> m_connection;
};

} // namespace Services

#pragma once

#include "common/md5.h"
#include "protos/tuk/directory/details.h"
#include "protos/tuk/wire/capabilities.h"
#include "sdk/protocols_manager.h"

namespace tuk {

struct Credentials {
    CRyvString screenName;
    // All zero while no password is saved.
    CMD5::Digest passwordDigest{};

    bool HasPassword() const { return passwordDigest != CMD5::Digest{}; }
};

// What the connection page edits.
struct ConnectionSettings {
    CRyvString serverName;
    uint16_t serverPort = 0;
    // Take the built-in login servers in turn, in place of serverName.
    bool moveServers = false;
    // Reconnect when the connection is lost.
    bool keepAlive = false;
    // Only stored: the list is fetched at every login.
    bool loadCl = false;
    bool autoSwitchPrivacy = false;
};

const std::vector<CRyvString>& LoginServers();

// An account's keys in the protocols manager, with their defaults. Any thread may use it.
class AccountSettings {
public:
    AccountSettings(Protocols::IProtocolsManager& manager, AccountId account) : m_manager(manager), m_account(account)
    {
    }

    CRyvString LoadScreenName() const;
    Credentials LoadCredentials() const;
    void SaveCredentials(const Credentials& credentials) const;

    ConnectionSettings GetConnection() const;
    void SetConnection(const ConnectionSettings& settings) const;
    // The server that the next login goes to.
    CRyvString GetLoginHost() const;
    void MoveToNextServer() const;

    int GetXStatusIndex() const;
    void SetXStatusIndex(int xStatus) const;
    XStatusTable LoadXStatusTexts() const;
    void SaveXStatusTexts(const XStatusTable& table) const;

    Bytes LoadRosterCache() const;
    void SaveRosterCache(ByteSpan cache) const;

    DetailsStore Details() const { return {m_manager, m_account, m_receivedDetails}; }

private:
    uint8_t GetLastServerIndex() const;

    Protocols::IProtocolsManager& m_manager;
    const AccountId m_account;
    const std::shared_ptr<ReceivedBytes> m_receivedDetails = std::make_shared<ReceivedBytes>();
};

} // namespace tuk

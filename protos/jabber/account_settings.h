#pragma once

#include "protos/jabber/account_kind.h"
#include "sdk/protocols_manager.h"

namespace jabber {

inline constexpr int kPlainPort = 5222;
inline constexpr int kSslPort = 5223;

// The keys of an account's settings, their widths and their defaults. The protocols manager keeps the values, so any
// thread may use this.
class XmppAccountSettings {
public:
    XmppAccountSettings(Protocols::IProtocolsManager& manager, AccountId account, const XmppAccountKind& kind)
        : m_manager(manager), m_account(account), m_kind(kind)
    {
    }

    // user@server; empty without a user name.
    CRyvString BuildOwnJid() const;

    CRyvString GetUserName() const;
    void SetUserName(const CRyvString& name) const;
    CRyvString GetPassword() const;
    void SetPassword(const CRyvString& password) const;
    // An older settings file may hold the password in the clear.
    void ProtectStoredPassword() const;
    CRyvString GetServer() const;
    void SetServer(const CRyvString& server) const;
    int GetPort() const;
    void SetPort(int port) const;
    CRyvString GetResource() const;
    void SetResource(const CRyvString& resource) const;
    bool GetUseSsl() const;
    void SetUseSsl(bool on) const;
    bool GetCompression() const;
    void SetCompression(bool on) const;

    // We always connect to the manual server and port. While the switch is off, the option pages keep them equal to
    // the account's.
    bool GetManualConnection() const;
    void SetManualConnection(bool on) const;
    CRyvString GetManualServer() const;
    void SetManualServer(const CRyvString& server) const;
    int GetManualPort() const;
    void SetManualPort(int port) const;

private:
    CRyvString ReadText(std::u16string_view key, std::u16string_view fallback = {}) const;
    int ReadPort(std::u16string_view key) const;
    bool ReadFlag(std::u16string_view key, bool fallback) const;

    Protocols::IProtocolsManager& m_manager;
    const AccountId m_account;
    const XmppAccountKind& m_kind;
};

} // namespace jabber

/*
 * Reads and writes an account's settings through the protocols manager, which holds every value,
 * so the setters can be const and nothing is cached here. Getters pass through ReadText, ReadPort
 * or ReadFlag, which supply a default when no value is stored; defaults that depend on the service
 * come from the account's kind. The password goes its own way: it is stored as protected bytes and
 * unprotected on each read.
 */
#include "protos/jabber/account_settings.h"

#include "platform/data_protection.h"

namespace jabber {

namespace {

// These strings are the keys under which values are stored, so changing one would cut existing
// accounts off from their saved setting.
constexpr std::u16string_view kUserName = u"Account name";
constexpr std::u16string_view kPassword = u"Account password";
constexpr std::u16string_view kServer = u"Account server";
constexpr std::u16string_view kPort = u"Account port";
constexpr std::u16string_view kResource = u"Account resource";
constexpr std::u16string_view kUseSsl = u"SSL";
constexpr std::u16string_view kCompression = u"Compression";
constexpr std::u16string_view kManualConnection = u"Manual connection settings";
constexpr std::u16string_view kManualServer = u"Manual connection server";
constexpr std::u16string_view kManualPort = u"Manual connection port";

} // namespace

CRyvString XmppAccountSettings::BuildOwnJid() const
{
    const CRyvString user = GetUserName();
    // Without a user name the result is empty rather than "@server", so callers can test it for
    // emptiness.
    return user.IsEmpty() ? user : user + u'@' + GetServer();
}

CRyvString XmppAccountSettings::GetUserName() const
{
    return ReadText(kUserName);
}

void XmppAccountSettings::SetUserName(const CRyvString& name) const
{
    m_manager.SetAccountSettingString(m_account, kUserName, name);
}

CRyvString XmppAccountSettings::GetPassword() const
{
    const Bytes stored = m_manager.GetAccountSettingData(m_account, kPassword).value_or(Bytes());
    return CRyvString::FromUtf8(platform::UnprotectData(stored));
}

void XmppAccountSettings::SetPassword(const CRyvString& password) const
{
    // The password is turned into UTF-8 before it is protected, and GetPassword undoes the two
    // steps in reverse order.
    m_manager.SetAccountSettingData(m_account, kPassword, platform::ProtectData(AsBytes(password.ToUtf8())));
}

void XmppAccountSettings::ProtectStoredPassword() const
{
    const Bytes stored = m_manager.GetAccountSettingData(m_account, kPassword).value_or(Bytes());
    // Bytes that are already protected must be left alone: a second layer would remain after the
    // single unprotect in GetPassword.
    if (platform::IsProtectedData(stored))
        return;
    // An empty result means there is nothing to store, and the existing value is kept instead of
    // being overwritten.
    if (const Bytes safe = platform::ProtectData(stored); !safe.empty())
        m_manager.SetAccountSettingData(m_account, kPassword, safe);
}

CRyvString XmppAccountSettings::GetServer() const
{
    return ReadText(kServer, m_kind.domain);
}

void XmppAccountSettings::SetServer(const CRyvString& server) const
{
    m_manager.SetAccountSettingString(m_account, kServer, server);
}

int XmppAccountSettings::GetPort() const
{
    return ReadPort(kPort);
}

void XmppAccountSettings::SetPort(int port) const
{
    m_manager.SetAccountSettingInt32(m_account, kPort, port);
}

CRyvString XmppAccountSettings::GetResource() const
{
    return ReadText(kResource, u"Ryv PDA");
}

void XmppAccountSettings::SetResource(const CRyvString& resource) const
{
    m_manager.SetAccountSettingString(m_account, kResource, resource);
}

bool XmppAccountSettings::GetUseSsl() const
{
    return ReadFlag(kUseSsl, m_kind.ssl);
}

void XmppAccountSettings::SetUseSsl(bool on) const
{
    m_manager.SetAccountSettingInt8(m_account, kUseSsl, on);
}

bool XmppAccountSettings::GetCompression() const
{
    return ReadFlag(kCompression, true);
}

void XmppAccountSettings::SetCompression(bool on) const
{
    m_manager.SetAccountSettingInt8(m_account, kCompression, on);
}

bool XmppAccountSettings::GetManualConnection() const
{
    // A kind with a host of its own is not reached at its domain, so manual connection starts
    // switched on for it.
    return ReadFlag(kManualConnection, !m_kind.host.empty());
}

void XmppAccountSettings::SetManualConnection(bool on) const
{
    m_manager.SetAccountSettingInt8(m_account, kManualConnection, on);
}

CRyvString XmppAccountSettings::GetManualServer() const
{
    return ReadText(kManualServer, m_kind.host);
}

void XmppAccountSettings::SetManualServer(const CRyvString& server) const
{
    m_manager.SetAccountSettingString(m_account, kManualServer, server);
}

int XmppAccountSettings::GetManualPort() const
{
    return ReadPort(kManualPort);
}

void XmppAccountSettings::SetManualPort(int port) const
{
    m_manager.SetAccountSettingInt32(m_account, kManualPort, port);
}

CRyvString XmppAccountSettings::ReadText(std::u16string_view key, std::u16string_view fallback) const
{
    // The fallback is used only if the manager returns no value; an empty string that it does
    // return is kept.
    return m_manager.GetAccountSettingString(m_account, key).value_or(fallback);
}

int XmppAccountSettings::ReadPort(std::u16string_view key) const
{
    // The default follows the kind, not the account's stored SSL switch: a generic account with
    // SSL turned on still reads 5222 until a port is stored.
    return static_cast<int>(
        m_manager.GetAccountSettingInt32(m_account, key).value_or(m_kind.ssl ? kSslPort : kPlainPort));
}

bool XmppAccountSettings::ReadFlag(std::u16string_view key, bool fallback) const
{
    // Flags are stored as 8-bit integers, and any value other than 0 counts as on.
    return m_manager.GetAccountSettingInt8(m_account, key).value_or(fallback) != 0;
}

} // namespace jabber

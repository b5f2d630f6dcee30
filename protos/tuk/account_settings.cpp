/*
 * Moves an account's settings between the protocols manager's key-value store and the structs that
 * the account and its pages use. Each load reads the store afresh and puts a default where a key
 * is missing, so no stored setting is cached here. The password's digest passes through the
 * platform's data protection in both directions. The next login's host results from two stored
 * values together: the connection settings and an index into the built-in servers, which
 * MoveToNextServer advances.
 */
#include "protos/tuk/account_settings.h"

#include "platform/data_protection.h"
#include "protos/tuk/wire/login.h"

#include <algorithm>
#include <sstream>

namespace tuk {
namespace {

constexpr std::u16string_view kAccountName = u"Account name";
constexpr std::u16string_view kPassword = u"Account password";
constexpr std::u16string_view kServerName = u"Server name";
constexpr std::u16string_view kServerPort = u"Server port";
constexpr std::u16string_view kLastServerIndex = u"Last server index";
constexpr std::u16string_view kXStatus = u"X status";
constexpr std::u16string_view kRosterCache = u"CL data";

// Each is on until it is stored.
constexpr struct {
    // A key with the member it fills: GetConnection and SetConnection both walk this table, so a
    // new switch needs one row and cannot be read without also being written.
    std::u16string_view key;
    bool ConnectionSettings::*field;
} kSwitches[] = {
    {u"Move servers", &ConnectionSettings::moveServers},
    {u"Keep alive", &ConnectionSettings::keepAlive},
    {u"Load cl", &ConnectionSettings::loadCl},
    {u"Auto-switch privacy status", &ConnectionSettings::autoSwitchPrivacy},
};

// X-statuses count from 1 but their keys from 0: the text of X-status 1 is stored under the number
// 0. Another offset would attach stored texts to the wrong status.
CRyvString XStatusTextKey(int xStatus)
{
    return CRyvString(xStatus - 1);
}

CRyvString XStatusTitleKey(int xStatus)
{
    return XStatusTextKey(xStatus) + u"X status nameX status desc";
}

} // namespace

const std::vector<CRyvString>& LoginServers()
{
    // Split at white space, once, on the first call. The order matters, since the stored server
    // index points into this list.
    static const std::vector<CRyvString> servers = [] {
        std::vector<CRyvString> hosts;
        std::istringstream list(RYV_TUK_LOGIN_SERVERS);
        for (std::string host; list >> host;)
            hosts.push_back(CRyvString::FromUtf8(host));
        return hosts;
    }();
    return servers;
}

CRyvString AccountSettings::LoadScreenName() const
{
    return m_manager.GetAccountSettingString(m_account, kAccountName).value_or(u"");
}

Credentials AccountSettings::LoadCredentials() const
{
    Credentials credentials{LoadScreenName()};
    const Bytes digest =
        platform::UnprotectData(m_manager.GetAccountSettingData(m_account, kPassword).value_or(Bytes()));
    // Data of any other length leaves the digest all zero, which HasPassword() reads as no
    // password.
    if (digest.size() == credentials.passwordDigest.size())
        std::ranges::copy(digest, credentials.passwordDigest.begin());
    return credentials;
}

void AccountSettings::SaveCredentials(const Credentials& credentials) const
{
    m_manager.SetAccountSettingString(m_account, kAccountName, credentials.screenName);

    // A password that does not open now, because the user's key is missing, may open another day.
    const auto stored = m_manager.GetAccountSettingData(m_account, kPassword);
    // If the stored data does not open, LoadCredentials gives an all-zero digest. When OnDestroy
    // hands that same digest back, the two are equal and the stored data stays. A newly typed
    // password differs and replaces it; a stored value that is not in protected form is always
    // rewritten.
    if (stored && platform::IsProtectedData(*stored) && LoadCredentials().passwordDigest == credentials.passwordDigest)
        return;
    m_manager.SetAccountSettingData(m_account, kPassword, platform::ProtectData(credentials.passwordDigest));
}

ConnectionSettings AccountSettings::GetConnection() const
{
    ConnectionSettings settings;
    // The argument of value_or is evaluated even when a name is stored, so the list of login
    // servers must never be empty.
    settings.serverName = m_manager.GetAccountSettingString(m_account, kServerName).value_or(LoginServers().front());
    settings.serverPort = m_manager.GetAccountSettingInt16(m_account, kServerPort).value_or(kDefaultPort);
    for (const auto& [key, field] : kSwitches)
        settings.*field = m_manager.GetAccountSettingInt8(m_account, key).value_or(1) != 0;
    return settings;
}

void AccountSettings::SetConnection(const ConnectionSettings& settings) const
{
    m_manager.SetAccountSettingString(m_account, kServerName, settings.serverName);
    m_manager.SetAccountSettingInt16(m_account, kServerPort, settings.serverPort);
    for (const auto& [key, field] : kSwitches)
        m_manager.SetAccountSettingInt8(m_account, key, settings.*field);
}

uint8_t AccountSettings::GetLastServerIndex() const
{
    return m_manager.GetAccountSettingInt8(m_account, kLastServerIndex).value_or(0);
}

CRyvString AccountSettings::GetLoginHost() const
{
    const ConnectionSettings settings = GetConnection();
    // The index may come from a run with a longer list, hence the bound: with three servers, a
    // stored 5 falls back to serverName.
    const size_t index = GetLastServerIndex();
    return settings.moveServers && index < LoginServers().size() ? LoginServers()[index] : settings.serverName;
}

void AccountSettings::MoveToNextServer() const
{
    // The sum is wider than the stored byte, so 255 becomes 256 rather than wrapping before the
    // comparison. With three servers the index goes 0, 1, 2, 0, and one beyond the list also
    // returns to 0.
    const size_t next = GetLastServerIndex() + 1;
    m_manager.SetAccountSettingInt8(m_account, kLastServerIndex, next < LoginServers().size() ? next : 0);
}

int AccountSettings::GetXStatusIndex() const
{
    // A stored number outside the known range reads as 0, so callers can use the result without
    // checking it again.
    const int xStatus = m_manager.GetAccountSettingInt8(m_account, kXStatus).value_or(0);
    return XStatusTable::IsXStatus(xStatus) ? xStatus : 0;
}

void AccountSettings::SetXStatusIndex(int xStatus) const
{
    m_manager.SetAccountSettingInt8(m_account, kXStatus, xStatus);
}

XStatusTable AccountSettings::LoadXStatusTexts() const
{
    const auto text = [&](const CRyvString& key) {
        return m_manager.GetAccountSettingString(m_account, key).value_or(u"");
    };
    XStatusTable table;
    // Starts at 1 because 0 has no texts. A status whose keys are missing gets empty ones.
    for (int xStatus = 1; xStatus <= kXStatusCount; ++xStatus)
        table.SetTexts(xStatus, {text(XStatusTitleKey(xStatus)), text(XStatusTextKey(xStatus))});
    return table;
}

void AccountSettings::SaveXStatusTexts(const XStatusTable& table) const
{
    for (int xStatus = 1; xStatus <= kXStatusCount; ++xStatus) {
        m_manager.SetAccountSettingString(m_account, XStatusTitleKey(xStatus), table.GetTexts(xStatus).title);
        m_manager.SetAccountSettingString(m_account, XStatusTextKey(xStatus), table.GetTexts(xStatus).text);
    }
}

Bytes AccountSettings::LoadRosterCache() const
{
    return m_manager.GetAccountSettingData(m_account, kRosterCache).value_or(Bytes());
}

void AccountSettings::SaveRosterCache(ByteSpan cache) const
{
    m_manager.SetAccountSettingData(m_account, kRosterCache, cache);
}

} // namespace tuk

#include "app/services/settings_service.h"
#include "tests/app/services/network_fixture.h"

#include <gmock/gmock.h>

using namespace Services;
using namespace std::string_literals;

namespace {

ConnectionParams Through(ProxyType type, int proxyPort, ConnectionParams params, const CRyvString& password = {})
{
    params.proxyType = type;
    params.proxyHost = u"127.0.0.1";
    params.proxyPort = proxyPort;
    params.proxyAuth = !password.IsEmpty();
    params.proxyLogin = u"joe";
    params.proxyPassword = password;
    return params;
}

struct RealProxyCase {
    const char* name;
    ProxyType type;
    bool withCredentials;
    // For a destination that is down, and for a wrong password if the proxy checks it.
    std::pair<int, std::string> unreachable, denied;
};

void PrintTo(const RealProxyCase& proxy, std::ostream* out)
{
    *out << proxy.name << (proxy.withCredentials ? "WithCredentials" : "");
}

class RealProxy : public testing::TestWithParam<RealProxyCase> {
protected:
    ConnectionParams Via(ConnectionParams destination, const CRyvString& password = u"secret") const
    {
        return Through(GetParam().type, m_proxy.Port(), destination, GetParam().withCredentials ? password : u"");
    }

    static std::pair<int, std::string> Refusal(const ConnectionParams& params)
    {
        Client client;
        const int code = client.Connect(params);
        return {code, client.Texts().back()};
    }

private:
    const RealServer m_proxy{GetParam().withCredentials ? std::vector<std::string>{GetParam().name, "joe", "secret"}
                                                        : std::vector<std::string>{GetParam().name}};
};

TEST_P(RealProxy, CarriesPlainAndSecureBytesAndTellsOfRefusals)
{
    const RealServer plain({"echo"});
    const RealServer secured({"tls-echo", "DNS:localhost"});
    secured.Trust();
    const std::string bytes = Pattern(200'000);
    for (const ConnectionParams& destination : {To(plain.Port()), To(secured.Port(), true)}) {
        Client client;
        ASSERT_EQ(client.Connect(Via(destination)), 0);
        std::vector<std::string> texts{"Connect to network", "Address translation", "Connect to 127.0.0.1",
                                       "Init proxy server"};
        if (destination.secure)
            texts.push_back("Init secure connection");
        EXPECT_EQ(client.Texts(), texts);
        client.Send(bytes);
        EXPECT_TRUE(client.Received(bytes.size()) == bytes);
    }

    const LoopbackPort closed;
    EXPECT_EQ(Refusal(Via(To(closed.number))), GetParam().unreachable);
    if (GetParam().denied.first != 0) {
        EXPECT_EQ(Refusal(Via(To(plain.Port()), u"wrong")), GetParam().denied);
    }
}

const std::pair kHttpUnreachable{500, "HTTP proxy server error 500"s};
const std::pair kSocks4Refusal{-1, "SOCKS4 proxy server error"s};
const std::pair kSocks5Unreachable{-1, "SOCKS5 proxy server error: can't connect to destination host"s};
const std::pair kSocks5Denied{-1, "SOCKS5 proxy server error: auth error"s};
const std::pair kSocks5NoMethod{-1, "SOCKS5 proxy server error: auth type not supported"s};

const RealProxyCase kRealProxies[] = {
    {"tinyproxy", ProxyType::Http, false, kHttpUnreachable},
    {"tinyproxy", ProxyType::Http, true, kHttpUnreachable, {401, "HTTP proxy server error 401"}},
    {"microsocks", ProxyType::Socks5, false, kSocks5Unreachable},
    {"microsocks", ProxyType::Socks5, true, kSocks5Unreachable, kSocks5Denied},
    {"dante", ProxyType::Socks4, false, kSocks4Refusal},
    {"dante", ProxyType::Socks4, true, kSocks4Refusal},
};
INSTANTIATE_TEST_SUITE_P(, RealProxy, testing::ValuesIn(kRealProxies), testing::PrintToStringParamName());

// What the real ones never do. The destination is 10.0.0.9:5190.
const std::string kHttpHead = "CONNECT 10.0.0.9:5190 HTTP/1.0\r\nConnection: Keep-Alive\r\nUser-agent: Mozilla/4.0\r\n";
const std::string kHttpRequest = kHttpHead + "\r\n";
const std::string kSocks4Head = "\4\1\x14\x46\x0A\0\0\x09"s;
const std::string kSocks5Request = "\5\1\0\1\x0A\0\0\x09\x14\x46"s;
const ScriptedServer::Step kSocks5Anonymous{"\5\1\0"s, "\5\0"s};

struct Script {
    const char* what;
    ProxyType type;
    CRyvString password;
    std::vector<ScriptedServer::Step> steps;
    std::pair<int, std::string> outcome{0, "Init proxy server"};
    CRyvString host = u"10.0.0.9";
};

void Play(const Script& script)
{
    SCOPED_TRACE(script.what);
    ScriptedServer proxy(script.steps);
    Client client;
    const int code =
        client.Connect(Through(script.type, proxy.Port(), {.host = script.host, .port = 5190}, script.password));
    EXPECT_EQ(std::pair(code, client.Texts().back()), script.outcome);
    if (code == 0) {
        client.Await(socket_events::kClose);
        EXPECT_EQ(client.Received(0), "greeting");
    }

    std::string expected;
    for (const ScriptedServer::Step& step : script.steps)
        expected += step.expected;
    EXPECT_EQ(proxy.Heard(), expected);
}

TEST(ProxyHandshake, EndsExactlyWhereTheServersGreetingBegins)
{
    const Script scripts[] = {
        {"long headers",
         ProxyType::Http,
         u"",
         {{kHttpRequest, "HTTP/1.1 200 OK\r\nVia: " + std::string(3000, 'v') + "\r\n\r\ngreeting"}}},
        {"bare line feeds",
         ProxyType::Http,
         u"pw",
         {{kHttpHead + "Proxy-Authorization: basic am9lOnB3\r\n\r\n", "HTTP/1.0 200\n\ngreeting"}}},
        {"a user id", ProxyType::Socks4, u"pw", {{kSocks4Head + "joe\0"s, "\0\x5A......greeting"s}}},
        {"credentials not wanted",
         ProxyType::Socks5,
         u"pw",
         {{"\5\1\2", "\5\0"s}, {kSocks5Request, "\5\0\0\1......greeting"s}}},
        {"bound to a name",
         ProxyType::Socks5,
         u"pw",
         {{"\5\1\2", "\5\2"}, {"\1\3joe\2pw", "\1\0"s}, {kSocks5Request, "\5\0\0\3\5proxy..greeting"s}}},
        {"bound to IPv6",
         ProxyType::Socks5,
         u"",
         {kSocks5Anonymous, {kSocks5Request, "\5\0\0\4"s + std::string(18, '.') + "greeting"}}},
    };
    for (const Script& script : scripts)
        Play(script);
}

TEST(ProxyHandshake, FailsOnWhatItCannotUseOrMustNotSend)
{
    const std::pair unreadable{-1, "HTTP proxy server error 0"s};
    const std::pair badHost{-1, "Can't init proxy server"s};
    const Script scripts[] = {
        {"wants a login",
         ProxyType::Http,
         u"",
         {{kHttpRequest, "HTTP/1.0 407 No\r\n\r\n"}},
         {407, "HTTP proxy server error 407"}},
        {"hangs up", ProxyType::Http, u"", {{kHttpRequest, ""}}, unreadable},
        {"hangs up in the headers", ProxyType::Http, u"", {{kHttpRequest, "HTTP/1.0 200 OK\r\n"}}, unreadable},
        {"endless headers",
         ProxyType::Http,
         u"",
         {{kHttpRequest, "HTTP/1.0 200 OK\r\n" + std::string(20'000, 'x') + "\r\n\r\n"}},
         unreadable},
        {"a line break in the host", ProxyType::Http, u"", {}, badHost, u"a\r\nX:y"},
        {"a blank in the host", ProxyType::Http, u"", {}, badHost, u"a:25 b"},
        {"half a reply", ProxyType::Socks4, u"", {{kSocks4Head + '\0', "\0\x5A"s}}, kSocks4Refusal},
        {"no such host",
         ProxyType::Socks4,
         u"",
         {},
         {-2, "Can't resolve destination server name for proxy server"},
         u""},
        {"no method", ProxyType::Socks5, u"", {{"\5\1\0"s, "\5\xFF"}}, kSocks5NoMethod},
        {"a method not offered", ProxyType::Socks5, u"", {{"\5\1\0"s, "\5\2"}}, kSocks5NoMethod},
        {"an overlong password", ProxyType::Socks5, std::u16string(256, u'p'), {{"\5\1\2", "\5\2"}}, kSocks5Denied},
        {"an unknown address type",
         ProxyType::Socks5,
         u"",
         {kSocks5Anonymous, {kSocks5Request, "\5\0\0\7......"s}},
         kSocks5Unreachable},
    };
    for (const Script& script : scripts)
        Play(script);
}

class ProxySettings : public testing::Test {
protected:
    ProxySettings() { UseKeyOf(home); }

    static void UseKeyOf(const TempFolder& user) { setenv("XDG_CONFIG_HOME", user.Path().c_str(), true); }

    // One run of the program, which gives the settings that it found.
    ConnectionParams Run(const std::optional<ConnectionParams>& change = {})
    {
        CSettingsService settings(bus);
        CNetworkService network(bus);
        const ConnectionParams found = network.GetDefaultParams();
        network.SetDefaultParams(change.value_or(found));
        return found;
    }

    bool FileHolds(std::string_view text) const { return AsChars(folder.Read("settings.ryv")).find(text) != text.npos; }

    static constexpr std::u16string_view kKey = u"Proxy password";
    const TempFolder home;
    const ProgramFolder folder;
    CServicesManager bus;
    const ConnectionParams proxy = Through(ProxyType::Socks5, 1080, {}, u"пароль");
};

TEST_F(ProxySettings, SurviveARestartWithThePasswordProtected)
{
    EXPECT_EQ(Run(Through(ProxyType::Socks5, 1080, To(5190, true), u"пароль")), ConnectionParams());
    EXPECT_FALSE(FileHolds("пароль"));
    EXPECT_EQ(Run(), proxy);

    using std::filesystem::perms;
    EXPECT_EQ(status(home.Path() / "ryv/key").permissions(), perms::owner_read | perms::owner_write);
}

TEST_F(ProxySettings, APasswordInTheClearIsReadAndThenProtected)
{
    CSettingsService(bus).SetString(INetworkService::kGuid, kKey, u"legacy");
    EXPECT_EQ(Run().proxyPassword, u"legacy");
    EXPECT_FALSE(FileHolds("legacy"));
    EXPECT_EQ(Run().proxyPassword, u"legacy");
}

TEST_F(ProxySettings, APasswordThatDoesNotOpenIsEmptyAndIsKept)
{
    Run(proxy);
    const TempFolder stranger;
    UseKeyOf(stranger);
    EXPECT_EQ(Run().proxyPassword, u"");
    UseKeyOf(home);
    EXPECT_EQ(Run(), proxy);

    const Bytes stored = *CSettingsService(bus).GetData(INetworkService::kGuid, kKey);
    Bytes altered = stored;
    altered[22] ^= 1;
    for (const ByteSpan damaged : {ByteSpan(altered), ByteSpan(stored).first(10)}) {
        CSettingsService(bus).SetData(INetworkService::kGuid, kKey, damaged);
        EXPECT_EQ(Run().proxyPassword, u"");
    }
}

TEST_F(ProxySettings, WithoutAKeyThePasswordIsNotStored)
{
    setenv("XDG_CONFIG_HOME", "/dev/null", true);
    Run(proxy);
    EXPECT_FALSE(FileHolds("пароль"));
    EXPECT_EQ(Run().proxyLogin, u"joe");
}

} // namespace

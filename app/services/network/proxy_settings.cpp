#include "app/services/network/proxy_settings.h"

#include "platform/data_protection.h"

namespace Services {
namespace {

constexpr const RYV_GUID& kSection = INetworkService::kGuid;
constexpr std::u16string_view kType = u"Proxy type";
constexpr std::u16string_view kHost = u"Proxy hostname";
constexpr std::u16string_view kPort = u"Proxy port";
constexpr std::u16string_view kAuth = u"Proxy auth";
constexpr std::u16string_view kLogin = u"Proxy login";
constexpr std::u16string_view kPassword = u"Proxy password";

} // namespace

ConnectionParams LoadProxySettings(ISettingsService& settings)
{
    const Bytes password = platform::UnprotectData(settings.GetData(kSection, kPassword).value_or(Bytes()));
    return {
        .proxyType = ProxyType{settings.GetInt8(kSection, kType).value_or(0)},
        .proxyHost = settings.GetString(kSection, kHost).value_or(u""),
        .proxyPort = static_cast<int>(settings.GetInt32(kSection, kPort).value_or(0)),
        .proxyAuth = settings.GetInt8(kSection, kAuth).value_or(0) != 0,
        .proxyLogin = settings.GetString(kSection, kLogin).value_or(u""),
        .proxyPassword = CRyvString::FromUtf8(password),
    };
}

void SaveProxySettings(ISettingsService& settings, const ConnectionParams& params)
{
    settings.SetInt8(kSection, kType, static_cast<uint8_t>(params.proxyType));
    settings.SetString(kSection, kHost, params.proxyHost);
    settings.SetInt32(kSection, kPort, params.proxyPort);
    settings.SetInt8(kSection, kAuth, params.proxyAuth);
    settings.SetString(kSection, kLogin, params.proxyLogin);

    // A password that could not be read in this run may be readable in the next, unless a new one replaces it.
    const Bytes stored = settings.GetData(kSection, kPassword).value_or(Bytes());
    const Bytes password = ToBytes(AsBytes(params.proxyPassword.ToUtf8()));
    if (!platform::IsProtectedData(stored) || platform::UnprotectData(stored) != password)
        settings.SetData(kSection, kPassword, platform::ProtectData(password));
}

} // namespace Services

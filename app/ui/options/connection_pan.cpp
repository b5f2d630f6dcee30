/*
 * Shows the network service's default connection parameters and writes them back as one block.
 * Unlike a pane that edits the shared settings, this one reads and stores through g_NetworkService
 * and sends no settings change itself. The proxy type decides which other fields can be edited,
 * and authentication further limits the login and password.
 */
#include "app/services/built_in_services.h"
#include "app/ui/options/panes.h"

namespace {

enum : int { kProxyType = 1008, kHost = 1009, kPort = 1010, kAuthentication = 1011, kLogin = 1012, kPassword = 1013 };

const DialogTemplate kConnectionPane{
    134,
    {
        ComboRow(kProxyType, TextId::ProxyType),
        EditRow(kHost, TextId::ServerName),
        EditRow(kPort, TextId::Port, ES_NUMBER),
        CheckRow(kAuthentication, TextId::Authentication),
        EditRow(kLogin, TextId::UserName),
        EditRow(kPassword, TextId::UserPassword, ES_PASSWORD),
    },
};

// By ProxyType.
constexpr std::u16string_view kProxyTypes[] = {u"NONE", u"HTTP(S)", u"SOCKS 4", u"SOCKS 5"};
constexpr size_t kLongestText = 255;

// Edits the proxy that the network service keeps for all connections.
class CConnectionPan : public COptionsPan {
public:
    explicit CConnectionPan(const OptionsContext& context)
        : COptionsPan(context, TextId::Connection, SkinImage::PrefConnection, kConnectionPane)
    {
    }

private:
    ComboBox Types() const { return {Handle(), kProxyType}; }
    // The row number is used directly as the enum value, so the names must stay in enum order and
    // the combo box must not be sorted.
    ProxyType SelectedType() const { return ProxyType{Types().GetSelection()}; }
    Edit Field(int id) const { return {Handle(), id}; }

    // Load selects by row number, so the names have to be in the combo box before it runs.
    void OnInitDialog() override
    {
        for (const auto name : kProxyTypes)
            Types().Add(name);
    }

    void Load() override
    {
        const ConnectionParams params = g_NetworkService->GetDefaultParams();
        Types().Select(static_cast<int>(params.proxyType));
        // A stored type that matches no row leaves the combo box without a selection. Falling back
        // to None keeps SelectedType from turning -1 into a ProxyType.
        if (Types().GetSelection() < 0)
            Types().Select(static_cast<int>(ProxyType::None));
        Field(kHost).SetText(params.proxyHost);
        Field(kPort).SetNumber(params.proxyPort);
        SetChecked(kAuthentication, params.proxyAuth);
        Field(kLogin).SetText(params.proxyLogin);
        Field(kPassword).SetText(params.proxyPassword);
    }

    void Store() override
    {
        ConnectionParams params;
        params.proxyType = SelectedType();
        params.proxyHost = Field(kHost).GetText(kLongestText);
        // A field that yields no number is stored as port 0.
        params.proxyPort = static_cast<int>(Field(kPort).GetNumber().value_or(0));
        params.proxyAuth = IsChecked(kAuthentication);
        params.proxyLogin = Field(kLogin).GetText(kLongestText);
        params.proxyPassword = Field(kPassword).GetText(kLongestText);
        g_NetworkService->SetDefaultParams(params);
    }

    void UpdateEnabling() override
    {
        // With SOCKS 5 chosen and authentication unticked, host and port are enabled but login and
        // password are not. With NONE all five are disabled, though Store still saves what they
        // contain.
        const bool proxy = SelectedType() != ProxyType::None;
        Enable({kHost, kPort, kAuthentication}, proxy);
        Enable({kLogin, kPassword}, proxy && IsChecked(kAuthentication));
    }
};

} // namespace

std::unique_ptr<COptionsPan> MakeConnectionPan(const OptionsContext& context)
{
    return std::make_unique<CConnectionPan>(context);
}

#include "protos/tuk/pages/option_pages.h"

#include "protos/tuk/account.h"
#include "protos/tuk/pages/titled_page.h"

namespace tuk {
namespace {

constexpr size_t kLongestText = 255;

enum : int {
    kHost = 1001,
    kPort = 1002,
    kScreenName = 1015,
    kPassword = 1016,
    kShowPassword = 1017,
    kSavePassword = 1018,
    kKeepAlive = 1052,
    kLoadCl = 1053,
    kAutoSwitchPrivacy = 1056,
    kMoveServers = 1057,
};

const DialogTemplate kLoginPage{135,
                                {
                                    EditRow(kScreenName, u"Tuk# / E-mail"),
                                    EditRow(kPassword, TextId::Password, ES_PASSWORD),
                                    CheckRow(kShowPassword, TextId::ShowPassword),
                                    CheckRow(kSavePassword, TextId::SavePassword),
                                }};

const DialogTemplate kConnectionPage{136,
                                     {
                                         ComboRow(kHost, TextId::Host, CBS_DROPDOWN),
                                         EditRow(kPort, TextId::Port, ES_NUMBER),
                                         CheckRow(kMoveServers, TextId::MoveServers),
                                         CheckRow(kKeepAlive, TextId::KeepAlive),
                                         CheckRow(kLoadCl, TextId::AutoUpdateContactList),
                                         CheckRow(kAutoSwitchPrivacy, TextId::AutoSwitchPrivacy),
                                     }};

constexpr struct {
    int control;
    bool ConnectionSettings::*field;
} kSwitches[] = {
    {kMoveServers, &ConnectionSettings::moveServers},
    {kKeepAlive, &ConnectionSettings::keepAlive},
    {kLoadCl, &ConnectionSettings::loadCl},
    {kAutoSwitchPrivacy, &ConnectionSettings::autoSwitchPrivacy},
};

// Stands in the field for a saved password, of which only the digest is kept.
constexpr std::u16string_view kSavedPassword = u"**************";

// An e-mail address as it is, of anything else the digits.
CRyvString LoginName(std::u16string typed)
{
    if (typed.find(u'@') == typed.npos)
        std::erase_if(typed, [](char16_t unit) { return unit < u'0' || unit > u'9'; });
    return typed;
}

class OptionPage : public TitledPage {
public:
    CRyvArray<int> GetIcons() override { return {Image(m_icon)}; }

protected:
    OptionPage(const OscarAccount& account, TextId caption, ImageId icon, const DialogTemplate& layout)
        : TitledPage(account.Bus(), caption, layout), m_icon(icon)
    {
    }

private:
    const ImageId m_icon;
};

class OscarLoginPage final : public OptionPage {
public:
    explicit OscarLoginPage(const OscarAccount& account)
        : OptionPage(account, TextId::Account, ImageId::Protocol, kLoginPage), m_account(account.GetAccountId()),
          m_credentials(account.GetCredentials())
    {
    }

private:
    void Load() override
    {
        const bool saved = m_credentials.HasPassword();
        Edit(*this, kScreenName).SetText(m_credentials.screenName);
        Edit(*this, kPassword).SetText(saved ? kSavedPassword : u"");
        CheckBox(*this, kSavePassword).SetChecked(saved);
        CheckBox(*this, kShowPassword).Enable(!saved);
        CheckBox(*this, kShowPassword).SetChecked(!saved && s_showPassword);
    }

    bool Store() override
    {
        const Edit screenName(*this, kScreenName);
        const CRyvString name = LoginName(screenName.GetText(kLongestText));
        if (name.IsEmpty())
            return false;
        screenName.SetText(name);
        m_credentials.screenName = name;
        s_showPassword = CheckBox(*this, kShowPassword).IsChecked();

        const CRyvString password = Edit(*this, kPassword).GetText(kSavedPassword.size());
        if (!CheckBox(*this, kSavePassword).IsChecked())
            m_credentials.passwordDigest = {};
        else if (password != kSavedPassword)
            m_credentials.passwordDigest = PasswordDigest(password);

        PostToAccount(m_account, [credentials = m_credentials](OscarAccount& own) { own.SetCredentials(credentials); });
        return true;
    }

    void OnCommand(int code, int id, HWND) override
    {
        const Edit password(*this, kPassword);
        const CheckBox show(*this, kShowPassword);
        if (id == kShowPassword && code == BN_CLICKED)
            password.SetMasked(!show.IsChecked());
        else if (id == kPassword && code == EN_CHANGE && password.GetText().empty())
            show.Enable(true);
    }

    // Remembered for the run, and for all accounts.
    static inline bool s_showPassword = false;

    const AccountId m_account;
    Credentials m_credentials;
};

class OscarConnectionPage final : public OptionPage {
public:
    explicit OscarConnectionPage(const OscarAccount& account)
        : OptionPage(account, TextId::Connection, ImageId::ConnectionOptions, kConnectionPage),
          m_settings(account.Settings())
    {
    }

private:
    void Load() override
    {
        const ConnectionSettings settings = m_settings.GetConnection();
        const ComboBox host(*this, kHost);
        host.Clear();
        for (const CRyvString& server : LoginServers())
            host.Add(server);
        host.SetText(settings.serverName);
        Edit(*this, kPort).SetNumber(settings.serverPort);
        for (const auto& [control, field] : kSwitches)
            CheckBox(*this, control).SetChecked(settings.*field);
        EnableAddress();
    }

    bool Store() override
    {
        ConnectionSettings settings;
        settings.serverName = ComboBox(*this, kHost).GetText(kLongestText);
        const uint32_t port = Edit(*this, kPort).GetNumber().value_or(0);
        if (settings.serverName.IsEmpty() || port == 0 || port > UINT16_MAX)
            return false;
        settings.serverPort = static_cast<uint16_t>(port);
        for (const auto& [control, field] : kSwitches)
            settings.*field = CheckBox(*this, control).IsChecked();
        m_settings.SetConnection(settings);
        return true;
    }

    void OnCommand(int code, int id, HWND) override
    {
        if (id == kMoveServers && code == BN_CLICKED)
            EnableAddress();
    }

    void EnableAddress()
    {
        const bool own = !CheckBox(*this, kMoveServers).IsChecked();
        Control(*this, kHost).Enable(own);
        Control(*this, kPort).Enable(own);
    }

    const AccountSettings m_settings;
};

} // namespace

void AddOptionPages(const OscarAccount& account, PaneList& panes)
{
    panes.panes.push_back(std::make_shared<OscarLoginPage>(account));
    panes.panes.push_back(std::make_shared<OscarConnectionPage>(account));
}

} // namespace tuk

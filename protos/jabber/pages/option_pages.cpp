#include "protos/jabber/account.h"
#include "protos/jabber/resources.h"
#include "sdk/plugin_page.h"

namespace jabber {

using UI::Exchange;

namespace {

constexpr size_t kMaxFieldLength = 255;

// The settings can be edited only while the account is offline.
class XmppOptionPage : public PluginPage {
public:
    bool DoDataExchange(Exchange direction) override
    {
        if (direction == Exchange::Load)
            Load(m_account.Settings());
        else
            Store(m_account.Settings());
        return true;
    }

protected:
    explicit XmppOptionPage(XmppAccount& account) : PluginPage(account.Bus()), m_account(account) {}

    virtual void Load(const XmppAccountSettings& settings) = 0;
    virtual void Store(const XmppAccountSettings& settings) = 0;

    XmppAccount& m_account;
};

class XmppConnectionPage final : public XmppOptionPage {
public:
    explicit XmppConnectionPage(XmppAccount& account) : XmppOptionPage(account) {}

    CRyvString GetCaption() override { return Text(TextId::Expert); }
    CRyvArray<int> GetIcons() override { return {Image(m_account.Kind(), KindImage::Expert)}; }

    UI::PanTemplate GetTemplate() override
    {
        return {&Language(),
                {kDialog,
                 {
                     CheckRow(kManual, TextId::ManualConnection),
                     EditRow(kServer, TextId::ManualServer),
                     EditRow(kPort, TextId::ManualPort, ES_NUMBER),
                     CheckRow(kCompression, TextId::Compression),
                 }}};
    }

    void ShowPort(int port) { Edit(*this, kPort).SetNumber(port); }

private:
    enum { kDialog = 136, kManual = 1006, kCompression = 1007, kServer = 1020, kPort = 1021 };

    void Load(const XmppAccountSettings& settings) override
    {
        CheckBox(*this, kManual).SetChecked(settings.GetManualConnection());
        Edit(*this, kServer).SetText(settings.GetManualServer());
        ShowPort(settings.GetManualPort());
        CheckBox(*this, kCompression).SetChecked(settings.GetCompression());
        EnableHostFields();
        if (!m_account.IsOffline()) {
            for (const int id : {kManual, kServer, kPort, kCompression})
                Control(*this, id).Enable(false);
        }
    }

    void Store(const XmppAccountSettings& settings) override
    {
        const bool manual = CheckBox(*this, kManual).IsChecked();
        settings.SetManualConnection(manual);
        if (manual) {
            settings.SetManualServer(Edit(*this, kServer).GetText(kMaxFieldLength));
            if (const auto port = Edit(*this, kPort).GetNumber())
                settings.SetManualPort(static_cast<int>(*port));
        } else {
            // The login page comes first, so these are its new values.
            settings.SetManualServer(settings.GetServer());
            settings.SetManualPort(settings.GetPort());
        }
        settings.SetCompression(CheckBox(*this, kCompression).IsChecked());
    }

    void OnCommand(int code, int id, HWND) override
    {
        if (id == kManual && code == BN_CLICKED)
            EnableHostFields();
    }

    void EnableHostFields()
    {
        for (const int id : {kServer, kPort})
            Control(*this, id).Enable(CheckBox(*this, kManual).IsChecked());
    }
};

class XmppLoginPage final : public XmppOptionPage {
public:
    XmppLoginPage(XmppAccount& account, XmppConnectionPage& partner) : XmppOptionPage(account), m_partner(partner) {}

    CRyvString GetCaption() override { return Text(TextId::Account); }
    CRyvArray<int> GetIcons() override { return {Image(m_account.Kind(), KindImage::Protocol)}; }

    UI::PanTemplate GetTemplate() override
    {
        return {&Language(),
                {kDialog,
                 {
                     EditRow(kUser, TextId::Account),
                     EditRow(kPassword, TextId::Password, ES_PASSWORD),
                     CheckRow(kShowPassword, TextId::ShowPassword),
                     CheckRow(kSavePassword, TextId::SavePassword),
                     EditRow(kResource, TextId::Resource),
                     EditRow(kServer, TextId::Server),
                     EditRow(kPort, TextId::Port, ES_NUMBER),
                     CheckRow(kSsl, TextId::UseSsl),
                 }}};
    }

private:
    enum { kDialog = 135, kUser = 1015, kPassword, kShowPassword, kSavePassword, kResource, kServer, kPort, kSsl };

    // Stands for a stored password, which is never put on the screen.
    static constexpr std::u16string_view kPasswordMask = u"**************";
    static inline bool s_showPassword = false;

    void Load(const XmppAccountSettings& settings) override
    {
        const bool hasPassword = !settings.GetPassword().IsEmpty();
        Edit(*this, kUser).SetText(settings.GetUserName());
        Edit(*this, kPassword).SetText(hasPassword ? kPasswordMask : u"");
        CheckBox(*this, kSavePassword).SetChecked(hasPassword);
        CheckBox(*this, kShowPassword).SetChecked(!hasPassword && s_showPassword);
        CheckBox(*this, kShowPassword).Enable(!hasPassword);
        MaskPassword();
        Edit(*this, kResource).SetText(settings.GetResource());
        Edit(*this, kServer).SetText(settings.GetServer());
        Edit(*this, kPort).SetNumber(settings.GetPort());
        CheckBox(*this, kSsl).SetChecked(settings.GetUseSsl());
        if (!m_account.IsOffline()) {
            for (int id = kUser; id <= kSsl; ++id)
                Control(*this, id).Enable(false);
        }
    }

    void Store(const XmppAccountSettings& settings) override
    {
        const bool sameIdentity =
            FieldText(kUser) == settings.GetUserName() && FieldText(kServer) == settings.GetServer();
        settings.SetUserName(FieldText(kUser));
        s_showPassword = CheckBox(*this, kShowPassword).IsChecked();
        if (!CheckBox(*this, kSavePassword).IsChecked())
            settings.SetPassword({});
        else if (FieldText(kPassword) != kPasswordMask)
            settings.SetPassword(FieldText(kPassword));
        settings.SetResource(FieldText(kResource));
        settings.SetServer(FieldText(kServer));
        if (const auto port = Edit(*this, kPort).GetNumber())
            settings.SetPort(static_cast<int>(*port));
        settings.SetUseSsl(CheckBox(*this, kSsl).IsChecked());
        if (!sameIdentity)
            m_account.OnIdentityChanged();
    }

    void OnCommand(int code, int id, HWND) override
    {
        if (id == kShowPassword && code == BN_CLICKED) {
            MaskPassword();
        } else if (id == kPassword && code == EN_CHANGE && FieldText(kPassword).IsEmpty()) {
            CheckBox(*this, kShowPassword).Enable(true);
        } else if (id == kSsl && code == BN_CLICKED) {
            const int port = CheckBox(*this, kSsl).IsChecked() ? kSslPort : kPlainPort;
            Edit(*this, kPort).SetNumber(port);
            m_partner.ShowPort(port);
        }
    }

    void MaskPassword() { Edit(*this, kPassword).SetMasked(!CheckBox(*this, kShowPassword).IsChecked()); }
    CRyvString FieldText(int id) const { return Edit(*this, id).GetText(kMaxFieldLength); }

    XmppConnectionPage& m_partner;
};

} // namespace

int XmppAccount::GetOptionsDlgInfo(PaneList& panes)
{
    const auto connectionPage = std::make_shared<XmppConnectionPage>(*this);
    panes.panes.push_back(std::make_shared<XmppLoginPage>(*this, *connectionPage));
    panes.panes.push_back(connectionPage);
    return 0;
}

} // namespace jabber

#pragma once

// The plug-in's modal dialogs. They run on the main thread.

#include "protos/tuk/wire/capabilities.h"
#include "sdk/plugin_page.h"
#include "sdk/records.h"

#include <vector>

namespace tuk {

class OscarAccount;

// A skinned dialog with "OK" and "Cancel" on its soft keys. OK stores the controls, which may refuse.
class OscarDialog : public PluginSkinned<UI::CRyvWMUI_BigDlg> {
protected:
    explicit OscarDialog(Services::IServicesManager& bus) : PluginSkinned(bus) {}

    // Whether the user confirmed it.
    bool Confirm(const DialogTemplate& layout);

private:
    CRyvString GetSoftKeyCap(TSoftKey key) override;
    void OnSoftKey(TSoftKey key) override;
    void OnCommand(int code, int id, HWND control) override;
};

struct NewContact {
    CRyvString screenName;
    CRyvString alias;
    ContactId group = 0;
};

class AddContactDialog : OscarDialog {
public:
    // Starts from `preset`, and has the account add the contact.
    static void Run(OscarAccount& account, NewContact preset);

private:
    struct Group {
        CRyvString name;
        ContactId id;
    };

    AddContactDialog(Services::IServicesManager& bus, NewContact contact, std::vector<Group> groups);
    bool DoDataExchange(UI::Exchange direction) override;

    NewContact m_contact;
    const std::vector<Group> m_groups;
};

class AuthRequestDialog : OscarDialog {
public:
    // False leaves the reason as it was.
    static bool Run(Services::IServicesManager& bus, CRyvString& reason);

private:
    AuthRequestDialog(Services::IServicesManager& bus, CRyvString& reason) : OscarDialog(bus), m_reason(reason) {}
    bool DoDataExchange(UI::Exchange direction) override;

    CRyvString& m_reason;
};

class XStatusDialog : OscarDialog {
public:
    // False leaves the texts as they were.
    static bool Run(Services::IServicesManager& bus, XStatusTexts& texts);

private:
    XStatusDialog(Services::IServicesManager& bus, XStatusTexts& texts) : OscarDialog(bus), m_texts(texts) {}
    bool DoDataExchange(UI::Exchange direction) override;

    XStatusTexts& m_texts;
};

} // namespace tuk

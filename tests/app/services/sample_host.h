#pragma once

#include "app/services/settings_service.h"
#include "tests/app/services/sample_plugin.h"
#include "tests/support/plugin_host.h"

namespace testing_support {

// The services with the sample plug-in installed.
class SampleHost : public PluginHost {
public:
    SampleHost()
    {
        Install("Sample", SAMPLE_PLUGIN);
        Restart();
    }

    void Install(const std::string& name, const std::filesystem::path& library) const
    {
        std::filesystem::create_directories(folder.Path() / "Protos" / name);
        std::filesystem::create_symlink(library, folder.Path() / "Protos" / name / (name + ".so"));
    }
    void UninstallAll() const { std::filesystem::remove_all(folder.Path() / "Protos"); }

    AccountId AddSample(const CRyvString& name)
    {
        return AddAccount(sample::kKind, {CNamedField::String(sample::kName, name)});
    }

    static ContactId AddGroup(AccountId account, const CRyvString& name)
    {
        const ContactId group = g_ContactListData->AddGroup(account);
        g_ContactListData->SetItemString(group, item_keys::kAlias, name);
        return group;
    }
    static ContactId AddContact(AccountId account, ContactId group, const CRyvString& name)
    {
        const ContactId contact = g_ContactListData->AddContact(account, group);
        g_ContactListData->SetItemString(contact, item_keys::kAccountName, name);
        return contact;
    }

    // The settings file, while the services are stopped.
    static Services::CSettingsService Stored() { return Services::CSettingsService(g_ServicesManager); }
};

} // namespace testing_support

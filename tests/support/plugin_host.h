#pragma once

#include "app/services/built_in_services.h"
#include "sdk/named_field.h"
#include "tests/support/event_log.h"
#include "tests/support/program_folder.h"

#include <atomic>

namespace testing_support {

// Hands out image numbers without loading a picture.
class FakeResources final : public Services::IResourcesService {
public:
    int RegisterImage(const RYV_GUID& kind, const CRyvString& fileName) override;
    void ReleaseImage(int image) override;
    Brush GetBkBrush() override { return {}; }
    COLORREF GetTextColor() override { return 0; }
    CRyvString GetLanguageName() override { return u"English"; }

    // The file that was registered under that number; empty for none.
    CRyvString FileOf(int image);
    // Registrations that have not been released.
    int CountHeld() const { return m_held; }

private:
    std::mutex m_lock;
    std::vector<CRyvString> m_files;
    std::atomic<int> m_held = 0;
};

// The program without its windows: the real bus and services (g_ProtocolsManager, g_ContactListData and the others) in
// a temporary program folder, and a log of every event in the place of the main window. One exists at a time.
class PluginHost {
public:
    // Starts with those plug-ins of the build, such as "Tuk".
    explicit PluginHost(std::initializer_list<std::string_view> plugins = {});
    ~PluginHost();

    // Quit, and the next start. Ids begin anew, and the log is empty.
    void Stop();
    void Start();
    void Restart();

    // An account that finds these settings at "Create before".
    AccountId AddAccount(const RYV_GUID& kind, CNamedFieldList settings = {});
    // Returns when the accounts, the services and the log have each worked off their queue, in that order.
    void Settle();
    // Waits for the account's next "Status changed" to that status.
    [[nodiscard]] bool AwaitStatus(AccountId account, int status);
    void ChangeLanguage(const CRyvString& name);

    // The listed contact with that "Account name"; 0 for none.
    ContactId FindContact(AccountId account, const CRyvString& name);
    // The list in one line: "Friends[ann bob] Work[] carol", groups by "CL Alias" and contacts by "Account name".
    std::string DescribeList(AccountId account);

    EventLog& Events() { return *m_events; }

    ProgramFolder folder;
    FakeResources resources;
    // The anti-spam bot's verdict, and the option to hear only from listed contacts.
    std::atomic<bool> acceptsStrangers = true;
    std::atomic<bool> acceptsOnlyListedSenders = false;

private:
    void Subscribe();

    std::optional<EventLog> m_events;
    Services::EventId m_languageEvent = 0;
};

} // namespace testing_support

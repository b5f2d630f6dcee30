#pragma once

#include "app/services/protocols/protocol_kinds.h"
#include "app/services/service_endpoint.h"
#include "common/tree_map.h"
#include "sdk/named_field.h"
#include "sdk/stored_list.h"

#include <map>
#include <mutex>

namespace Protocols {

// The protocols manager. Its listener creates the stored accounts, deletes accounts, passes their reports on and keeps
// the global status. Neither the accounts lock nor the status lock is held during a call into a plug-in or the bus.
class CProtocolsManager final : public IProtocolsManager, private Services::IEventListener {
public:
    explicit CProtocolsManager(Services::IServicesManager& bus);
    ~CProtocolsManager();

    void FinishQueuedWork() { m_endpoint.FinishQueuedWork(); }
    // Works off the queues, stops the listener, destroys every account and stores their settings. The accounts' names
    // and kinds can still be asked for.
    void Shutdown();

    int LoadProtocols() override { return m_kinds.Load(); }
    int GetProtocolCount() override { return m_kinds.GetCount(); }
    const ProtocolKindEntry* FindProtocol(const RYV_GUID& kind) override { return m_kinds.Find(kind); }
    ProtocolKindInfo GetProtocolByIndex(int index) override { return m_kinds.GetByIndex(index); }

    AccountId CreateAccount(const RYV_GUID& kind) override;
    AccountId CreateAccountWithSettings(const RYV_GUID& kind, CNamedFieldList settings);
    void DeleteAccount(AccountId account) override;
    int GetAccountCount() override;
    AccountId GetAccountIdByIndex(int index) override;
    CRyvArray<AccountId> GetAccountIds() override;
    CRyvString GetAccountName(AccountId account, bool withKindPrefix) override;
    ProtocolKindInfo GetAccountProtocol(AccountId account) override;
    std::optional<Bytes> GetData(AccountId account, Key key) override;
    void SetData(AccountId account, Key key, ByteSpan value) override;

    bool GetImages(AccountId account, uint32_t value) override;
    bool GetContactStatusInfo(AccountId account, ContactId contact, ContactStatusInfo& status) override;
    bool GetContactStatuses(AccountId account, ContactStatusQueries& contacts) override;
    bool InitRootMenu(AccountId account, CPopupMenu& menu) override;
    bool InitGroupMenu(AccountId account, ContactId group, CPopupMenu& menu) override;
    bool InitContactMenu(AccountId account, ContactId contact, CPopupMenu& menu) override;
    bool InitMessageWindowMenu(AccountId account, ContactId contact, CPopupMenu& menu) override;
    bool InitFindMenu(AccountId account, ContactId foundUser, CPopupMenu& menu) override;
    bool RenameGroup(AccountId account, ContactId group, const CRyvString& name) override;
    bool CreateGroup(AccountId account, const CRyvString& name) override;
    bool DeleteGroup(AccountId account, ContactId group) override;
    bool RenameContact(AccountId account, ContactId contact, const CRyvString& name) override;
    bool MoveContact(AccountId account, ContactId contact, ContactId group) override;
    bool DeleteContact(AccountId account, ContactId contact) override;
    bool NotifyContactAddedToNotInList(AccountId account, ContactId contact) override;
    bool SendMessage(AccountId account, const MessageRecord& message, bool noSentEvent) override;
    int GetOptionsDlgInfo(AccountId account, PaneList& panes) override;
    int GetAccountDetailsDlgInfo(AccountId account, PaneList& panes) override;
    int GetContactDetailsDlgInfo(AccountId account, ContactId contact, PaneList& panes) override;
    int GetFindUserDlgInfo(AccountId account, PaneList& panes) override;
    int Search(AccountId account, int searchKind) override;

    int SetStatus(AccountId account, int status) override;
    int GetStatus(AccountId account) override;
    int GetStatusInfo(AccountId account, int status, StatusInfo& info) override;
    int GetStatusMenuInfo(AccountId account, int menuKind, CPopupMenu& menu) override;
    std::optional<CRyvTime> GetLogonDate(AccountId account) override;

private:
    using CSharedData = Services::CSharedData;
    using Payload = Services::Payload;

    static constexpr std::u16string_view kOwnDeleteAccount = u"Own delete account";
    static constexpr std::u16string_view kOwnStatusChanged = u"Own status changed";
    static constexpr std::u16string_view kLogonDateKey = u"Logon date";

    struct AccountRecord {
        RYV_GUID kind;
        Plugin plugin;
        CNamedFieldList settings;
        // 0 while the plug-in creates the account and after it has freed it, when only the record can be reached.
        Services::ListenerId listenerId = 0;
        // Stands in when the account is too busy to answer or has ended, since its data would be filed under no name.
        CRyvString lastName;
    };

    // protocols_manager.cpp
    int OnEvent(const RYV_GUID& source, const CRyvString& name, CSharedData* d1, CSharedData* d2) override;
    void OnLanguageChanged(CSharedData* language);
    void OnReport(const RYV_GUID& kind, const CRyvString& name, CSharedData* d1, CSharedData* d2);

    // accounts.cpp
    Services::StoredList StoredAccounts();
    void ReadStoredAccounts();
    void LoadAccounts();
    void SaveAccounts();
    AccountId Instantiate(const ProtocolKindEntry& kind, CNamedFieldList settings);
    int OnDeleteAccount(AccountId account);
    // Keeps the record, and gives the field that would store it.
    CNamedField DestroyAccount(AccountId account);
    std::optional<RYV_GUID> KindOf(AccountId account);
    Services::ListenerId ListenerOf(AccountId account);

    // account_commands.cpp. An unknown account gives kUnknownId.
    int Post(AccountId account, std::u16string_view command, Payload d1 = nullptr, Payload d2 = nullptr);
    int Send(AccountId account, std::u16string_view command, Payload d1 = nullptr, Payload d2 = nullptr);
    // A waiting command that has the account fill a copy of the caller's object, which is its d1 or its d2.
    template <class T>
    int FillFirst(AccountId account, std::u16string_view command, T& d1, Payload d2 = nullptr);
    template <class T>
    int FillSecond(AccountId account, std::u16string_view command, Payload d1, T& d2);

    // global_status.cpp
    void RefreshStatusList();
    void OnOwnStatusChanged(CSharedData* d1, CSharedData* d2);
    void FollowReportedStatus(int reported);
    void ReconsiderGlobalStatus();
    void SetGlobalStatus(int status);
    int GetGlobalStatus();
    std::vector<int> AskAllStatuses();
    int SetStatusOfAll(int status);
    void GetGlobalStatusInfo(int status, StatusInfo& info);
    void FillGlobalStatusMenu(CPopupMenu& menu);

    Services::IServicesManager& m_bus;
    ProtocolKinds m_kinds;

    // One account is created or freed at a time. Taken before the accounts lock.
    std::mutex m_pluginLock;
    std::mutex m_accountsLock;
    CTreeMap<AccountId, AccountRecord> m_accounts;
    static constexpr AccountId kFirstAccountId = 0x10000001;
    AccountId m_nextAccountId = kFirstAccountId;

    // The listener's, until it has stopped: stored fields without an account, each under the id of the account that
    // it comes before. They are written back as they were, in their old places.
    std::multimap<AccountId, CNamedField> m_storedFields;
    bool m_shutDown = false;

    std::mutex m_statusLock;
    int m_globalStatus = kStatusOffline;
    CRyvString m_statusMenuTitle;
    CRyvArray<StatusInfo> m_statusList;

    const Services::ServiceId m_serviceId;
    const Services::ServiceEndpoint m_endpoint;
};

} // namespace Protocols

#pragma once

#include "app/services/contacts/contact_table.h"
#include "app/services/service_endpoint.h"
#include "sdk/stored_list.h"

#include <functional>
#include <mutex>

namespace Services {

// The contact-list data service. Its listener "CL" loads, deletes and moves items, so that subscribers are told while
// an item still exists, each of them however late another is, and the caller does not wait for them. Only that thread
// removes listed items and accounts. The lock guards the table and the transaction depth; events are posted under it,
// but never waited for.
class CContactListData final : public IContactListData, private IEventListener {
public:
    explicit CContactListData(IServicesManager& bus, std::function<bool()> acceptsOnlyListedSenders = {});
    ~CContactListData();

    void FinishQueuedWork() { m_endpoint.FinishQueuedWork(); }
    // Works off the queue, stops the listener and stores the lists, for which the protocols manager must still know the
    // accounts' names. The items stay readable.
    void Shutdown();

    void BeginTransaction() override;
    void EndTransaction() override;

    ContactId AddGroup(AccountId account) override;
    void NotifyGroupAdded(ContactId group) override;
    void DeleteGroup(ContactId group) override;
    void NotifyGroupChanged(ContactId group) override;

    ContactId AddContact(AccountId account, ContactId group) override;
    void NotifyContactAdded(ContactId contact) override;
    void DeleteContact(ContactId contact) override;
    void MoveContact(ContactId contact, ContactId group) override;
    ContactId GetContactGroup(ContactId contact) override;
    void SetContactStatus(ContactId contact, const ContactStatusInfo& status) override;
    void NotifyContactChanged(ContactId contact) override;

    bool ReportMessageFromNotInList(ContactId contact, const MessageRecord& message) override;
    void ReportMessageReceived(ContactId contact, const MessageRecord& message) override;
    void ReportMessageAck(ContactId contact, uint32_t messageId) override;
    void ReportMessageNotDelivered(ContactId contact, const DeliveryFailure& failure) override;

    ContactId FindOrCreateTemporaryContact(AccountId account, const CRyvString& accountName) override;
    void DeleteTemporaryContact(ContactId contact) override;
    void DeleteTemporaryContacts(AccountId account) override;
    bool IsTemporaryContact(ContactId contact) override;

    AccountId GetItemAccount(ContactId item) override;
    std::optional<Bytes> GetData(ContactId item, Key key) override;
    void SetData(ContactId item, Key key, ByteSpan value) override;
    bool EnumerateAccountItems(AccountId account, CRyvArray<ContactListRow>& rows) override;
    bool GetReceiveFromNotInList() override;

private:
    static constexpr std::u16string_view kContactMove = u"Contact move";

    void PostIfListed(std::u16string_view event, ContactId item, Payload d2 = nullptr);

    // contact_list_listener.cpp
    int OnEvent(const RYV_GUID& source, const CRyvString& name, CSharedData* d1, CSharedData* d2) override;
    void OnAccountEvent(const CRyvString& name, AccountId account);
    void OnOwnCommand(const CRyvString& name, CSharedData* d1, CSharedData* d2);
    void DeleteAccountItems(AccountId account, bool forgetAccount);
    void DoDeleteGroup(ContactId group);
    void DoDeleteContact(ContactId contact);
    void DoMoveContact(ContactId contact, ContactId group);

    // contact_list_storage.cpp
    StoredList StoredLists();
    void ReadStoredLists();
    void LoadContactList(AccountId account);
    void LoadGroup(AccountId account, const CNamedField& settings, const CNamedFieldList& fields,
                   const StoredList& stored);
    void LoadContact(AccountId account, ContactId group, CNamedFieldList properties);
    void SetProperties(ContactId item, CNamedFieldList properties);
    void SaveContactList();
    Bytes SerializeAccount(AccountId account);
    CRyvString StoredNameOf(AccountId account);

    IServicesManager& m_bus;
    const std::function<bool()> m_acceptsOnlyListedSenders;

    std::mutex m_lock;
    ContactTable m_table;
    int m_transactionDepth = 0;

    // The listener's, until it has stopped. A stored list stays here until its account is added, so one whose plug-in
    // did not load is written back as it was.
    CNamedFieldList m_unclaimedLists;
    bool m_needsSaving = false;

    const ServiceId m_serviceId;
    const ServiceEndpoint m_endpoint;
};

} // namespace Services

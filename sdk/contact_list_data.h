#pragma once

#include "sdk/bus.h"
#include "sdk/records.h"
#include "sdk/status_info.h"
#include "sdk/typed_settings.h"

constexpr bool IsContactId(ContactId item)
{
    return (item & 0x80000000) != 0;
}

// A row of an account's list: a group has no contact, and a contact in no group has no group.
struct ContactListRow {
    ContactId group = 0;
    ContactId contact = 0;

    bool operator==(const ContactListRow&) const = default;
};

namespace item_keys {

// A contact's name on its network.
inline constexpr std::u16string_view kAccountName = u"Account name";
// The name that the list shows.
inline constexpr std::u16string_view kAlias = u"CL Alias";

} // namespace item_keys

namespace Services {

// The groups and contacts of every account, with typed properties, kept across runs; ids are not. Temporary contacts
// stand for people outside the list. Any thread may call any operation, and an unknown id does nothing.
class IContactListData : public ITypedSettings<ContactId, OtherLength::Refused> {
public:
    static constexpr RYV_GUID kGuid{0xD42F2173, 0xF868, 0x469C, {0x9F, 0x2F, 0xB2, 0x83, 0xF7, 0x99, 0xF1, 0xCE}};

    // Brackets a burst of changes, so that the list is drawn once. They nest.
    virtual void BeginTransaction() = 0;
    virtual void EndTransaction() = 0;

    // Adding gives 0 on failure and announces nothing: set the item's properties, then notify.
    // Deleting and moving happen later, in order, on the service's own thread.
    virtual ContactId AddGroup(AccountId account) = 0;
    virtual void NotifyGroupAdded(ContactId group) = 0;
    virtual void DeleteGroup(ContactId group) = 0;
    virtual void NotifyGroupChanged(ContactId group) = 0;

    virtual ContactId AddContact(AccountId account, ContactId group) = 0;
    virtual void NotifyContactAdded(ContactId contact) = 0;
    virtual void DeleteContact(ContactId contact) = 0;
    virtual void MoveContact(ContactId contact, ContactId group) = 0;
    virtual ContactId GetContactGroup(ContactId contact) = 0;
    // Announces the status; it is not stored.
    virtual void SetContactStatus(ContactId contact, const ContactStatusInfo& status) = 0;
    virtual void NotifyContactChanged(ContactId contact) = 0;

    // Waits for the verdict on a temporary contact's message: true lets it through.
    virtual bool ReportMessageFromNotInList(ContactId contact, const MessageRecord& message) = 0;
    // These two are dropped unless the contact is listed.
    virtual void ReportMessageReceived(ContactId contact, const MessageRecord& message) = 0;
    virtual void ReportMessageAck(ContactId contact, uint32_t messageId) = 0;
    // A message that was shown as sent and did not reach its contact whole.
    virtual void ReportMessageNotDelivered(ContactId contact, const DeliveryFailure& failure) = 0;

    // The listed contact with that "Account name", or else a temporary one.
    virtual ContactId FindOrCreateTemporaryContact(AccountId account, const CRyvString& accountName) = 0;
    virtual void DeleteTemporaryContact(ContactId contact) = 0;
    virtual void DeleteTemporaryContacts(AccountId account) = 0;
    virtual bool IsTemporaryContact(ContactId contact) = 0;

    // 0 for an unknown item.
    virtual AccountId GetItemAccount(ContactId item) = 0;

    std::optional<Bytes> GetItemData(ContactId item, Key key) { return GetData(item, key); }
    // An empty text counts as none.
    std::optional<CRyvString> GetItemString(ContactId item, Key key)
    {
        auto text = GetString(item, key);
        return text && !text->IsEmpty() ? std::move(text) : std::nullopt;
    }
    std::optional<uint32_t> GetItemInt32(ContactId item, Key key) { return GetInt32(item, key); }
    std::optional<uint16_t> GetItemInt16(ContactId item, Key key) { return GetInt16(item, key); }
    std::optional<uint8_t> GetItemInt8(ContactId item, Key key) { return GetInt8(item, key); }
    void SetItemData(ContactId item, Key key, ByteSpan value) { SetData(item, key, value); }
    void SetItemString(ContactId item, Key key, const CRyvString& value) { SetString(item, key, value); }
    void SetItemInt32(ContactId item, Key key, uint32_t value) { SetInt32(item, key, value); }
    void SetItemInt16(ContactId item, Key key, uint16_t value) { SetInt16(item, key, value); }
    void SetItemInt8(ContactId item, Key key, uint8_t value) { SetInt8(item, key, value); }

    // Appends each group followed by its members, then the contacts in no group; false for an unknown account.
    virtual bool EnumerateAccountItems(AccountId account, CRyvArray<ContactListRow>& rows) = 0;

    // True when messages from people outside the list are to be dropped.
    virtual bool GetReceiveFromNotInList() = 0;

protected:
    ~IContactListData() = default;
};

// A transaction for the length of a scope.
class ContactListTransaction {
public:
    explicit ContactListTransaction(IContactListData& list) : m_list(list) { m_list.BeginTransaction(); }
    ContactListTransaction(const ContactListTransaction&) = delete;
    ~ContactListTransaction() { m_list.EndTransaction(); }

private:
    IContactListData& m_list;
};

} // namespace Services

// From the contact-list data; d1 is the group or the contact.
namespace events {

inline constexpr std::u16string_view kTransactionBegin = u"Transaction begin";
inline constexpr std::u16string_view kTransactionEnd = u"Transaction end";
inline constexpr std::u16string_view kGroupAdded = u"Group added";
inline constexpr std::u16string_view kGroupChanged = u"Group changed";
inline constexpr std::u16string_view kContactAdded = u"Contact added"; // d2: its group
inline constexpr std::u16string_view kContactChanged = u"Contact changed";
inline constexpr std::u16string_view kContactStatusChanged = u"Contact status changed"; // d2: ContactStatusPayload
inline constexpr std::u16string_view kMessageReceived = u"Message received";            // d2: MessagePayload
inline constexpr std::u16string_view kMessageAckReceived = u"Message ack received";     // d2: the message's id
// d2: DeliveryFailurePayload
inline constexpr std::u16string_view kMessageNotDelivered = u"Message not delivered";

// Waited for, while the item still exists. A move is "Contact delete" and then "Contact added".
inline constexpr std::u16string_view kGroupDelete = u"Group delete";
inline constexpr std::u16string_view kContactDelete = u"Contact delete"; // d2: its group, or missing

// Waited for; a result other than 0 lets the message (d2) through.
inline constexpr std::u16string_view kMessageFromNilReceived = u"Message from NIL received";

} // namespace events

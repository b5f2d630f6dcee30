#include "app/services/contacts/contact_list_data.h"

#include "sdk/settings_service.h"

#include <utility>

namespace Services {
namespace {

constexpr std::u16string_view kDropStrangersKey = u"Receive messages from contacts not in cl";

} // namespace

CContactListData::CContactListData(IServicesManager& bus, std::function<bool()> acceptsOnlyListedSenders)
    : m_bus(bus), m_acceptsOnlyListedSenders(std::move(acceptsOnlyListedSenders)),
      m_serviceId(bus.RegisterService<IContactListData>(this)),
      m_endpoint(bus, kGuid, this, u"CL",
                 {events::kTransactionBegin, events::kTransactionEnd, events::kGroupAdded, events::kGroupDelete,
                  events::kGroupChanged, events::kContactAdded, events::kContactDelete, events::kContactStatusChanged,
                  events::kContactChanged, events::kMessageReceived, events::kMessageAckReceived,
                  events::kMessageNotDelivered, events::kMessageFromNilReceived})
{
    ReadStoredLists();
}

CContactListData::~CContactListData()
{
    Shutdown();
    m_bus.UnregisterService(m_serviceId);
}

void CContactListData::Shutdown()
{
    FinishQueuedWork();
    m_endpoint.StopListening();
    if (std::exchange(m_needsSaving, false))
        SaveContactList();
}

void CContactListData::BeginTransaction()
{
    const std::scoped_lock lock(m_lock);
    if (m_transactionDepth++ == 0)
        m_endpoint.Post(events::kTransactionBegin);
}

void CContactListData::EndTransaction()
{
    const std::scoped_lock lock(m_lock);
    if (m_transactionDepth > 0 && --m_transactionDepth == 0)
        m_endpoint.Post(events::kTransactionEnd);
}

ContactId CContactListData::AddGroup(AccountId account)
{
    const std::scoped_lock lock(m_lock);
    return m_table.AddGroup(account);
}

void CContactListData::NotifyGroupAdded(ContactId group)
{
    PostIfListed(events::kGroupAdded, group);
}

void CContactListData::DeleteGroup(ContactId group)
{
    m_endpoint.PostToSelf(events::kGroupDelete, MakeInt(group));
}

void CContactListData::NotifyGroupChanged(ContactId group)
{
    PostIfListed(events::kGroupChanged, group);
}

ContactId CContactListData::AddContact(AccountId account, ContactId group)
{
    const std::scoped_lock lock(m_lock);
    return m_table.AddContact(account, group);
}

void CContactListData::NotifyContactAdded(ContactId contact)
{
    const std::scoped_lock lock(m_lock);
    if (const ContactListItem* item = m_table.FindListed(contact))
        m_endpoint.Post(events::kContactAdded, MakeInt(contact), MakeInt(item->group));
}

void CContactListData::DeleteContact(ContactId contact)
{
    m_endpoint.PostToSelf(events::kContactDelete, MakeInt(contact));
}

void CContactListData::MoveContact(ContactId contact, ContactId group)
{
    m_endpoint.PostToSelf(kContactMove, MakeInt(contact), MakeInt(group));
}

ContactId CContactListData::GetContactGroup(ContactId contact)
{
    const std::scoped_lock lock(m_lock);
    const ContactListItem* item = m_table.FindListed(contact);
    return item ? item->group : 0;
}

void CContactListData::SetContactStatus(ContactId contact, const ContactStatusInfo& status)
{
    PostIfListed(events::kContactStatusChanged, contact, MakePayload<ContactStatusPayload>(status));
}

void CContactListData::NotifyContactChanged(ContactId contact)
{
    PostIfListed(events::kContactChanged, contact);
}

bool CContactListData::ReportMessageFromNotInList(ContactId contact, const MessageRecord& message)
{
    const Payload payload = MakePayload<MessagePayload>(message);
    return m_endpoint.FireAndWait(events::kMessageFromNilReceived, MakeInt(contact), payload) != 0;
}

void CContactListData::ReportMessageReceived(ContactId contact, const MessageRecord& message)
{
    m_endpoint.PostToSelf(events::kMessageReceived, MakeInt(contact), MakePayload<MessagePayload>(message));
}

void CContactListData::ReportMessageAck(ContactId contact, uint32_t messageId)
{
    m_endpoint.PostToSelf(events::kMessageAckReceived, MakeInt(contact), MakeInt(messageId));
}

void CContactListData::ReportMessageNotDelivered(ContactId contact, const DeliveryFailure& failure)
{
    m_endpoint.PostToSelf(events::kMessageNotDelivered, MakeInt(contact), MakePayload<DeliveryFailurePayload>(failure));
}

ContactId CContactListData::FindOrCreateTemporaryContact(AccountId account, const CRyvString& accountName)
{
    const std::scoped_lock lock(m_lock);
    const ContactId known = m_table.FindContactByAccountName(account, accountName);
    return known != 0 ? known : m_table.AddTemporary(account, accountName);
}

void CContactListData::DeleteTemporaryContact(ContactId contact)
{
    const std::scoped_lock lock(m_lock);
    m_table.RemoveTemporary(contact);
}

void CContactListData::DeleteTemporaryContacts(AccountId account)
{
    const std::scoped_lock lock(m_lock);
    m_table.RemoveTemporaries(account);
}

bool CContactListData::IsTemporaryContact(ContactId contact)
{
    const std::scoped_lock lock(m_lock);
    return m_table.IsTemporary(contact);
}

AccountId CContactListData::GetItemAccount(ContactId id)
{
    const std::scoped_lock lock(m_lock);
    const ContactListItem* item = m_table.FindItem(id);
    return item ? item->account : 0;
}

std::optional<Bytes> CContactListData::GetData(ContactId id, Key key)
{
    const std::scoped_lock lock(m_lock);
    const ContactListItem* item = m_table.FindItem(id);
    const CNamedField* field = item ? item->properties.Find(key) : nullptr;
    return field ? std::optional(field->GetData()) : std::nullopt;
}

void CContactListData::SetData(ContactId id, Key key, ByteSpan value)
{
    const std::scoped_lock lock(m_lock);
    if (ContactListItem* item = m_table.FindItem(id))
        item->properties.Set(key, value);
}

bool CContactListData::EnumerateAccountItems(AccountId account, CRyvArray<ContactListRow>& rows)
{
    const std::scoped_lock lock(m_lock);
    m_table.AppendRows(account, rows);
    return m_table.TopLevel(account) != nullptr;
}

bool CContactListData::GetReceiveFromNotInList()
{
    if (m_acceptsOnlyListedSenders && m_acceptsOnlyListedSenders())
        return true;
    auto* settings = m_bus.GetService<ISettingsService>();
    return settings && settings->GetInt8(kGuid, kDropStrangersKey).value_or(0) != 0;
}

void CContactListData::PostIfListed(std::u16string_view event, ContactId item, Payload d2)
{
    const std::scoped_lock lock(m_lock);
    if (m_table.FindListed(item))
        m_endpoint.Post(event, MakeInt(item), std::move(d2));
}

} // namespace Services

// "CL data" is a list with a field for each account, named by the account key. An account's value is a list of
// "Group" and "Contact" fields; a group's is its "Group settings" followed by a "Contact" for each member. The value of
// "Contact" and of "Group settings" is the item's properties.

#include "app/services/contacts/contact_list_data.h"

#include "common/md5.h"
#include "sdk/protocols_manager.h"

namespace Services {
namespace {

constexpr std::u16string_view kStoredListsKey = u"CL data";
constexpr std::u16string_view kGroupField = u"Group";
constexpr std::u16string_view kGroupSettingsField = u"Group settings";
constexpr std::u16string_view kContactField = u"Contact";

} // namespace

StoredList CContactListData::StoredLists()
{
    return StoredList(m_bus.GetService<ISettingsService>(), kGuid, kStoredListsKey);
}

void CContactListData::ReadStoredLists()
{
    m_unclaimedLists = StoredLists().Read();
}

// Empty for an account that is gone.
CRyvString CContactListData::StoredNameOf(AccountId account)
{
    auto* manager = m_bus.GetService<Protocols::IProtocolsManager>();
    const CRyvString key = manager ? manager->GetAccountName(account, true) : CRyvString();
    const std::string bytes = key.ToUtf8();
    // A digest stands in for a key that the format cannot hold. It has no leading brace, so it is nobody's key.
    return bytes.size() <= CNamedField::kLongestName ? key : CRyvString::GetBase64EncodedString(CMD5::Hash(bytes));
}

void CContactListData::LoadContactList(AccountId account)
{
    const std::optional<CNamedField> list = m_unclaimedLists.Take(StoredNameOf(account));
    const StoredList stored = StoredLists();
    const CNamedFieldList entries = list ? stored.Read(list->GetData()) : CNamedFieldList();
    if (entries.GetCount() == 0)
        return;

    const ContactListTransaction transaction(*this);
    for (const CNamedField& entry : entries) {
        CNamedFieldList fields = stored.Read(entry.GetData());
        if (const CNamedField* settings = fields.Find(kGroupSettingsField))
            LoadGroup(account, *settings, fields, stored);
        else
            LoadContact(account, 0, std::move(fields));
    }
}

void CContactListData::LoadGroup(AccountId account, const CNamedField& settings, const CNamedFieldList& fields,
                                 const StoredList& stored)
{
    const ContactId group = AddGroup(account);
    SetProperties(group, stored.Read(settings.GetData()));
    NotifyGroupAdded(group);
    for (const CNamedField& field : fields) {
        if (field.GetName() == kContactField)
            LoadContact(account, group, stored.Read(field.GetData()));
    }
}

void CContactListData::LoadContact(AccountId account, ContactId group, CNamedFieldList properties)
{
    const ContactId contact = AddContact(account, group);
    SetProperties(contact, std::move(properties));
    NotifyContactAdded(contact);
}

void CContactListData::SetProperties(ContactId item, CNamedFieldList properties)
{
    const std::scoped_lock lock(m_lock);
    m_table.FindListed(item)->properties = std::move(properties);
}

void CContactListData::SaveContactList()
{
    auto* settings = m_bus.GetService<ISettingsService>();
    if (!settings || !m_bus.IsServiceRegistered(Protocols::IProtocolsManager::kGuid))
        return;

    std::unique_lock lock(m_lock);
    const std::vector<AccountId> accounts = m_table.Accounts();
    lock.unlock();

    CNamedFieldList lists;
    for (const AccountId account : accounts) {
        const CRyvString name = StoredNameOf(account);
        if (name.IsEmpty())
            continue;
        m_unclaimedLists.Take(name);
        lists.Add(CNamedField(name, SerializeAccount(account)));
    }
    for (const CNamedField& unclaimed : m_unclaimedLists)
        lists.Add(unclaimed);
    settings->SetData(kGuid, kStoredListsKey, lists.Serialize());
}

Bytes CContactListData::SerializeAccount(AccountId account)
{
    const std::scoped_lock lock(m_lock);
    const auto propertiesOf = [this](std::u16string_view name, ContactId item) {
        return CNamedField(name, m_table.FindListed(item)->properties.Serialize());
    };

    CNamedFieldList entries;
    for (const ContactId item : *m_table.TopLevel(account)) {
        if (IsContactId(item)) {
            entries.Add(propertiesOf(kContactField, item));
            continue;
        }
        CNamedFieldList group{propertiesOf(kGroupSettingsField, item)};
        for (const ContactId member : *m_table.Members(item))
            group.Add(propertiesOf(kContactField, member));
        entries.Add(CNamedField(kGroupField, group.Serialize()));
    }
    return entries.Serialize();
}

} // namespace Services

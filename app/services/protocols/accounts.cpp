// The life of an account, and its settings. "Accounts data" is a list with a field for each account, named by its
// kind's GUID and holding its settings.

#include "app/services/protocols/protocols_manager.h"

#include "sdk/resources_service.h"
#include "sdk/stored_list.h"

#include <utility>

using namespace Services;

namespace Protocols {
namespace {

constexpr std::u16string_view kStoredAccountsKey = u"Accounts data";

} // namespace

StoredList CProtocolsManager::StoredAccounts()
{
    return StoredList(m_bus.GetService<ISettingsService>(), kGuid, kStoredAccountsKey);
}

void CProtocolsManager::ReadStoredAccounts()
{
    for (const CNamedField& field : StoredAccounts().Read())
        m_storedFields.emplace(kFirstAccountId, field);
}

void CProtocolsManager::LoadAccounts()
{
    m_kinds.Load();
    const StoredList stored = StoredAccounts();
    AccountId next = kFirstAccountId;
    for (auto& [place, field] : std::exchange(m_storedFields, {})) {
        RYV_GUID kind;
        kind.SetString(field.GetName());
        // An account that is not created here is saved back as it was stored, damage and all, so the damage costs
        // nothing and is not told.
        CNamedFieldList settings;
        const bool whole = settings.Parse(field.GetData());
        if (const AccountId account = CreateAccountWithSettings(kind, std::move(settings))) {
            if (!whole)
                stored.ReportDamage();
            next = account + 1;
        } else {
            m_storedFields.emplace(next, std::move(field));
        }
    }
}

void CProtocolsManager::SaveAccounts()
{
    auto* settings = m_bus.GetService<ISettingsService>();
    const bool hadAccounts = m_nextAccountId != kFirstAccountId;
    if (!settings || !hadAccounts)
        return;
    CNamedFieldList stored;
    for (const auto& [place, field] : m_storedFields)
        stored.Add(field);
    settings->SetData(kGuid, kStoredAccountsKey, stored.Serialize());
}

AccountId CProtocolsManager::CreateAccount(const RYV_GUID& kind)
{
    return CreateAccountWithSettings(kind, {});
}

AccountId CProtocolsManager::CreateAccountWithSettings(const RYV_GUID& kind, CNamedFieldList settings)
{
    const ProtocolKindEntry* entry = FindProtocol(kind);
    const AccountId account = entry ? Instantiate(*entry, std::move(settings)) : 0;
    if (account == 0)
        return 0;

    Send(account, commands::kCreateBefore);
    auto* resources = m_bus.GetService<IResourcesService>();
    Post(account, commands::kLangChange, MakeString(resources ? resources->GetLanguageName() : CRyvString()));
    m_endpoint.Post(events::kAdded, MakeInt(account));
    Send(account, commands::kCreateAfter);
    return account;
}

AccountId CProtocolsManager::Instantiate(const ProtocolKindEntry& kind, CNamedFieldList settings)
{
    std::optional<Plugin> plugin = Plugin::Load(kind.libraryFile, kind.libraryFolder);
    if (!plugin)
        return 0;
    const auto create = plugin->createAccount;

    const std::scoped_lock oneAtATime(m_pluginLock);
    std::unique_lock lock(m_accountsLock);
    const AccountId account = m_nextAccountId;
    AccountRecord& record = m_accounts.Insert(account, {kind.info.kind, std::move(*plugin), std::move(settings)});
    lock.unlock();

    const ListenerId listener = create(kind.info.kind, &m_bus, account, m_endpoint.GetListenerId());
    lock.lock();
    if (listener == 0) {
        m_accounts.Erase(account);
        return 0;
    }
    record.listenerId = listener;
    return m_nextAccountId++;
}

void CProtocolsManager::DeleteAccount(AccountId account)
{
    m_endpoint.PostToSelf(kOwnDeleteAccount, MakeInt(account), MakeInt(0));
}

int CProtocolsManager::OnDeleteAccount(AccountId account)
{
    // Nothing may arrive while the contacts go: it would be lost, or a friend would be taken for a stranger.
    Post(account, commands::kSetStatus, MakeInt(kStatusOffline));
    Services::FinishQueuedWork(m_bus, ListenerOf(account));

    // Each subscriber in turn: one that is late must not keep those behind it from dropping the account.
    m_endpoint.FireToEach(events::kDeleted, MakeInt(account));
    if (ListenerOf(account) == 0)
        return kUnknownId;
    DestroyAccount(account);
    {
        const std::scoped_lock lock(m_accountsLock);
        m_accounts.Erase(account);
    }
    ReconsiderGlobalStatus();
    return 0;
}

CNamedField CProtocolsManager::DestroyAccount(AccountId account)
{
    // The account stores its settings at "Destroy", so a busy one is waited for: the bus would withdraw the command.
    const ListenerId listener = ListenerOf(account);
    Post(account, commands::kDestroy);
    Services::FinishQueuedWork(m_bus, listener);
    // A socket's report may have come in behind it. Its handler has to end before the account is freed, and it may need
    // our locks for that.
    m_bus.UnregisterListener(listener);

    const std::scoped_lock oneAtATime(m_pluginLock);
    std::unique_lock lock(m_accountsLock);
    AccountRecord& record = *m_accounts.Find(account);
    record.listenerId = 0;
    lock.unlock();

    record.plugin.destroyAccount(listener);
    lock.lock();
    return CNamedField(record.kind.GetString(), record.settings.Serialize());
}

CRyvArray<AccountId> CProtocolsManager::GetAccountIds()
{
    const std::scoped_lock lock(m_accountsLock);
    CRyvArray<AccountId> accounts;
    for (const auto& [account, record] : m_accounts) {
        if (record.listenerId != 0)
            accounts.Add(account);
    }
    return accounts;
}

int CProtocolsManager::GetAccountCount()
{
    return GetAccountIds().GetCount();
}

AccountId CProtocolsManager::GetAccountIdByIndex(int index)
{
    const CRyvArray<AccountId> accounts = GetAccountIds();
    return index >= 0 && index < accounts.GetCount() ? accounts[index] : 0;
}

CRyvString CProtocolsManager::GetAccountName(AccountId account, bool withKindPrefix)
{
    std::unique_lock lock(m_accountsLock);
    AccountRecord* record = m_accounts.Find(account);
    if (!record)
        return {};
    // A question that is still queued when the account ends comes back as it went.
    const CRyvString lastName = record->lastName;
    lock.unlock();
    const auto name = Ask(lastName, [&](Payload d1) { return Send(account, commands::kGetAccountName, d1); });

    lock.lock();
    record = m_accounts.Find(account);
    if (!record)
        return {};
    if (name && *name != lastName)
        record->lastName = *name;
    return withKindPrefix ? record->kind.GetString() + record->lastName : record->lastName;
}

ProtocolKindInfo CProtocolsManager::GetAccountProtocol(AccountId account)
{
    const std::optional<RYV_GUID> kind = KindOf(account);
    return kind ? m_kinds.GetInfo(*kind) : ProtocolKindInfo();
}

std::optional<Bytes> CProtocolsManager::GetData(AccountId account, Key key)
{
    const std::scoped_lock lock(m_accountsLock);
    const AccountRecord* record = m_accounts.Find(account);
    const CNamedField* field = record ? record->settings.Find(key) : nullptr;
    return field ? std::optional(field->GetData()) : std::nullopt;
}

void CProtocolsManager::SetData(AccountId account, Key key, ByteSpan value)
{
    const std::scoped_lock lock(m_accountsLock);
    if (AccountRecord* record = m_accounts.Find(account))
        record->settings.Set(key, value);
}

std::optional<RYV_GUID> CProtocolsManager::KindOf(AccountId account)
{
    const std::scoped_lock lock(m_accountsLock);
    const AccountRecord* record = m_accounts.Find(account);
    return record ? std::optional(record->kind) : std::nullopt;
}

ListenerId CProtocolsManager::ListenerOf(AccountId account)
{
    const std::scoped_lock lock(m_accountsLock);
    const AccountRecord* record = m_accounts.Find(account);
    return record ? record->listenerId : 0;
}

} // namespace Protocols

/*
 * Runs the real services with chosen plug-ins in a program folder of their own, and shows tests
 * what they did. Start creates the services, attaches an event log and only then announces that
 * they are loaded; Settle waits until the work queued so far is done. FakeResources stands in for
 * the image store, and DescribeList turns the contact list into one line that is easy to compare.
 */
#include "tests/support/plugin_host.h"

#include "app/services/protocols/protocols_manager.h"

#include <algorithm>

using namespace Services;
using Protocols::IProtocolsManager;

namespace testing_support {
namespace {

constexpr int kFirstPluginImage = 71;

CRyvArray<ContactListRow> RowsOf(AccountId account)
{
    CRyvArray<ContactListRow> rows;
    g_ContactListData->EnumerateAccountItems(account, rows);
    return rows;
}

std::string TextOf(ContactId item, std::u16string_view key)
{
    return g_ContactListData->GetItemString(item, key).value_or(u"").ToUtf8();
}

} // namespace

int FakeResources::RegisterImage(const RYV_GUID& kind, const CRyvString& fileName)
{
    // A kind that the manager does not know gets no image.
    if (!g_ProtocolsManager->FindProtocol(kind))
        return kNoImage;
    const std::scoped_lock lock(m_lock);
    // A file is listed once, so registering it again gives the same number, but m_held still grows
    // and needs its own release. The second distinct file gets 71 + 1 = 72.
    if (std::ranges::count(m_files, fileName) == 0)
        m_files.push_back(fileName);
    ++m_held;
    return kFirstPluginImage + static_cast<int>(std::ranges::find(m_files, fileName) - m_files.begin());
}

void FakeResources::ReleaseImage(int image)
{
    if (image != kNoImage)
        --m_held;
}

CRyvString FakeResources::FileOf(int image)
{
    const std::scoped_lock lock(m_lock);
    // An image below 71 wraps round to a huge index, so the one comparison below catches both
    // ends.
    const size_t index = image - kFirstPluginImage;
    return index < m_files.size() ? m_files[index] : CRyvString();
}

PluginHost::PluginHost(std::initializer_list<std::string_view> plugins)
{
    // The plug-ins must be in the folder before Start creates the services.
    for (const std::string_view plugin : plugins)
        folder.Link(std::filesystem::path("Protos") / plugin);
    Start();
}

PluginHost::~PluginHost()
{
    Stop();
}

void PluginHost::Stop()
{
    DestroyBuiltInServices();
}

void PluginHost::Start()
{
    // The flag is read at each call, so a test can change it while the services run.
    CreateBuiltInServices({&resources, [this] { return acceptsOnlyListedSenders.load(); }});
    m_languageEvent = g_ServicesManager.RegisterEvent(kMainWindowGuid, events::kLanChanged);
    // On a restart this drops the old log, and with it the events from before.
    m_events.emplace(g_ServicesManager);
    m_events->On(events::kMessageFromNilReceived, [this](const Event&) { return acceptsStrangers ? 1 : 0; });
    // Subscribing comes before FireServicesLoaded, so that what the plug-ins report while loading
    // is logged too.
    Subscribe();
    FireServicesLoaded();
    Settle();
}

void PluginHost::Restart()
{
    Stop();
    Start();
}

void PluginHost::Subscribe()
{
    using namespace events;
    // Subscriptions belong to a listener's id, so they are made anew for the log of each Start.
    for (const auto name : {kInitStatusInfo, kAdded, kDeleted, kAccountChanged, kStatusChanged, kMessageSent,
                            kDetailsReceived, kContactDetailsReceived, kSearchResult, kAddStatusButton,
                            kStatusButtonChanged, kRemoveStatusButton, kWarning})
        g_ServicesManager.Subscribe(IProtocolsManager::kGuid, name, m_events->Id());
    for (const auto name : {kTransactionBegin, kTransactionEnd, kGroupAdded, kGroupDelete, kGroupChanged, kContactAdded,
                            kContactDelete, kContactStatusChanged, kContactChanged, kMessageReceived,
                            kMessageAckReceived, kMessageNotDelivered, kMessageFromNilReceived})
        g_ServicesManager.Subscribe(IContactListData::kGuid, name, m_events->Id());
}

AccountId PluginHost::AddAccount(const RYV_GUID& kind, CNamedFieldList settings)
{
    // The cast is unchecked: the global manager has to be a CProtocolsManager.
    auto& manager = static_cast<Protocols::CProtocolsManager&>(*g_ProtocolsManager);
    const AccountId account = manager.CreateAccountWithSettings(kind, std::move(settings));
    Settle();
    return account;
}

void PluginHost::Settle()
{
    for (const AccountId account : g_ProtocolsManager->GetAccountIds())
        g_ProtocolsManager->GetStatus(account);
    // A status report goes through the manager's queue twice.
    FinishQueuedServicesWork();
    FinishQueuedServicesWork();
    // The log comes last, as the work before it may still have sent it events.
    m_events->FinishQueuedWork();
}

bool PluginHost::AwaitStatus(AccountId account, int status)
{
    // A status logged before the call counts too, unless Next has already given that event;
    // awaiting the same status twice takes two reports.
    const auto isIt = [&](const Event& event) {
        return event.Int1() == account && event.Value2<StatusInfo>().status == status;
    };
    return m_events->Next(events::kStatusChanged, isIt).has_value();
}

void PluginHost::ChangeLanguage(const CRyvString& name)
{
    // Waits for the listeners to handle the event; Settle then covers the work that they queued.
    g_ServicesManager.FireEvent(m_languageEvent, MakeString(name), nullptr, Delivery::Wait);
    Settle();
}

ContactId PluginHost::FindContact(AccountId account, const CRyvString& name)
{
    for (const auto [group, contact] : RowsOf(account)) {
        if (g_ContactListData->GetItemString(contact, item_keys::kAccountName) == name)
            return contact;
    }
    // 0 is also what a row without a contact holds, so it cannot be mistaken for a found one.
    return 0;
}

std::string PluginHost::DescribeList(AccountId account)
{
    // A group's own row has no contact and gives "Friends[]". Its member ann turns that into
    // "Friends[ann]", bob into "Friends[ann bob]", and a contact outside any group is added after
    // a space: "Friends[ann bob] cid".
    std::string line;
    for (const auto [group, contact] : RowsOf(account)) {
        const bool isMember = group != 0 && contact != 0;
        // Takes off the group's closing bracket to add the member inside. This needs the group's
        // own row to come before its members, as pop_back must not meet an empty line.
        if (isMember)
            line.pop_back();
        if (!line.empty() && !line.ends_with('['))
            line += ' ';
        line += contact != 0 ? TextOf(contact, item_keys::kAccountName) : TextOf(group, item_keys::kAlias) + "[";
        if (group != 0)
            line += ']';
    }
    return line;
}

} // namespace testing_support

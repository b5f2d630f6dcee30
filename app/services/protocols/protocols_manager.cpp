#include "app/services/protocols/protocols_manager.h"

#include <algorithm>
#include <utility>

using namespace Services;

namespace Protocols {
namespace {

// The reports that become events as they are.
constexpr std::u16string_view kPlainReports[] = {
    events::kAccountChanged,  events::kDetailsReceived,     events::kContactDetailsReceived, events::kSearchResult,
    events::kAddStatusButton, events::kStatusButtonChanged, events::kRemoveStatusButton,     events::kWarning,
};

} // namespace

CProtocolsManager::CProtocolsManager(IServicesManager& bus)
    : m_bus(bus), m_kinds(bus), m_serviceId(bus.RegisterService<IProtocolsManager>(this)),
      m_endpoint(bus, kGuid, this, u"Protocols manager",
                 {events::kInitStatusInfo, events::kAdded, events::kDeleted, events::kAccountChanged,
                  events::kStatusChanged, events::kMessageSent, events::kDetailsReceived,
                  events::kContactDetailsReceived, events::kSearchResult, events::kAddStatusButton,
                  events::kStatusButtonChanged, events::kRemoveStatusButton, events::kWarning})
{
    ReadStoredAccounts();
}

CProtocolsManager::~CProtocolsManager()
{
    Shutdown();
    m_bus.UnregisterService(m_serviceId);
}

void CProtocolsManager::Shutdown()
{
    if (std::exchange(m_shutDown, true))
        return;
    // An account that has just been given another name has yet to say so.
    for (const AccountId account : GetAccountIds())
        Services::FinishQueuedWork(m_bus, ListenerOf(account));
    FinishQueuedWork();
    m_endpoint.StopListening();

    for (const AccountId account : GetAccountIds()) {
        // Leaves the name in the record, for those who file the account's list and last messages.
        GetAccountName(account, false);
        m_storedFields.emplace(account, DestroyAccount(account));
    }
    SaveAccounts();
    m_kinds.ReleaseImages();
}

int CProtocolsManager::OnEvent(const RYV_GUID& source, const CRyvString& name, CSharedData* d1, CSharedData* d2)
{
    if (source == kBusGuid) {
        if (name == events::kLoaded) {
            m_endpoint.Subscribe(kMainWindowGuid, events::kLanChanged);
            RefreshStatusList();
            LoadAccounts();
        }
    } else if (source == kMainWindowGuid) {
        if (name == events::kLanChanged)
            OnLanguageChanged(d1);
    } else if (source == kGuid) {
        if (name == kOwnDeleteAccount)
            return OnDeleteAccount(IntOf(d1));
        if (name == kOwnStatusChanged)
            OnOwnStatusChanged(d1, d2);
    } else {
        OnReport(source, name, d1, d2);
    }
    return 0;
}

void CProtocolsManager::OnLanguageChanged(CSharedData* language)
{
    RefreshStatusList();
    for (const AccountId account : GetAccountIds())
        Post(account, commands::kLangChange, language);
}

void CProtocolsManager::OnReport(const RYV_GUID& kind, const CRyvString& name, CSharedData* d1, CSharedData* d2)
{
    const AccountId account = IntOf(d1);
    if (KindOf(account) != kind)
        return;

    if (std::ranges::count(kPlainReports, name.View()) != 0) {
        m_endpoint.Post(name, d1, d2);
    } else if (const StatusInfo* info = ValueOf<StatusInfoPayload>(d2); info && name == events::kStatusChanged) {
        if (info->status == kStatusConnecting)
            SetAccountSettingInt32(account, kLogonDateKey, CRyvTime().GetUnixTime());
        // The account may be waiting for this handler, and the global status has to ask it.
        m_endpoint.PostToSelf(kOwnStatusChanged, d1, d2);
    }
}

std::optional<CRyvTime> CProtocolsManager::GetLogonDate(AccountId account)
{
    const auto seconds = GetAccountSettingInt32(account, kLogonDateKey);
    return seconds ? std::optional(CRyvTime(*seconds)) : std::nullopt;
}

} // namespace Protocols

// The one status that is shown, and chosen, for all accounts together. Only the listener changes it.

#include "app/services/protocols/protocols_manager.h"

#include "app/services/built_in_services.h"

#include <algorithm>

using namespace Services;

namespace Protocols {
namespace {

// The last status of each section of the menu.
constexpr int kSectionEnds[] = {4, 9, 14};

void StatusMenuItemHandler(uint32_t account, uintptr_t status)
{
    if (g_ProtocolsManager)
        g_ProtocolsManager->SetStatus(account, static_cast<int>(status));
}

int Highest(const std::vector<int>& statuses)
{
    return statuses.empty() ? kStatusOffline : std::max(kStatusOffline, std::ranges::max(statuses));
}

// Nothing when no account is connected, or when they differ.
std::optional<int> SharedByConnected(std::vector<int> statuses)
{
    std::erase_if(statuses, std::not_fn(IsConnectedStatus));
    if (statuses.empty() || std::ranges::min(statuses) != std::ranges::max(statuses))
        return std::nullopt;
    return statuses.front();
}

// Offline, connecting or connected, in that order.
int StageOf(int status)
{
    return std::min(status, kStatusConnecting + 1);
}

} // namespace

void CProtocolsManager::RefreshStatusList()
{
    const auto title = MakePayload<StringPayload>();
    auto list = Ask(CRyvArray<StatusInfo>(),
                    [&](Payload d2) { return m_endpoint.FireAndWait(events::kInitStatusInfo, title, std::move(d2)); });
    if (list) {
        const std::scoped_lock lock(m_statusLock);
        m_statusMenuTitle = title->value;
        m_statusList = std::move(*list);
    }
    SetGlobalStatus(GetGlobalStatus());
}

void CProtocolsManager::OnOwnStatusChanged(CSharedData* d1, CSharedData* d2)
{
    // Its deletion may have been queued between the report and this.
    if (!KindOf(IntOf(d1)))
        return;
    FollowReportedStatus(ValueOf<StatusInfoPayload>(d2)->status);
    m_endpoint.Post(events::kStatusChanged, d1, d2);
}

void CProtocolsManager::FollowReportedStatus(int reported)
{
    const int global = GetGlobalStatus();
    if (StageOf(reported) > StageOf(global)) {
        SetGlobalStatus(reported);
    } else if (reported == kStatusOffline && global != kStatusOffline) {
        if (const int highest = Highest(AskAllStatuses()); StageOf(highest) < StageOf(global))
            SetGlobalStatus(highest);
    } else if (const auto shared = SharedByConnected(AskAllStatuses())) {
        SetGlobalStatus(*shared);
    }
}

void CProtocolsManager::ReconsiderGlobalStatus()
{
    const int global = GetGlobalStatus();
    const std::vector<int> statuses = AskAllStatuses();
    const int highest = Highest(statuses);
    const int status = IsConnectedStatus(highest) ? SharedByConnected(statuses).value_or(global) : highest;
    if (status != global)
        SetGlobalStatus(status);
}

void CProtocolsManager::SetGlobalStatus(int status)
{
    {
        const std::scoped_lock lock(m_statusLock);
        m_globalStatus = status;
    }
    StatusInfo info{status};
    GetGlobalStatusInfo(status, info);
    m_endpoint.Post(events::kStatusChanged, MakeInt(kAllAccounts), MakePayload<StatusInfoPayload>(std::move(info)));
}

int CProtocolsManager::GetGlobalStatus()
{
    const std::scoped_lock lock(m_statusLock);
    return m_globalStatus;
}

std::vector<int> CProtocolsManager::AskAllStatuses()
{
    std::vector<int> statuses;
    for (const AccountId account : GetAccountIds())
        statuses.push_back(GetStatus(account));
    return statuses;
}

int CProtocolsManager::SetStatusOfAll(int status)
{
    const CRyvArray<AccountId> all = GetAccountIds();
    CRyvArray<AccountId> connected = all;
    connected.RemoveIf([this](AccountId account) { return !IsConnectedStatus(GetStatus(account)); });

    int result = 0;
    for (const AccountId account : connected.IsEmpty() ? all : connected)
        result = SetStatus(account, status);
    return result;
}

void CProtocolsManager::GetGlobalStatusInfo(int status, StatusInfo& info)
{
    const std::scoped_lock lock(m_statusLock);
    if (const auto found = std::ranges::find(m_statusList, status, &StatusInfo::status); found != m_statusList.end())
        info = *found;
}

void CProtocolsManager::FillGlobalStatusMenu(CPopupMenu& menu)
{
    const std::scoped_lock lock(m_statusLock);
    menu.caption = m_statusMenuTitle;
    for (const auto& [status, caption, icon] : m_statusList) {
        if (status == kStatusConnecting)
            continue;
        const int image = icon.IsEmpty() ? kNoImage : icon[0];
        menu.AddItem(CPopupMenuItem::Action(image, caption, StatusMenuItemHandler, status, status == m_globalStatus));
        if (std::ranges::count(kSectionEnds, status) != 0)
            menu.AddItem(CPopupMenuItem::Separator());
    }
}

} // namespace Protocols

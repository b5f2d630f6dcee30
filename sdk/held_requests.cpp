#include "sdk/held_requests.h"

#include <algorithm>

bool HeldRequests::Contains(ContactId stranger) const
{
    return std::ranges::find(m_requests, stranger, &Held::stranger) != m_requests.end();
}

void HeldRequests::Hold(ContactId stranger, MessageRecord request)
{
    Take(stranger);
    if (m_requests.size() == kMaxHeldRequests)
        m_requests.pop_front();
    request.heldBack = true;
    m_requests.push_back({stranger, std::move(request)});
}

std::optional<MessageRecord> HeldRequests::Take(ContactId stranger)
{
    const auto held = std::ranges::find(m_requests, stranger, &Held::stranger);
    if (held == m_requests.end())
        return std::nullopt;
    MessageRecord request = std::move(held->request);
    m_requests.erase(held);
    return request;
}

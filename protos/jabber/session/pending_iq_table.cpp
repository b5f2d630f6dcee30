#include "protos/jabber/session/pending_iq_table.h"

#include "protos/jabber/xml/xml_text.h"

#include <algorithm>

namespace jabber {

namespace {

constexpr std::string_view kIdPrefix = "ryv_";

} // namespace

std::string StanzaId(int number)
{
    return std::string(kIdPrefix) + std::to_string(number);
}

int StanzaNumber(std::string_view id)
{
    if (!id.starts_with(kIdPrefix))
        return -1;
    id.remove_prefix(kIdPrefix.size());
    return TakeNumber(id).value_or(-1);
}

void PendingIqTable::Register(Request request)
{
    if (request.key != Key::None)
        std::erase_if(m_requests, [&](const Request& older) { return older.key == request.key; });
    m_requests.push_back(std::move(request));
}

PendingIqTable::Callback PendingIqTable::Take(int number, const std::function<bool(const CRyvString&)>& cameFrom)
{
    const auto oldest = Clock::now() - kLifetime;
    std::erase_if(m_requests, [&](const Request& request) { return request.sent < oldest; });

    const auto found = std::ranges::find(m_requests, number, &Request::number);
    if (found == m_requests.end() || !cameFrom(found->to))
        return nullptr;
    Callback callback = std::move(found->onReply);
    m_requests.erase(found);
    return callback;
}

} // namespace jabber

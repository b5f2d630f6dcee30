#pragma once

#include "protos/jabber/xml/xml_node.h"

#include <chrono>
#include <functional>

namespace jabber {

// Our stanzas are numbered, and their ids made from the numbers.
std::string StanzaId(int number);
// -1 for an id that is not one of ours.
int StanzaNumber(std::string_view id);

// The requests that wait for their replies.
class PendingIqTable {
public:
    using Clock = std::chrono::steady_clock;
    using Callback = std::function<void(const XmlNode& reply)>;

    static constexpr std::chrono::minutes kLifetime{2};

    // Of the requests with one key, only the latest is kept.
    enum class Key { None, OwnVCard };

    struct Request {
        int number = 0;
        // Empty for a request to our own server.
        CRyvString to;
        Callback onReply;
        Key key = Key::None;
        Clock::time_point sent = Clock::now();
    };

    void Register(Request request);
    // Gives no callback, and the request goes on waiting, unless `cameFrom` says that the reply is from its address.
    Callback Take(int number, const std::function<bool(const CRyvString& to)>& cameFrom);

private:
    std::vector<Request> m_requests;
};

} // namespace jabber

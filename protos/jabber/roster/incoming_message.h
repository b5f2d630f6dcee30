#pragma once

#include "common/time.h"
#include "protos/jabber/xml/xml_node.h"

namespace jabber {

// What a message stanza says, and what it asks of us.
struct IncomingMessage {
    CRyvString sender;
    // Empty when there is nothing to show.
    CRyvString text;
    // When it was written, for one that had to wait.
    std::optional<CRyvTime> time;

    bool hasBody = false;
    bool hasChatState = false;
    bool wantsReceipt = false;
    bool wantsDeliveryEvent = false;
    // The number of a message of ours that has arrived; -1 for none.
    int acknowledged = -1;
};

// Nothing for a stanza that is not meant for a chat. Only a sender who `mayRedirect` can speak for someone else.
std::optional<IncomingMessage> ReadMessage(const XmlNode& stanza, bool mayRedirect);

// The error that a stanza came back with. Both parts are empty where it says nothing of them.
struct StanzaError {
    // Such as "service-unavailable".
    std::string condition;
    // The server's own words.
    CRyvString text;
};
StanzaError ReadError(const XmlNode& stanza);
// The same read from a stream's error, or from a stanza's `<error/>` itself.
StanzaError ReadStreamError(const XmlNode& error);

// Reads "20070624T10:15:30", with or without dashes in the date or its century, as UTC.
std::optional<CRyvTime> ParseDelayStamp(std::string_view stamp);

} // namespace jabber

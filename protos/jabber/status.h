#pragma once

#include "protos/jabber/text_id.h"
#include "protos/jabber/xml/xml_node.h"
#include "sdk/status.h"

namespace jabber {

// How a status is named and sent. One that XMPP has no word for goes as its nearest, with an extension that only our
// own client reads.
struct StatusTraits {
    Status status;
    TextId caption;
    Status nearest;
    std::string_view show;
    int extension = 0;
};

// Null for a number that is no status.
const StatusTraits* FindStatus(Status status);

// The status that an available presence announces.
Status StatusOfPresence(const XmlNode& presence);

// Of two resources, the status that stands for the contact.
Status MergeStatus(Status a, Status b);

} // namespace jabber

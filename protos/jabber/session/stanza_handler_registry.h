#pragma once

#include "protos/jabber/xml/xml_node.h"

#include <functional>

namespace jabber {

// Who serves the requests that others send us.
class StanzaHandlerRegistry {
public:
    // Serves an iq of that type whose first child is that element.
    struct Handler {
        std::u16string_view type;
        std::string_view element;
        std::string_view xmlns;
        std::function<void(const XmlNode& iq)> serve;
    };

    void Add(Handler handler) { m_handlers.push_back(std::move(handler)); }
    // False when no handler serves it.
    bool Dispatch(const XmlNode& iq) const;

private:
    std::vector<Handler> m_handlers;
};

} // namespace jabber

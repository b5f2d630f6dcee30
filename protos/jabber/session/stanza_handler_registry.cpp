#include "protos/jabber/session/stanza_handler_registry.h"

namespace jabber {

bool StanzaHandlerRegistry::Dispatch(const XmlNode& iq) const
{
    if (iq.children.empty())
        return false;
    const CRyvString type = iq.AttributeText("type").Lowered();
    const XmlNode& request = iq.children.front();
    bool served = false;
    for (const Handler& handler : m_handlers) {
        if (type == handler.type && request.name == handler.element && request.IsIn(handler.xmlns)) {
            handler.serve(iq);
            served = true;
        }
    }
    return served;
}

} // namespace jabber

/*
 * Splits XMPP addresses at their separators without checking that they are valid.
 */
#include "protos/jabber/address.h"

namespace jabber {

CRyvString BareAddress(const CRyvString& address)
{
    return address.View().substr(0, address.View().find(u'/'));
}

CRyvString UserPart(const CRyvString& address)
{
    // Stopping at the slash too keeps an @ in the resource out: "example.org/a@b" gives
    // "example.org".
    return address.View().substr(0, address.View().find_first_of(u"@/"));
}

std::optional<CRyvString> ResourcePart(const CRyvString& address)
{
    const int slash = address.Find(0, u"/");
    if (slash < 0)
        return std::nullopt;
    return address.Substring(slash + 1);
}

} // namespace jabber

#pragma once

#include "common/string.h"

#include <optional>

namespace jabber {

// An address is user@domain/resource; only the domain is always there.

CRyvString BareAddress(const CRyvString& address);
// For an address without a user, its domain.
CRyvString UserPart(const CRyvString& address);
std::optional<CRyvString> ResourcePart(const CRyvString& address);

inline bool HasUser(const CRyvString& address)
{
    return BareAddress(address).Find(0, u"@") >= 0;
}

inline bool EqualIgnoringCase(const CRyvString& a, const CRyvString& b)
{
    return a.Lowered() == b.Lowered();
}

} // namespace jabber

#pragma once

#include "common/guid.h"

#include <span>

namespace jabber {

// A service that the user can make an account for. The kinds differ in their looks and their default settings only.
struct XmppAccountKind {
    RYV_GUID guid;
    std::u16string_view displayText;
    std::u16string_view name;
    std::u16string_view protocolImage;
    std::u16string_view statusImagePrefix;

    std::u16string_view domain;
    // Only for a service that is not reached at its domain.
    std::u16string_view host;
    bool ssl = false;
};

// In the order in which they are offered.
std::span<const XmppAccountKind> AccountKinds();

// The generic kind for a GUID that is not ours.
const XmppAccountKind& FindAccountKind(const RYV_GUID& guid);

} // namespace jabber

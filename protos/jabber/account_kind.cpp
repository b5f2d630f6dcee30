/*
 * Holds the fixed table of services an account can be made for and looks entries up by GUID. Both
 * functions hand out views of or references to this static table, so callers may keep them for the
 * whole run. The account settings take their defaults from the entry found.
 */
#include "protos/jabber/account_kind.h"

#include <algorithm>

namespace jabber {

namespace {

// The first entry is also the fallback of FindAccountKind, so the generic kind has to stay in
// front. An empty domain leaves the default server empty, a host turns manual connection on by
// default, and ssl makes the default port 5223 instead of 5222.
constexpr XmppAccountKind kKinds[] = {
    {.guid = {0xAB4D1737, 0x3B4D, 0x4DA7, {0x8B, 0x82, 0x60, 0xC8, 0xDD, 0xF8, 0xD8, 0xEB}},
     .displayText = u"XMPP(Jabber)",
     .name = u"Jabber",
     .protocolImage = u"dov_proto_xmpp.png",
     .statusImagePrefix = u"dov_status_"},
    {.guid = {0x97573E1B, 0x25C2, 0x4222, {0xA5, 0xE3, 0xC2, 0xCC, 0x54, 0x0F, 0x0A, 0xDE}},
     .displayText = u"Ryv",
     .name = u"Ryv",
     .protocolImage = u"dov_proto_ryv.png",
     .statusImagePrefix = u"ryvdov_status_",
     .domain = u"" RYV_XMPP_DOMAIN,
     .host = u"" RYV_XMPP_HOST},
    {.guid = {0x6F323CF0, 0x5BBC, 0x4D8E, {0x9C, 0x9D, 0xFD, 0xAF, 0xF9, 0x86, 0xF3, 0xF2}},
     .displayText = u"Yandex Online",
     .name = u"Yandex Online",
     .protocolImage = u"dov_proto_yandex.png",
     .statusImagePrefix = u"yandex_status_",
     .domain = u"" RYV_YANDEX_DOMAIN},
    {.guid = {0x2F7C77BE, 0xA19F, 0x4D45, {0xBF, 0x5A, 0xCF, 0xE2, 0xF9, 0xCD, 0xBD, 0x95}},
     .displayText = u"Google Talk",
     .name = u"Google Talk",
     .protocolImage = u"dov_proto_google.png",
     .statusImagePrefix = u"google_status_",
     .domain = u"" RYV_GOOGLE_DOMAIN,
     .host = u"" RYV_GOOGLE_HOST,
     .ssl = true},
    {.guid = {0xFB100452, 0x54FA, 0x48C6, {0x9D, 0x24, 0xD6, 0xE9, 0x25, 0xE2, 0xD4, 0x34}},
     .displayText = u"Live Journal",
     .name = u"Live Journal",
     .protocolImage = u"dov_proto_lj.png",
     .statusImagePrefix = u"lj_status_",
     .domain = u"" RYV_LIVEJOURNAL_DOMAIN},
};

} // namespace

std::span<const XmppAccountKind> AccountKinds()
{
    return kKinds;
}

const XmppAccountKind& FindAccountKind(const RYV_GUID& guid)
{
    // Without a match, find returns the end of the array, which must not be dereferenced.
    const auto* found = std::ranges::find(kKinds, guid, &XmppAccountKind::guid);
    return found == std::end(kKinds) ? kKinds[0] : *found;
}

} // namespace jabber

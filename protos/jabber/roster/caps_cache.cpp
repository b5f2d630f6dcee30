#include "protos/jabber/roster/caps_cache.h"

#include <vector>

namespace jabber {

namespace {

using enum Feature;

struct NamedCaps {
    std::u16string_view name;
    Caps caps;
};

constexpr NamedCaps kOwnEntries[] = {
    {kOwnCapsVersion, MaskOf(DiscoInfo, EntityCaps, StreamInitiation, FileTransfer, Bytestreams, InBandBytestreams,
                             OutOfBand, Conferences, ChatStates, LastActivity, Version, Time, Ping, DataForms,
                             MessageEvents, VCard, Agents, Browse, MoodNotify, Privacy, Receipts)},
    {u"secureim", MaskOf(SecureMessaging)},
    {u"cmds", MaskOf(Commands)},
    {u"mood", MaskOf(MoodNotify)},
    {u"tune", MaskOf(TuneNotify)},
};

constexpr Caps kBombusCaps = MaskOf(StreamInitiation, FileTransfer, InBandBytestreams, Commands, LastActivity, Version,
                                    DataForms, MessageEvents, VCard);

// Clients that cannot be asked for their features.
constexpr NamedCaps kKnownClients[] = {
    {u"Bombus", kBombusCaps},
    {u"BombusMod", kBombusCaps},
    {u"neos", MaskOf(OutOfBand, LastActivity, Version, MessageEvents)},
    {u"sim", MaskOf(OutOfBand, Version, MessageEvents)},
};

// Gives the query up when it has taken too long.
bool IsWaiting(ClientInfo::Query& query)
{
    if (!query.sent || query.done)
        return false;
    query.done = CapsCache::Clock::now() - *query.sent >= CapsCache::kQueryTimeout;
    return !query.done;
}

Caps ResolveByQueries(ClientInfo& client)
{
    if (IsWaiting(client.versionQuery))
        return kCapsPending;
    if (client.featuresQuery.done)
        return client.reported | client.observed;
    return IsWaiting(client.featuresQuery) ? kCapsPending : 0;
}

} // namespace

void CapsCache::AddOwnEntries()
{
    for (const auto& [name, caps] : kOwnEntries)
        Set(kOwnCapsNode, name, caps);
}

void CapsCache::Set(const CRyvString& node, const CRyvString& name, Caps caps, Clock::time_point now)
{
    m_entries[{node, name}] = {caps, now};
}

Caps CapsCache::Lookup(const CRyvString& node, const CRyvString& name) const
{
    const auto found = m_entries.find({node, name});
    if (found == m_entries.end())
        return kCapsUnknown;
    const auto& [caps, set] = found->second;
    return caps == kCapsPending && Clock::now() - set > kQueryTimeout ? kCapsExpired : caps;
}

Caps CapsCache::Resolve(ClientInfo& client)
{
    if (!client.capsNode.IsEmpty() && !client.capsVersion.IsEmpty())
        return ResolveByNode(client);
    if (client.name.IsEmpty() != client.version.IsEmpty())
        return 0;
    return client.name.IsEmpty() ? ResolveByQueries(client) : ResolveByName(client);
}

Caps CapsCache::ResolveByNode(const ClientInfo& client) const
{
    if (client.featuresQuery.sent && Lookup(client.capsNode, client.capsVersion) == kCapsExpired)
        return client.observed;

    std::vector names{client.capsVersion};
    for (std::u16string_view rest = client.capsExtensions; !rest.empty();) {
        names.emplace_back(rest.substr(0, rest.find(u' ')));
        rest.remove_prefix(std::min(names.back().View().size() + 1, rest.size()));
    }

    Caps mask = client.observed;
    for (const CRyvString& name : names) {
        const Caps caps = Lookup(client.capsNode, name);
        if (caps == kCapsPending)
            return kCapsPending;
        if (!(caps & kCapsUnknown))
            mask |= caps;
    }
    return mask;
}

Caps CapsCache::ResolveByName(const ClientInfo& client)
{
    for (const auto& [name, caps] : kKnownClients) {
        if (client.name == name && Lookup(client.name, client.version) == kCapsUnknown)
            Set(client.name, client.version, caps | MaskOf(Guessed));
    }
    const Caps caps = Lookup(client.name, client.version);
    return caps & kCapsUnknown ? caps : caps | client.observed;
}

} // namespace jabber

#pragma once

#include "common/string.h"

#include <chrono>
#include <map>
#include <optional>

namespace jabber {

// The bit numbers of a feature mask.
enum class Feature {
    DiscoInfo,
    DiscoItems,
    EntityCaps,
    StreamInitiation,
    FileTransfer,
    Bytestreams,
    InBandBytestreams,
    OutOfBand,
    Commands,
    Register,
    Conferences,
    ChatStates,
    LastActivity,
    Version,
    Time,
    Ping,
    DataForms,
    MessageEvents,
    VCard,
    Avatar,
    Xhtml,
    Agents,
    Browse,
    FeatureNegotiation,
    MessageProcessing,
    Mood,
    MoodNotify,
    PubSub,
    SecureMessaging,
    Privacy,
    Receipts,
    Tune,
    TuneNotify,
    PrivateStorage,
    Attention,
    // Not a feature: the mask was guessed from the client's name.
    Guessed = 60,
};

// A feature mask, or, with the top bit set, the reason why there is none.
using Caps = uint64_t;

inline constexpr Caps kCapsUnknown = Caps{1} << 63;
inline constexpr Caps kCapsPending = kCapsUnknown | 1;
inline constexpr Caps kCapsExpired = kCapsUnknown | 2;

constexpr Caps MaskOf(std::same_as<Feature> auto... features)
{
    return ((Caps{1} << static_cast<int>(features)) | ...);
}

constexpr bool Supports(Caps caps, Feature feature)
{
    return !(caps & kCapsUnknown) && (caps & MaskOf(feature));
}

// What our presence says that we are.
inline constexpr std::u16string_view kOwnCapsNode = u"http://" RYV_XMPP_DOMAIN "/caps";
inline constexpr std::u16string_view kOwnCapsVersion = u"0.1.1.1";

// What is known of the client behind one resource.
struct ClientInfo {
    using Clock = std::chrono::steady_clock;

    // A question to the client. One that is done was answered or given up.
    struct Query {
        std::optional<Clock::time_point> sent;
        bool done = false;
    };

    CRyvString name;
    CRyvString version;
    CRyvString capsNode;
    CRyvString capsVersion;
    // Separated by spaces.
    CRyvString capsExtensions;
    Query versionQuery;
    Query featuresQuery;
    Caps reported = 0;
    // What its messages have shown it to support.
    Caps observed = 0;
};

// The features of clients, by capability node and version or extension.
class CapsCache {
public:
    using Clock = ClientInfo::Clock;

    static constexpr std::chrono::seconds kQueryTimeout{10};

    void AddOwnEntries();
    void Set(const CRyvString& node, const CRyvString& name, Caps caps, Clock::time_point now = Clock::now());
    Caps Lookup(const CRyvString& node, const CRyvString& name) const;
    Caps Resolve(ClientInfo& client);

private:
    struct Entry {
        Caps caps = 0;
        Clock::time_point set;
    };

    Caps ResolveByNode(const ClientInfo& client) const;
    Caps ResolveByName(const ClientInfo& client);

    std::map<std::pair<CRyvString, CRyvString>, Entry> m_entries;
};

} // namespace jabber

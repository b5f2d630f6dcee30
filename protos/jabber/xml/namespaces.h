#pragma once

#include <string_view>

namespace jabber::xmlns {

inline constexpr std::string_view kAddress = "http://jabber.org/protocol/address";
inline constexpr std::string_view kBind = "urn:ietf:params:xml:ns:xmpp-bind";
inline constexpr std::string_view kCaps = "http://jabber.org/protocol/caps";
inline constexpr std::string_view kChatStates = "http://jabber.org/protocol/chatstates";
inline constexpr std::string_view kClient = "jabber:client";
inline constexpr std::string_view kCompress = "http://jabber.org/protocol/compress";
inline constexpr std::string_view kConference = "jabber:x:conference";
inline constexpr std::string_view kDelay = "urn:xmpp:delay";
inline constexpr std::string_view kEncrypted = "jabber:x:encrypted";
inline constexpr std::string_view kEvent = "jabber:x:event";
inline constexpr std::string_view kInBandData = "http://jabber.org/protocol/ibb";
inline constexpr std::string_view kLegacyAuth = "jabber:iq:auth";
inline constexpr std::string_view kLegacyDelay = "jabber:x:delay";
inline constexpr std::string_view kOutOfBand = "jabber:x:oob";
inline constexpr std::string_view kPing = "urn:xmpp:ping";
inline constexpr std::string_view kPubSubEvent = "http://jabber.org/protocol/pubsub#event";
inline constexpr std::string_view kReceipts = "urn:xmpp:receipts";
inline constexpr std::string_view kRoster = "jabber:iq:roster";
inline constexpr std::string_view kSasl = "urn:ietf:params:xml:ns:xmpp-sasl";
inline constexpr std::string_view kSession = "urn:ietf:params:xml:ns:xmpp-session";
inline constexpr std::string_view kStanzaErrors = "urn:ietf:params:xml:ns:xmpp-stanzas";
inline constexpr std::string_view kStreams = "http://etherx.jabber.org/streams";
inline constexpr std::string_view kVCard = "vcard-temp";

// Our own extensions.
inline constexpr std::string_view kGotAccount = "ryv:x:gotaccount";
inline constexpr std::string_view kSpecialMessage = "ryv:x:specmsg";
inline constexpr std::string_view kStatus = "ryv:x:status";

} // namespace jabber::xmlns

#pragma once

// What a server sends, as whole frames, and the pieces that those are made of.

#include "protos/tuk/wire/capabilities.h"
#include "protos/tuk/wire/meta.h"
#include "protos/tuk/wire/roster_packets.h"

namespace server {

using namespace tuk;

Bytes Join(std::initializer_list<Bytes> pieces);
Bytes Chars(std::string_view text);
// Behind its 8-bit length.
Bytes Name(std::string_view name);

Bytes Frame(uint8_t channel, ByteSpan data);
Bytes SnacFrame(SnacId id, ByteSpan body = {}, uint32_t requestId = 0, uint16_t flags = 0);

Bytes Hello();
Bytes Redirect();
Bytes RateInfo();
Bytes OwnStatus(uint16_t wireWord);

RosterItem Group(const CRyvString& name, uint16_t groupId);
RosterItem Contact(const CRyvString& name, uint16_t groupId, uint16_t itemId, CTlvChain tlvs = {});
RosterItem OnList(ItemType list, const CRyvString& name, uint16_t itemId);
RosterItem Privacy(uint8_t mode);
Bytes List(std::vector<RosterItem> items, bool more = false);

CTlvChain UserInfo(uint16_t wireWord = 0, std::initializer_list<CapabilityGuid> capabilities = {},
                   uint16_t version = 0);
Bytes Arrival(std::string_view name, const CTlvChain& userInfo = UserInfo());
Bytes Departure(std::string_view name);

// With the cookie 01 02 03 04 05 06 07 08.
Bytes MessageBody(std::string_view sender, uint16_t channel, const CTlvChain& tlvs);
CTlv PlainText(uint16_t charset, ByteSpan text);
Bytes Message(std::string_view sender, std::string_view text);
// A message or a response that a client sent, as the server passes it on from `sender`.
Bytes Relayed(std::string_view sender, const Packet& sent);

// A text of the meta family as the server keeps it: the bytes and a zero, behind a little-endian length that counts it.
Bytes Counted(std::string_view text);
Bytes Meta(uint16_t type, ByteSpan data, uint16_t requestId = 41, bool more = false);
// The body begins with the result byte.
Bytes DetailsReply(uint16_t requestId, MetaSubtype subtype, ByteSpan body, bool more = true);
// `date` is year (LE), month, day, hour and minute, in UTC.
Bytes OfflineMessage(uint32_t sender, std::string_view text, const Bytes& date = Bytes(6));

} // namespace server

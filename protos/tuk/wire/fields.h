#pragma once

// The kinds of field that several packets share.

#include "common/bytes.h"
#include "sdk/tlv.h"

#include <optional>

namespace tuk {

// The form in which screen names are compared: lower case, without blanks.
CRyvString NormalName(const CRyvString& screenName);
bool IsNonNumericScreenName(const CRyvString& screenName);
// 0 for a name that is not a number.
uint32_t ScreenNameNumber(const CRyvString& screenName);

// A received text ends at its first zero.
CRyvString DecodeText(ByteSpan bytes, CodePage codePage);
CRyvString DecodeUcs2(ByteSpan bytes);

// UTF-8 behind an 8-bit length.
CRyvString ReadName(ByteReader& in);
void WriteName(ByteWriter& out, const CRyvString& name, CodePage codePage);

// UTF-8 behind a 16-bit length.
CRyvString ReadLongText(ByteReader& in);
void WriteLongText(ByteWriter& out, const CRyvString& text);

// A text that a server keeps as the client that gave it sent it: a stored message, or a user's details. Servers of
// today hand it back in UTF-8, as clients of today send it, older ones in code page 1251, and neither says which. Text
// in 1251 with a letter beyond ASCII is almost never valid UTF-8, so UTF-8 is taken where it can be nothing else.
CRyvString DecodeStoredText(ByteSpan bytes);

// Every text of the meta family is counted: a little-endian 16-bit length, then the bytes and a zero that it counts.
// These are the bytes before the zero.
Bytes ReadMetaBytes(ByteReader& in);
// What we read is decoded as DecodeStoredText.
CRyvString ReadMetaText(ByteReader& in);
// The bytes as a text of the meta family.
Bytes CountedMetaText(ByteSpan bytes);

// What we write, DecodeStoredText reads back as we wrote it. So it is in code page 1251, which every server takes,
// where 1251 holds the text and its bytes there cannot be taken for UTF-8. Any other text goes in UTF-8, which servers
// of today keep: one that 1251 lacks, and the few short ones whose 1251 bytes are valid UTF-8 too ("Ні" is CD B3).
Bytes MetaText(const CRyvString& text);

// What a field of a user's details holds at most, in bytes as written.
inline constexpr size_t kLongestMetaText = 254;
// The longest beginning of the text that MetaText writes in that many bytes, its zero aside. It ends between
// characters.
CRyvString FitMetaText(const CRyvString& text, size_t longest = kLongestMetaText);
// A text of a user's details as it goes to the server: in the bytes that it came in, while they still read as it and
// fit, since servers compare bytes and other clients read them; else as MetaText writes what fits of it.
Bytes MetaText(const CRyvString& text, ByteSpan cameAs, size_t longest = kLongestMetaText);

// A zip goes as a 32-bit number, and that is all that the server keeps of it: "01234" comes back as "1234", and an
// empty zip as "0". None for a text that is no such number.
std::optional<uint32_t> ZipNumber(std::u16string_view text);

CTlvChain ParseTlvs(ByteSpan bytes);
// Reads at most `count` TLVs; one that is cut short ends them.
CTlvChain ReadTlvs(ByteReader& in, size_t count);
// The value of the first TLV of that type; empty without one.
ByteSpan TlvValue(const CTlvChain& tlvs, uint16_t type);

} // namespace tuk

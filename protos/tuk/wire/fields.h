#pragma once

// The kinds of field that several packets share.

#include "common/bytes.h"
#include "sdk/tlv.h"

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

// Code page 1251 and a zero, behind a little-endian 16-bit length that counts the zero.
CRyvString ReadCountedText(ByteReader& in);

// A stored message's text, which servers of today keep in UTF-8 and older ones in code page 1251. Text in 1251 with a
// letter beyond ASCII is almost never valid UTF-8, so UTF-8 is taken where it could be that and nothing else.
CRyvString DecodeStoredText(ByteSpan bytes);
// Counted as ReadCountedText.
CRyvString ReadStoredText(ByteReader& in);
Bytes CountedText(const CRyvString& text);

CTlvChain ParseTlvs(ByteSpan bytes);
// Reads at most `count` TLVs; one that is cut short ends them.
CTlvChain ReadTlvs(ByteReader& in, size_t count);
// The value of the first TLV of that type; empty without one.
ByteSpan TlvValue(const CTlvChain& tlvs, uint16_t type);

} // namespace tuk

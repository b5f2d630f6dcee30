#pragma once

#include "common/string.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace jabber {

inline constexpr std::string_view kXmlBlanks = " \t\r\n\v\f";

// UTF-8 in and out. Carriage returns are dropped, and the characters that XML forbids become spaces.
std::string XmlEscape(std::string_view text);

// Knows the five predefined entities and character references; any other reference stays as it is.
std::string XmlUnescape(std::string_view text);

// Reads each character reference ("&#233;", "&#xE9;") as the character that it names, written as an entity where it
// must be escaped and a carriage return as "&#13;"; all else stays as it is. Nothing when a reference names no
// character that XML allows.
std::optional<std::string> XmlReadCharacterReferences(std::string_view escaped);

// Our edits and the message log end a line with CR LF.
CRyvString WithDisplayLineEnds(std::u16string_view text);

// The decimal number at the start of the text, which is advanced past it. Leading blanks and a sign are allowed.
std::optional<int> TakeNumber(std::string_view& text);

// Three numbers with a separator between them, as in a date or a time of day. What follows them is ignored.
std::optional<std::array<int, 3>> ParseTriple(std::string_view text, char separator);

} // namespace jabber

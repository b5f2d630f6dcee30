#pragma once

#include "protos/jabber/xml/xml_element.h"
#include "protos/jabber/xml/xml_stream_parser.h"

namespace jabber {

// The stanzas that a stream yields when it is fed in pieces of that size, written out again. "$" marks the end of the
// stream, and "!" a failure.
inline std::string Reparse(std::string_view stream, size_t pieceSize)
{
    std::string out;
    XmlStreamParser parser([](const XmlNode&) {}, [&](const XmlNode& stanza) { out += XmlElement(stanza).Serialize(); },
                           [&] { out += '$'; });
    std::string buffer;
    for (size_t at = 0; at < stream.size(); at += pieceSize) {
        buffer += stream.substr(at, pieceSize);
        const auto consumed = parser.Feed(buffer);
        if (!consumed)
            return out + '!';
        buffer.erase(0, *consumed);
    }
    return out;
}

inline XmlNode ParseStanza(const std::string& text)
{
    XmlNode parsed;
    XmlStreamParser([](const XmlNode&) {}, [&](const XmlNode& stanza) { parsed = stanza; }).Feed("<s>" + text);
    return parsed;
}

} // namespace jabber

/*
 * Runs arbitrary bytes through the stream parser, first cut in two ways, then with the message,
 * presence, sign-in and vCard readers on what it yields.
 */
#include "protos/jabber/details/vcard.h"
#include "protos/jabber/roster/incoming_message.h"
#include "protos/jabber/session/sasl.h"
#include "protos/jabber/status.h"
#include "tests/protos/jabber/xml_support.h"

#include <cstdlib>

using namespace jabber;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view stream = AsChars({data, size});

    // How the input is cut must make no difference.
    if (Reparse(stream, 1) != Reparse(stream, size + 1))
        std::abort();

    const auto read = [](const XmlNode& stanza) {
        ReadMessage(stanza, true);
        StatusOfPresence(stanza);
        SaslDigestMd5({"user", "domain", "password"}).Respond(stanza.escapedText);
        const Details details = ReadVCard(stanza);
        details.birthDate.ToText();
        WriteVCard(details, stanza).Serialize();
    };
    // The same reader serves as both callbacks, so what the first one gets is read as a stanza
    // too.
    XmlStreamParser(read, read).Feed(stream);
    return 0;
}

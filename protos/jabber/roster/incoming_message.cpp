#include "protos/jabber/roster/incoming_message.h"

#include "protos/jabber/session/pending_iq_table.h"
#include "protos/jabber/xml/namespaces.h"
#include "protos/jabber/xml/xml_text.h"

#include <algorithm>

namespace jabber {

namespace {

constexpr std::string_view kDigits = "0123456789";

bool IsForChat(const XmlNode& stanza)
{
    return !stanza.Child("error") && stanza.Attribute("type") != "error" && !stanza.Child("data", xmlns::kInBandData) &&
           !stanza.Child("event", xmlns::kPubSubEvent);
}

CRyvString SubjectAndBody(const XmlNode& stanza)
{
    const CRyvString subject = stanza.ChildText("subject");
    const CRyvString body = stanza.ChildText("body");
    if (subject.IsEmpty() || body.IsEmpty())
        return subject + body;
    return CRyvString(u"Subject: ") + subject + u"\r\n" + body;
}

void FollowRedirection(const XmlNode& stanza, IncomingMessage& message)
{
    const XmlNode* addresses = stanza.Child("addresses", xmlns::kAddress);
    const XmlNode* origin = addresses ? addresses->Child("address", "type", "ofrom") : nullptr;
    if (!origin || origin->AttributeText("jid").IsEmpty() || message.text.IsEmpty())
        return;
    message.text = CRyvString(u"Message redirected from: ") + message.sender + u"\r\n" + message.text;
    message.sender = origin->AttributeText("jid");
}

// With a body the element asks for events; without one it is the event.
void ReadEvent(const XmlNode& x, IncomingMessage& message)
{
    if (message.hasBody)
        message.wantsDeliveryEvent |= x.Child("delivered") != nullptr;
    else if (const XmlNode* id = x.Child("id"); id && (x.Child("delivered") || x.Child("offline")))
        message.acknowledged = StanzaNumber(id->escapedText);
}

// False when the message is not to be shown.
bool ReadExtension(const XmlNode& x, IncomingMessage& message)
{
    if (x.IsIn(xmlns::kSpecialMessage)) {
        message.text = x.Text();
        return x.HasText();
    }
    if (x.IsIn(xmlns::kEncrypted)) {
        message.text =
            CRyvString(u"-----BEGIN PGP MESSAGE-----\r\n\r\n") + x.Text() + u"\r\n-----END PGP MESSAGE-----\r\n";
        return x.HasText();
    }
    if (x.IsIn(xmlns::kLegacyDelay) && !message.time)
        message.time = ParseDelayStamp(x.Attribute("stamp").value_or(""));
    if (x.IsIn(xmlns::kEvent))
        ReadEvent(x, message);
    if (const CRyvString url = x.ChildText("url"); x.IsIn(xmlns::kOutOfBand) && !url.IsEmpty())
        message.text = message.text.IsEmpty() ? url : url + u"\r\n" + message.text;
    return !x.IsIn(xmlns::kConference);
}

} // namespace

std::optional<IncomingMessage> ReadMessage(const XmlNode& stanza, bool mayRedirect)
{
    if (!IsForChat(stanza))
        return std::nullopt;

    IncomingMessage message{.sender = stanza.AttributeText("from"),
                            .text = SubjectAndBody(stanza),
                            .hasBody = stanza.Child("body") != nullptr,
                            .hasChatState = stanza.Child("active", xmlns::kChatStates) != nullptr,
                            .wantsReceipt = stanza.Child("request", xmlns::kReceipts) != nullptr};
    if (mayRedirect)
        FollowRedirection(stanza, message);
    if (const XmlNode* delay = stanza.Child("delay", xmlns::kDelay))
        message.time = ParseDelayStamp(delay->Attribute("stamp").value_or(""));

    bool shown = true;
    for (const XmlNode& x : stanza.children) {
        if (x.name == "x")
            shown &= ReadExtension(x, message);
    }
    message.text = shown ? WithDisplayLineEnds(message.text) : CRyvString();
    return message;
}

StanzaError ReadError(const XmlNode& stanza)
{
    const XmlNode* error = stanza.Child("error");
    return error ? ReadStreamError(*error) : StanzaError{};
}

StanzaError ReadStreamError(const XmlNode& error)
{
    // The condition comes first; a text and a condition of the application's may follow.
    const auto condition =
        std::ranges::find_if(error.children, [](const XmlNode& child) { return child.name != "text"; });
    return {.condition = condition != error.children.end() ? condition->name : std::string(),
            .text = error.ChildText("text")};
}

std::optional<CRyvTime> ParseDelayStamp(std::string_view stamp)
{
    std::string compact(stamp);
    std::erase(compact, '-');
    const size_t dateLength = std::min({compact.find_first_not_of(kDigits), compact.size(), size_t{8}});
    const size_t timeStart = compact.find_first_of(kDigits, dateLength);
    if ((dateLength != 6 && dateLength != 8) || timeStart == compact.npos)
        return std::nullopt;
    const auto time = ParseTriple(std::string_view(compact).substr(timeStart), ':');
    if (!time)
        return std::nullopt;

    const int date = std::stoi(compact.substr(0, dateLength));
    int year = date / 10000;
    if (dateLength == 6)
        year += year > 69 ? 1900 : 2000;
    const auto [hour, minute, second] = *time;
    return CRyvTime::FromUtc(year, date / 100 % 100, date % 100, hour, minute, second);
}

} // namespace jabber

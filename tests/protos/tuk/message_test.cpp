#include "protos/tuk/wire/fields.h"
#include "protos/tuk/wire/messages.h"
#include "sdk/held_requests.h"
#include "tests/protos/tuk/tuk_test.h"

#include <set>

namespace {

using server::Message;
using server::Relayed;

const CTlvChain kModernClient =
    server::UserInfo(0, {Capability("caTukRelay"), Capability("caUTF8support"), Capability("capXS7pic")}, 11);

std::vector<std::string> Received(AccountRig& rig)
{
    std::vector<std::string> lines;
    for (const MessageRecord& message : rig.Messages()) {
        const auto sender = g_ContactListData->GetItemString(message.contact, item_keys::kAccountName);
        lines.push_back(sender.value_or(u"").ToUtf8() + ": " + message.text.ToUtf8());
    }
    return lines;
}

void Send(AccountRig& rig, ContactId contact, const CRyvString& text)
{
    g_ProtocolsManager->SendMessage(rig.account, {.contact = contact, .id = 42, .text = text}, true);
    rig.host.Settle();
}

TEST(TukMessages, RoundTripEndsInAnAcknowledgement)
{
    AccountRig rig;
    rig.LogIn({Group(u"A", 1), Contact(u"7", 1, 1)});
    rig.Receive(server::Arrival("7", kModernClient));

    Send(rig, rig.Contact(u"7"), u"Привет 😀");
    rig.Receive(Relayed("7", rig.TakeSent().at(0).packet));
    EXPECT_THAT(Received(rig), ElementsAre("7: Привет 😀"));
    EXPECT_EQ(rig.Messages().at(0).kind, MessageKind::Ordinary);

    Packet ack = rig.TakeSent().at(0).packet;
    rig.Receive(Relayed("7", ack));
    std::fill_n(ack.data.begin() + 14, 4, 0); // the cookie's second word
    rig.Receive(Relayed("7", ack));
    const auto acks = rig.host.Events().All(events::kMessageAckReceived);
    ASSERT_EQ(acks.size(), 1u);
    EXPECT_EQ(acks[0].Int1(), rig.Contact(u"7"));
    EXPECT_EQ(acks[0].Int2(), 42u);
}

TEST(TukMessages, OneTooLongForAPacketGoesInPiecesInOrder)
{
    AccountRig rig;
    rig.LogIn({Group(u"A", 1), Contact(u"7", 1, 1)});
    rig.Receive(server::Arrival("7", kModernClient));
    CRyvString text;
    for (int i = 0; text.GetLength() < 5600; ++i)
        text += CRyvString(u"Слово ") + CRyvString::FromNumber(i) + u" 😀 ";
    Send(rig, rig.Contact(u"7"), text);

    const std::vector<Sent> pieces = rig.TakeSent();
    EXPECT_EQ(pieces.size(), 3u);
    for (const Sent& piece : pieces) {
        EXPECT_TRUE(piece.packet.Fits());
        rig.Receive(Relayed("7", piece.packet));
    }
    CRyvString received;
    for (const MessageRecord& message : rig.Messages())
        received += message.text;
    EXPECT_EQ(received, text);
    EXPECT_THAT(rig.Warnings(), IsEmpty());
    EXPECT_THAT(rig.Undelivered(), IsEmpty());
}

Bytes Refusal(uint32_t requestId, MessagingError error)
{
    ByteWriter body;
    body.U16(error.code);
    if (error.subError != 0)
        body.Bytes(CTlvChain{CTlv::U16(0x0008, error.subError)}.Serialize());
    return server::SnacFrame(SnacId::MessagingError, body.Data(), requestId);
}

// How a message went: its channel and encoding, and whether the server may keep it for a contact who is offline.
std::string Route(const Sent& sent)
{
    ByteReader in(sent.body);
    in.Skip(8); // cookie
    const uint16_t channel = in.U16();
    in.Skip(in.U8());
    const CTlvChain tlvs = ParseTlvs(in.Rest());
    std::string route = "channel " + std::to_string(channel);
    if (channel == 1) {
        const CTlvChain fragments = ParseTlvs(TlvValue(tlvs, 2));
        route += ByteReader(TlvValue(fragments, 0x0101)).U16() == 2 ? " UCS-2" : " 1251";
    } else {
        const bool utf8 = !std::ranges::search(sent.body, AsBytes("{0946134E-4C7F-11D1-8222-444553540000}")).empty();
        route += utf8 ? " UTF-8" : " 1251";
    }
    return route + (tlvs.Find(6) ? ", kept" : "");
}

CRyvString TextOf(const Sent& sent)
{
    const Bytes relayed = Relayed("7", sent.packet);
    return IncomingMessagePacket::Unpack(ByteReader(ByteSpan(relayed).subspan(16))).value().text;
}

// The server refuses the message, and each form that it goes in again, with these codes in turn.
TEST(TukMessages, OneRefusedGoesOnceMoreWhereTheServerKeepsItOrIsReportedAsNotDelivered)
{
    const CTlvChain oldClient = server::UserInfo(0, {Capability("caTukRelay")}, 8);
    constexpr MessagingError kNotOn{4}, kStoreFull{4, 0x000F};
    const struct {
        const char* what;
        const CTlvChain& client;
        std::vector<MessagingError> refusals;
        std::vector<std::string> routes;
        std::vector<std::string> undelivered;
        bool departs = true;
    } cases[] = {
        {"not on", kModernClient, {kNotOn}, {"channel 2 UTF-8", "channel 1 UCS-2, kept"}, {}},
        {"not on, to an old client", oldClient, {kNotOn}, {"channel 2 1251", "channel 1 1251, kept"}, {}},
        {"not on, twice",
         kModernClient,
         {kNotOn, kNotOn},
         {"channel 2 UTF-8", "channel 1 UCS-2, kept"},
         {"42: Recipient is not logged on"}},
        {"not on, twice, while he still shows as online",
         kModernClient,
         {kNotOn, kNotOn},
         {"channel 2 UTF-8", "channel 1 UCS-2, kept"},
         {"42: Recipient is not logged on"},
         false},
        {"not on, then too fast",
         kModernClient,
         {kNotOn, {2}},
         {"channel 2 UTF-8", "channel 1 UCS-2, kept"},
         {"42: Sent too fast for the server"}},
        {"not on, then his store is full",
         kModernClient,
         {kNotOn, kStoreFull},
         {"channel 2 UTF-8", "channel 1 UCS-2, kept"},
         {"42: The contact's store of offline messages is full"}},
        {"his store is full at once",
         kModernClient,
         {kStoreFull},
         {"channel 2 UTF-8"},
         {"42: The contact's store of offline messages is full"}},
        {"refused by the client",
         kModernClient,
         {{0x0A}},
         {"channel 2 UTF-8"},
         {"42: Refused by the contact's client"}},
        {"kept from him by our own lists",
         kModernClient,
         {{0x10}},
         {"channel 2 UTF-8"},
         {"42: Your own privacy lists keep it from the contact"}},
        {"a code without a text", kModernClient, {{0x15}}, {"channel 2 UTF-8"}, {"42: Server error (21)"}},
    };
    for (const auto& [what, client, refusals, routes, undelivered, departs] : cases) {
        SCOPED_TRACE(what);
        AccountRig rig;
        rig.LogIn({Group(u"A", 1), Contact(u"7", 1, 1)});
        rig.Receive(server::Arrival("7", client));
        Send(rig, rig.Contact(u"7"), u"Привет");

        std::vector<Sent> sent = rig.TakeSent();
        std::vector<std::string> went;
        for (const MessagingError& refusal : refusals) {
            ASSERT_EQ(sent.size(), 1u);
            went.push_back(Route(sent[0]));
            // What went again reads as what was sent.
            EXPECT_EQ(TextOf(sent[0]), u"Привет");
            const Bytes departure = departs ? server::Departure("7") : Bytes();
            rig.Receive(Join({departure, Refusal(sent[0].requestId, refusal)}));
            sent = rig.TakeSent();
        }
        if (!sent.empty()) {
            went.push_back(Route(sent[0]));
            EXPECT_EQ(TextOf(sent[0]), u"Привет");
        }
        EXPECT_THAT(went, testing::ElementsAreArray(routes));
        EXPECT_THAT(rig.Undelivered(), testing::ElementsAreArray(undelivered));
    }
}

// The bot writes to strangers without an id. Each of its messages is a message of its own, and none is told, as no
// message without an id is, to whomever it went.
TEST(TukMessages, TheBotsMessagesGoEachOnItsOwnAndAreNeverTold)
{
    AccountRig rig;
    rig.LogIn({Group(u"A", 1), Contact(u"7", 1, 1)});
    rig.Receive(server::Arrival("7", kModernClient));
    g_ProtocolsManager->SendMessage(rig.account, {.contact = rig.Contact(u"7"), .text = u"no id"}, true);
    rig.host.Settle();
    rig.Receive(Refusal(rig.TakeSent().at(0).requestId, {0x0A}));
    rig.host.acceptsStrangers = false;
    rig.Receive(Join({Message("5", "hi"), Message("6", "hi")}));
    rig.Receive(Join({server::Arrival("5", kModernClient), server::Arrival("6", kModernClient)}));
    for (const Event& event : rig.host.Events().All(events::kMessageFromNilReceived))
        g_ProtocolsManager->SendMessage(rig.account, {.contact = event.Int1(), .text = u"Are you human?"}, true);
    rig.host.Settle();
    const std::vector<Sent> questions = rig.TakeSent();
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(Route(questions[0]), "channel 2 UTF-8");

    rig.Receive(Refusal(questions[1].requestId, {0x0A}));
    rig.Receive(Join({server::Departure("5"), Refusal(questions[0].requestId, {4})}));
    const std::vector<Sent> again = rig.TakeSent();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(Route(again[0]), "channel 1 UCS-2, kept");
    EXPECT_EQ(TextOf(again[0]), u"Are you human?");
    rig.Receive(Refusal(again[0].requestId, {4}));
    EXPECT_THAT(rig.host.Events().All(events::kMessageNotDelivered), IsEmpty());
}

TEST(TukMessages, AnErrorThatNamesNoMessageChangesNothing)
{
    AccountRig rig;
    rig.LogIn({Group(u"A", 1), Contact(u"7", 1, 1)});
    rig.Receive(server::Arrival("7", kModernClient));
    Send(rig, rig.Contact(u"7"), u"hi");
    const uint32_t requestId = rig.TakeSent().at(0).requestId;

    // Another request, one of an XTraz request, which carries its subtype, and the message once the server has taken
    // it.
    rig.Receive(Join({Refusal(requestId + 1, {4}), Refusal(6, {4}), Refusal(0, {0x0A})}));
    rig.Receive(server::SnacFrame(SnacId::ServerAck, {}, requestId));
    rig.Receive(Refusal(requestId, {0x0A}));
    EXPECT_THAT(rig.TakeSent(), IsEmpty());
    EXPECT_THAT(rig.Undelivered(), IsEmpty());
}

TEST(TukMessages, OneThatCannotGoIsReportedAsNotDelivered)
{
    AccountRig rig;
    rig.LogIn({Group(u"A", 1), Contact(u"7", 1, 1)});
    const ContactId contact = rig.Contact(u"7");
    rig.SetStatus(Status::Offline);
    g_ProtocolsManager->SendMessage(rig.account, {.contact = contact, .id = 43, .text = u"late"}, true);
    rig.host.Settle();
    EXPECT_THAT(rig.TakeSent(), IsEmpty());
    EXPECT_THAT(rig.Undelivered(), ElementsAre("43: The connection ended before it was sent"));
}

TEST(TukMessages, OnlyThoseWhoSeeUsAreAcknowledged)
{
    // 7 is on the visible list, 8 on the invisible list, 9 on neither, and 6 is a stranger.
    const std::string expected[] = {"", "6789", "", "7", "79", "789"};
    AccountRig rig({CNamedField::Int8(u"Auto-switch privacy status", 0)});
    for (uint8_t mode = 1; mode <= 5; ++mode) {
        rig.SetStatus(Status::Offline);
        rig.LogIn({Group(u"A", 1), Contact(u"7", 1, 1), Contact(u"8", 1, 2), Contact(u"9", 1, 3),
                   OnList(ItemType::Visible, u"7", 4), OnList(ItemType::Invisible, u"8", 5), server::Privacy(mode)});
        std::string acknowledged;
        for (const char* sender : {"6", "7", "8", "9"}) {
            rig.Receive(Message(sender, "hi"));
            acknowledged += rig.TakeSent().empty() ? "" : sender;
        }
        EXPECT_EQ(acknowledged, expected[mode]) << int{mode};
        EXPECT_EQ(rig.Messages().size(), 4u);
    }
}

TEST(TukMessages, IgnoredSendersGetNothingThroughAndNoAnswer)
{
    AccountRig rig({CNamedField::Int8(u"X status", 7)});
    rig.LogIn({Group(u"A", 1), Contact(u"7", 1, 1), OnList(ItemType::Ignore, u"7", 2),
               OnList(ItemType::Ignore, u"Spam Bot", 3)});
    rig.Receive(Join({Message("7", "hi"), Message("SPAMbot", "hi"), server::OfflineMessage(7, "hi"),
                      Relayed("7", XtrazRequest({1, 1}, u"100", u"7", 7)),
                      server::SnacFrame(SnacId::AuthRequestIn, FromHex("01 37 0000"))}));
    EXPECT_THAT(Received(rig), IsEmpty());
    EXPECT_THAT(rig.TakeSent(), IsEmpty());
    EXPECT_EQ(rig.List(), "A[7]");
}

// A stored message comes from a stranger as much as a live one does.
TEST(TukMessages, StrangerIsListedOnceHeIsLetThrough)
{
    using Arrival = Bytes (*)(std::string_view text);
    const Arrival arrivals[] = {[](std::string_view text) { return Message("7", text); },
                                [](std::string_view text) { return server::OfflineMessage(7, text); }};
    for (const Arrival arrival : arrivals) {
        SCOPED_TRACE(arrival == arrivals[0] ? "live" : "stored");
        AccountRig rig;
        rig.LogIn();
        rig.host.acceptsOnlyListedSenders = true;
        rig.Receive(arrival("unheard"));
        EXPECT_THAT(rig.host.Events().All(events::kMessageFromNilReceived), IsEmpty());
        EXPECT_EQ(rig.List(), "");

        rig.host.acceptsOnlyListedSenders = false;
        rig.host.acceptsStrangers = false;
        rig.Receive(arrival("refused"));
        EXPECT_EQ(rig.List(), "");
        Send(rig, rig.host.Events().All(events::kMessageFromNilReceived).at(0).Int1(), u"Are you human?");
        EXPECT_THAT(IdsOf(rig.TakeSent()), ElementsAre(SnacId::OutgoingMessage));
        EXPECT_THAT(Received(rig), IsEmpty());

        rig.host.acceptsStrangers = true;
        rig.Receive(Join({arrival("one"), arrival("two")}));
        EXPECT_THAT(Received(rig), ElementsAre("7: one", "7: two"));
        EXPECT_EQ(rig.List(), "7");
        EXPECT_EQ(rig.Icons(u"7"), "status_not_in_list");
    }
}

TEST(TukMessages, ARequestThatTheBotHeldBackShowsOnceTheStrangerHasAnswered)
{
    std::vector<CRyvString> offered;
    bool answered = false;
    AccountRig rig;
    rig.LogIn();
    // The bot as the program has it: "4" is the answer, which it confirms, and a refused request passes only after it.
    rig.host.Events().On(events::kMessageFromNilReceived, [&](const Event& event) {
        const auto message = event.Value2<MessageRecord>();
        offered.push_back(CRyvString(message.heldBack ? u"held " : u"") + message.text);
        if (message.text == u"4" && !message.heldBack) {
            answered = true;
            g_ProtocolsManager->SendMessage(rig.account, {.contact = event.Int1(), .text = u"right"}, true);
        }
        return message.heldBack && answered ? 1 : 0;
    });
    const auto request = [](std::string_view reason) {
        return server::SnacFrame(SnacId::AuthRequestIn, FromHex("01 37 0002 " + std::string(reason) + " 0000"));
    };

    rig.Receive(Join({request("D0AF"), Message("7", "5")}));
    rig.Receive(request("D0AE"));
    EXPECT_THAT(Received(rig), IsEmpty());
    rig.Receive(Message("7", "4"));
    EXPECT_THAT(offered, ElementsAre(u"Authorization request: Я", u"5", u"held Authorization request: Я", u"4",
                                     u"held Authorization request: Ю"));
    EXPECT_THAT(IdsOf(rig.TakeSent()), ElementsAre(SnacId::OutgoingMessage));
    EXPECT_THAT(Received(rig), ElementsAre("7: Authorization request: Ю"));
    EXPECT_EQ(rig.List(), "7");
}

TEST(TukMessages, OnlyTheNewestHeldRequestsAreKept)
{
    AccountRig rig;
    rig.LogIn();
    // The bot: a stranger who wrote "4" has answered right, and his request passes after that.
    std::set<ContactId> answered;
    rig.host.Events().On(events::kMessageFromNilReceived, [&](const Event& event) {
        const auto message = event.Value2<MessageRecord>();
        if (message.text == u"4" && !message.heldBack)
            answered.insert(event.Int1());
        return message.heldBack && answered.contains(event.Int1()) ? 1 : 0;
    });
    const auto name = [](size_t stranger) { return std::to_string(1000 + stranger); };

    constexpr size_t kStrangers = HeldRequests::kMaxHeldRequests + 5;
    Bytes requests;
    for (size_t stranger = 1; stranger <= kStrangers; ++stranger) {
        const Bytes body = Join({server::Name(name(stranger)), FromHex("0002 D0AF 0000")});
        requests = Join({requests, server::SnacFrame(SnacId::AuthRequestIn, body)});
    }
    rig.Receive(requests);
    EXPECT_THAT(Received(rig), IsEmpty());

    // The first five went to make room; the sixth is the oldest that is left.
    for (const size_t stranger : {size_t{1}, size_t{5}, size_t{6}, kStrangers})
        rig.Receive(Message(name(stranger), "4"));
    EXPECT_THAT(Received(rig), ElementsAre("1006: Authorization request: Я", "1105: Authorization request: Я"));
}

TEST(TukMessages, EntryThatNothingShowsIsTreatedAsAStranger)
{
    const std::vector items{Group(u"A", 1), Contact(u"7", 1, 1), Contact(u"8", 0, 2), Contact(u"9", 5, 3)};
    AccountRig rig;
    rig.LogIn(items);
    g_ContactListData->DeleteContact(rig.Contact(u"7"));
    rig.host.Settle();
    rig.Receive(Join({Message("7", "a"), Message("8", "b"), server::OfflineMessage(9, "c")}));
    EXPECT_THAT(Received(rig), ElementsAre("7: a", "8: b", "9: c"));

    rig.SetStatus(Status::Offline);
    rig.LogIn(items);
    rig.Receive(Join({Message("8", "b"), server::OfflineMessage(9, "c")}));
    EXPECT_EQ(rig.List(), "A[7] 8 9");
}

TEST(TukMessages, StoredOnesAreMarkedDatedAndThenDeleted)
{
    AccountRig rig;
    rig.LogIn({Group(u"A", 1), Contact(u"4000000000", 1, 1)});
    const CRyvTime before;
    rig.Receive(
        Join({server::OfflineMessage(4000000000, "\xCF\xF0", FromHex("E907 03 04 05 01")),
              server::OfflineMessage(4000000000, "undated"), server::OfflineMessage(8, ""), server::Meta(0x42, {})}));
    const auto sent = rig.TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].requestId, 0x20002u);
    EXPECT_THAT(ByteSpan(sent[0].body).first(12), testing::ElementsAreArray(FromHex("0001 000A 0800 64000000 3E00")));

    const CTlvChain stored{server::PlainText(0, AsBytes("hi")), CTlv(6), CTlv::U32(0x16, 86400)};
    rig.Receive(server::SnacFrame(SnacId::IncomingMessage, server::MessageBody("4000000000", 1, stored)));
    const std::string time = CRyvTime(86400).ToString(u"%c").ToUtf8();
    EXPECT_THAT(Received(rig), ElementsAre("4000000000: Пр", "4000000000: undated",
                                           "4000000000: Offline message (" + time + ")\r\nhi"));
    EXPECT_THAT(rig.Messages(), testing::Each(testing::Field(&MessageRecord::kind, MessageKind::Offline)));
    EXPECT_EQ(rig.Messages().at(0).time, CRyvTime::FromUtc(2025, 3, 4, 5, 1));
    EXPECT_GE(rig.Messages().at(1).time, before);
    EXPECT_EQ(rig.Messages().at(2).time, CRyvTime(86400));
}

TEST(TukXtraz, TextsAreAskedForAnsweredAndShown)
{
    AccountRig rig({CNamedField::Int8(u"X status", 7), CNamedField::String(u"6X status nameX status desc", u"Обед"),
                    CNamedField::String(u"6", u"!")});
    rig.Restart();
    rig.LogIn({Group(u"A", 1), Contact(u"7", 1, 1)});
    rig.Receive(server::Arrival("7", kModernClient));

    CPopupMenu menu;
    g_ProtocolsManager->InitMessageWindowMenu(rig.account, rig.Contact(u"7"), menu);
    Choose(rig, menu, u"Request x-status", rig.Contact(u"7"));
    const Packet request = rig.TakeSent().at(0).packet;
    rig.Receive(Relayed("7", request));
    rig.Receive(Relayed("7", rig.TakeSent().at(0).packet));

    ASSERT_THAT(Received(rig), ElementsAre("7: Обед"));
    const MessageRecord notice = rig.Messages()[0];
    EXPECT_EQ(notice.kind, MessageKind::Service);
    EXPECT_EQ(notice.extraText, u"!");
    EXPECT_EQ(rig.Describe({notice.icon}), "xstatus_eating");

    // Neither a stranger, nor anybody once the X-status is gone.
    rig.Receive(Relayed("8", request));
    EXPECT_THAT(rig.TakeSent(), IsEmpty());
    Choose(rig, StatusMenu(rig, 1), u"", rig.account);
    rig.Receive(Relayed("7", request));
    EXPECT_THAT(IdsOf(rig.TakeSent()), ElementsAre(SnacId::LocationInfo));
}

} // namespace

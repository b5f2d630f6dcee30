/*
 * Checks the wire layer byte by byte in both directions: how frames, headers, status words,
 * capabilities, login replies, rosters and messages are read, and what the packets that go out
 * look like. Most tests run a table of cases through one function and name the failing row.
 * Incoming messages are put together by the helpers at the top and read by IncomingMessagePacket.
 * Outgoing texts make the round trip: CutIntoPieces, MessagePacket, server::Relayed, and back
 * through IncomingMessagePacket. The meta texts are checked against the rule that tells UTF-8 from
 * code page 1251, both when written and when read.
 */
#include "platform/cp1251.h"
#include "protos/tuk/wire/fields.h"
#include "protos/tuk/wire/login.h"
#include "protos/tuk/wire/messages.h"
#include "protos/tuk/wire/meta.h"
#include "protos/tuk/wire/service.h"
#include "protos/tuk/wire/user_info.h"
#include "tests/protos/tuk/tuk_test.h"

#include <random>

namespace {

const std::string kRelay = "094613494C7F11D18222444553540000";
// Hex digits, two to a byte: 24 of them make 12 zero bytes, and the 32 below make 16.
const std::string kZeros12(24, '0');
const std::string kZeros16(32, '0');
const Bytes kUtf8Format = Chars("{0946134E-4C7F-11D1-8222-444553540000}");
// The leading 4F00 is 79 in little-endian and counts what follows it: 16 bytes of GUID, 2, 4 for
// the length 2A000000, the 42 characters of the name that it announces, and 15 more. The whole
// block is thus 81 bytes long.
const Bytes kScriptHeader = Join({FromHex("4F00 3B60B3EFD82A6C45A4E09C5A5E67E865 0800 2A000000"),
                                  Chars("Script Plug-in: Remote Notification Arrive"), FromHex("000001" + kZeros12)});

// Builds the content of a channel 2 message from the inside out: the data block goes into TLV
// 0x2711, and that goes behind ten zero bytes and the relay GUID into TLV 5. `trailer` is what
// stands behind the text, such as colours and a format, or a plug-in's block.
CTlv RelayTlv(uint8_t type, const Bytes& message, const Bytes& trailer)
{
    // Two little-endian lengths lead their parts: 1B00 counts the 27 bytes up to and including the
    // first 3412, and 0E00 the 14 from the second 3412 to the end of the zeros. Both 3412 are the
    // sequence 0x1234, which the tests look for in xtrazSequence.
    const Bytes data = Join({FromHex("1B00 0800" + kZeros16 + "0000 03000000 00 3412 0E00 3412" + kZeros12),
                             ByteWriter().U8(type).Zeros(5).U16LE(message.size()).Take(), message, trailer});
    return CTlv(5, Join({Bytes(10), FromHex(kRelay), CTlvChain{CTlv(0x2711, data)}.Serialize()}));
}

// Wraps the content into a message from "Bo B" and reads it back. An empty TLV 6 beside the
// content is all that makes a message a stored one. A body that can't be read ends the test
// through value().
IncomingMessagePacket Incoming(uint16_t channel, const CTlv& content, bool stored = false)
{
    const Bytes body = server::MessageBody("Bo B", channel, stored ? CTlvChain{content, CTlv(6)} : CTlvChain{content});
    return IncomingMessagePacket::Unpack(ByteReader(body)).value();
}

struct Route {
    const char* what;
    uint16_t channel;
    CTlv content;
};

// Where a message's text is in code page 1251 by what it says of itself, and a stored one may be in UTF-8 all the same.
std::vector<Route> LocalTextRoutes(std::string_view text)
{
    // The same bytes under charset 0 and charset 3 on channel 1, and on channel 4 behind a
    // little-endian length that counts the closing zero too.
    return {{"ASCII", 1, server::PlainText(0, AsBytes(text))},
            {"local", 1, server::PlainText(3, AsBytes(text))},
            {"legacy", 4, CTlv(5, Join({FromHex("07000000 01 00"), server::Counted(text)}))}};
}

// Three frames with 3, 0 and 1 bytes of data make 22 bytes, and six more follow that do not start
// with 2A. The piece sizes cut the stream inside headers, inside data, and not at all.
TEST(TukFraming, FramesComeOutWholeHoweverTheyArrive)
{
    const Bytes stream = FromHex("2A02 0001 0003 AABBCC  2A04 0002 0000  2A05 0003 0001 DD  00 0000000000");
    for (const size_t piece : {1, 4, 18, 100}) {
        ReceiveBuffer buffer;
        std::vector<Bytes> frames;
        for (ByteReader in(stream); !in.AtEnd();) {
            // The bad header ends with the stream, so its last byte comes with the last piece. Up
            // to then the buffer must not count as broken, which with pieces of one byte means
            // that a header is judged only when all six bytes are there.
            EXPECT_FALSE(buffer.IsBroken());
            buffer.Append(in.Bytes(std::min(piece, in.Remaining())));
            // One piece may complete several frames, so the buffer is emptied before the next
            // piece goes in.
            while (const auto frame = buffer.Next())
                frames.push_back(frame->data);
        }
        EXPECT_THAT(frames, ElementsAre(FromHex("AABBCC"), Bytes(), FromHex("DD"))) << piece;
        EXPECT_TRUE(buffer.IsBroken());
    }
}

// The flags 8001 say both that more follows and that an extra block stands before the body. Ten
// bytes of header, the length 0002 and the two bytes AAAA make 14, so the next byte read is 42.
TEST(TukFraming, ExtraBlockIsSkippedAndMustFit)
{
    const Bytes snac = FromHex("0013 0006 8001 00000007 0002 AAAA 42");
    ByteReader in(snac);
    EXPECT_TRUE(SnacHeader::Unpack(in).value().HasMore());
    EXPECT_EQ(in.U8(), 0x42);

    // 13 bytes end one short of the extra block, and the header as a whole is refused.
    ByteReader cut(ByteSpan(snac).first(13));
    EXPECT_FALSE(SnacHeader::Unpack(cut));
}

// 0x8000 is itself a valid number, so the sequence runs through 0x8001 values before it starts
// again at 0.
TEST(TukFraming, SequenceWrapsBehind0x8000)
{
    EXPECT_EQ(SequenceAfter(0x7FFF), 0x8000);
    EXPECT_EQ(SequenceAfter(0x8000), 0);
}

TEST(TukStatusWord, StrongestBitWinsAndEveryStatusComesBack)
{
    // The table is written as the bytes stand on the wire, while StatusIndexFromWord takes them
    // swapped: 0x2001 goes in as 0x0120. Without the swap the rows would test other words.
    const auto fromWire = [](uint16_t wire) { return StatusIndexFromWord(wire << 8 | wire >> 8); };
    const struct {
        uint16_t wire;
        Status expected;
    } cases[] = {{0x0011, Status::Occupied}, {0x0005, Status::NotAvailable}, {0x0013, Status::DoNotDisturb},
                 {0x2001, Status::Lunch},    {0x0101, Status::Away},         {0x0120, Status::FreeForChat},
                 {0x3000, Status::Evil},     {0x4000, Status::Depression},   {0x5000, Status::AtHome},
                 {0x6000, Status::AtWork},   {0x3100, Status::Invisible},    {0x7000, Status::Online}};
    // Several bits may be set at once. 0x0013 holds the bits of 0x0011 and is still DoNotDisturb,
    // 0x0101 is Away although the bit for invisible is set, and 0x3100 is Invisible although
    // 0x3000 alone is Evil. 0x7000 is no known status and reads as Online.
    for (const auto& [wire, expected] : cases)
        EXPECT_EQ(fromWire(wire), expected) << std::hex << wire;

    // Walks the enum upwards from Online, so the connected statuses must follow each other without
    // a gap. InvisibleForAll has no word of its own to come back from and reads as Invisible.
    for (Status status = Status::Online; IsConnected(status); status = Status{static_cast<int>(status) + 1}) {
        const Status expected = status == Status::InvisibleForAll ? Status::Invisible : status;
        EXPECT_EQ(StatusIndexFromWord(StatusWordFromIndex(status)), expected);
    }
}

// TLV 1 is the user class and TLV 6 the status. A status of two bytes instead of four counts as
// missing: in the second row 0x20 would give FreeForChat, but the class 0x10 decides and gives
// Online. In the third row the status is whole and beats the class, which alone would say Away.
TEST(TukUserInfo, UserClassStandsInForAMissingStatus)
{
    const auto statusOf = [](CTlvChain tlvs) { return StatusIndexFromWord(UserInfoBlock{u"a", tlvs}.GetStatusWord()); };
    EXPECT_EQ(statusOf({CTlv::U16(1, 0x30)}), Status::Away);
    EXPECT_EQ(statusOf({CTlv::U16(1, 0x10), CTlv::U16(6, 0x20)}), Status::Online);
    EXPECT_EQ(statusOf({CTlv::U16(1, 0x30), CTlv::U32(6, 0x20)}), Status::FreeForChat);
}

TEST(TukCapabilities, LongAndShortOnesNameTheClientAndItsXStatus)
{
    // TLV 0x0D holds three capabilities of 16 bytes and two bytes left over, TLV 0x19 one short
    // capability of two bytes and one left over. The remainders are dropped, which leaves four
    // records, the long ones first. The short 134E stands for the GUID that begins 0946134E.
    const CTlvChain info{CTlv(0x0D, FromHex("563FC8090B6F41527976 010203040506"
                                            "F8E8D7B282C4414290F810C6CE0A89A6 01D8D7EEAC3B492AA58DD3D877E66B92 0946")),
                         CTlv(0x19, FromHex("134E 00"))};
    std::vector<std::string_view> names;
    for (const CapabilityRecord& record : CapabilityTable::CollectContactCapabilities(info))
        names.push_back(record.codeName);
    EXPECT_THAT(names, ElementsAre("", "capXS7pic", "capXS1pic", "caUTF8support"));
    // Two X statuses are announced, 7 and 1, and the one that comes first counts.
    EXPECT_EQ(XStatusTable::IndexOf(info), 7);
    EXPECT_EQ(CapabilityTable::IdentifyClient(info), ClientKind::Desktop);
    EXPECT_EQ(CapabilityTable::IdentifyClient(server::UserInfo(0, {Capability("caRyvPDA")})), ClientKind::Pda);
    EXPECT_EQ(CapabilityTable::IdentifyClient(server::UserInfo(0, {Capability("caTyping")})), ClientKind::Other);
}

// A redirect is complete with an address and a cookie; the port doesn't matter, as the row with
// port 0 shows. The port is read up to the first character that is no digit, so "443x" gives 443,
// and without a colon it is 5190.
TEST(TukLoginReply, ErrorCountsOnlyWithoutACompleteRedirect)
{
    const struct {
        const char* address;
        bool cookie;
        uint32_t port;
        uint16_t error;
    } cases[] = {{"bos:443x", true, 443, 0}, {"bos:", true, 0, 0}, {"bos", true, 5190, 0}, {"bos:1", false, 1, 5}};
    for (const auto& [address, cookie, port, error] : cases) {
        // Every body carries the error 5 in TLV 8. In the last row the cookie goes under type 7,
        // where it isn't looked for, so the redirect is incomplete and the error counts.
        const Bytes body =
            CTlvChain{CTlv(1, "100"), CTlv(5, address), CTlv(cookie ? 6 : 7, "c"), CTlv::U16(8, 5)}.Serialize();
        const auto reply = LoginReplyPacket::Unpack(ByteReader(body));
        EXPECT_EQ(reply.bosHost, u"bos");
        EXPECT_EQ(reply.bosPort, port) << address;
        EXPECT_EQ(reply.error.code, error) << address;
    }
}

// The expected bytes begin at the SNAC header, behind the frame header. Lengths in them are part
// of the check, so a changed text or field has to be followed up in each length around it.
TEST(TukPackets, AreExactToTheByte)
{
    // On the wire this is 01 to 08 in order. The last two bytes also give the sequence of a
    // relayed request, 0x0708, which stands in `request` as 0807.
    const MessageCookie cookie{0x01020304, 0x05060708};
    const std::string start = "0004 0006 0000 00000006 0102030405060708";
    // Ends with the type 2711, and each case adds the length of the data. TLV 5 is 40 bytes longer
    // than that data, 38 for the proposal and 2 for the length: 003F gives 0067, and 01A0 gives
    // 01C8.
    const std::string proposal = "0000 0102030405060708" + kRelay + "000A 0002 0001 000F 0000 2711";
    const std::string request = "1B00 0A00" + kZeros16 + "0000 03000000 00 0807 0E00 0807" + kZeros12;
    // An answer takes over the cookie, the sender and the sequence of the message received, here
    // 0x1234, written as 3412.
    const std::string response = "0004 000B 0000 0000000B 0102030405060708 0002 01 37 0003 1B00 0900" + kZeros16 +
                                 "0000 01000000 00 3412 0E00 3412" + kZeros12;
    const IncomingMessagePacket received{.cookie = cookie, .sender = u"7", .xtrazSequence = 0x1234};
    // In the packets 100 appears as 64000000 and 0x0102 as 0201, both little-endian, while 9 is
    // the big-endian request id of the SNAC header.
    const MetaAddress meta{100, 0x0102, 9};
    // Ends with the TLV's type. Its big-endian length follows in each case, then a little-endian
    // one that is smaller by its own two bytes, as in 0010 0E00.
    const std::string metaStart = "0015 0002 0000 00000009 0001";
    // Fills in every field that the "by details" case expects, so that each is written. The case
    // "anybody" is the counterpart: language 255, country 0xFFFF, a highest age without a lowest
    // and keywords without an interest leave only the last field, 3002.
    const SearchRequest criteria{.email = u"e",
                                 .onlineOnly = true,
                                 .nick = u"Я",
                                 .firstName = u"f",
                                 .lastName = u"l",
                                 .language = 3,
                                 .gender = 2,
                                 .minAge = 60,
                                 .maxAge = 231,
                                 .maritalStatus = 10,
                                 .country = 7,
                                 .city = u"c",
                                 .occupation = 5,
                                 .interests = 100,
                                 .keywords = u"k"};

    // Some rows hold a rule of their own. In "UCS-2" the paragraph separator U+2029 goes out as
    // the line feed 000A. In the XTraz rows the outer length is four more than the inner one, as
    // in E0010000 and DC010000, because it counts the inner length field as well. In "relayed
    // UTF-8" 26000000 is 38, the characters of the format GUID with its braces.
    const struct {
        const char* what;
        Packet packet;
        Bytes expected;
    } cases[] = {
        {"login", Md5LoginRequest(u"a@b", AsBytes("key"), PasswordDigest(u"12345678 and more")),
         Join({FromHex("0017 0002 0000 00000000 0001 0003 614062 0025 0010 65331582BFCEC301CB93C0948311F077 004C 0000 "
                       "0003 000A"),
               Chars("Tuk Client"),
               FromHex("0016 0002 010A 0017 0002 0006 0018 0002 0005 0019 0002 0000 001A 0002 0068"
                       "0014 0004 00007535 0015 0000 000F 0002 656E 000E 0002 7573")})},
        {"status", SetStatusPacket(30, Status::Lunch),
         FromHex("0001 001E 0000 0000001E 0006 0004 1000 2001 0008 0002 0000 000C 0025 00000000 00000000 04 000B"
                 "00000000 0000338B 00000001" +
                 kZeros12 + "0000 001F 0002 0000")},
        {"parameters", IcbmParams(1, 11), FromHex("0004 0002 0000 00000002 0001 0000000B 1F40 03E7 03E7 0000 0000")},
        {"item", RosterEditPacket(SnacId::RosterAdd, 5, Contact(u"Я", 1, 2, {CTlv(0x66)})),
         FromHex("0013 0008 0000 00000005 0002 D0AF 0001 0002 0000 0004 0066 0000")},
        {"request", AuthRequestOut(u"7", u"Я"), FromHex("0013 0018 0000 00000018 01 37 0002 D0AF 0000")},
        {"grant", AuthReplyOut(5, u"7", true), FromHex("0013 001A 0000 00000005 01 37 01 0000")},
        {"UCS-2", Channel1Message(6, cookie, u"7", u"Я\u2029", true),
         FromHex(start + "0001 01 37 0002 0014 0501 0002 0106 0101 000A 0002 0000 042F 000A 0000 0003 0000 0006 0000")},
        {"1251", Channel1Message(6, cookie, u"7", u"Я", false),
         FromHex(start + "0001 01 37 0002 0010 0501 0002 0106 0101 0006 0000 0000 DF00 0003 0000 0006 0000")},
        {"relayed 1251", Channel2Message(6, cookie, u"7", u"Я", false),
         FromHex(start + "0002 01 37 0005 0067" + proposal + "003F" + request +
                 "01 00 0000 0400 0200 DF00 00000000 FFFFFF00 0003 0000")},
        {"relayed UTF-8", Channel2Message(6, cookie, u"7", u"Я", true),
         Join({FromHex(start + "0002 01 37 0005 0092" + proposal + "006A" + request +
                       "01 00 0000 0400 0300 D0AF00 00000000 FFFFFF00 26000000"),
               kUtf8Format, FromHex("0003 0000")})},
        {"acknowledgement", MessageAck(received), FromHex(response + "01 00 0000 0000 0100 00 00000000 00FFFFFF")},
        {"XTraz request", XtrazRequest(cookie, u"7", u"123456789", 7),
         Join({FromHex(start + "0002 01 37 0005 01C8" + proposal + "01A0" + request + "1A 00 0000 0100 0100 00"),
               kScriptHeader, FromHex("15010000 11010000"),
               Chars("<N><QUERY>&lt;Q&gt;&lt;PluginID&gt;srvMng&lt;/PluginID&gt;&lt;/Q&gt;</QUERY><NOTIFY>&lt;srv&gt;"
                     "&lt;id&gt;cAwaySrv&lt;/id&gt;&lt;req&gt;&lt;id&gt;AwayStat&lt;/id&gt;&lt;trans&gt;7&lt;/trans&gt;"
                     "&lt;senderId&gt;123456789&lt;/senderId&gt;&lt;/req&gt;&lt;/srv&gt;</NOTIFY></N>\r\n"),
               FromHex("0003 0000")})},
        {"XTraz answer", XtrazResponse(received, u"100", 7, {u"Я", u"b"}),
         Join({FromHex(response + "1A 00 0000 0000 0100 00"), kScriptHeader, FromHex("E0010000 DC010000"),
               Chars("<NR><RES>&lt;ret event='OnRemoteNotification'&gt;&lt;srv&gt;&lt;id&gt;cAwaySrv&lt;/id&gt;"
                     "&lt;val srv_id='cAwaySrv'&gt;&lt;Root&gt;&lt;CASXtraSetAwayMessage&gt;"
                     "&lt;/CASXtraSetAwayMessage&gt;&lt;uin&gt;100&lt;/uin&gt;&lt;index&gt;7&lt;/index&gt;"
                     "&lt;title&gt;Я&lt;/title&gt;&lt;desc&gt;b&lt;/desc&gt;&lt;/Root&gt;\r\n&lt;/val&gt;"
                     "&lt;/srv&gt;&lt;srv&gt;&lt;id&gt;cRandomizerSrv&lt;/id&gt;"
                     "&lt;val srv_id='cRandomizerSrv'&gt;undefined&lt;/val&gt;&lt;/srv&gt;&lt;/ret&gt;"
                     "</RES></NR>\r\n")})},
        {"offline messages", OfflineMessagesRequest(100),
         FromHex("0015 0002 0000 00010002 0001 000A 0800 64000000 3C00 2900")},
        {"details", MetaValueRequest(meta, 7), FromHex(metaStart + "0010 0E00 64000000 D007 0201 D004 07000000")},
        {"own details", MetaTlvRequest(meta, {CTlv(0x0154, FromHex("0300 616200"))}),
         FromHex(metaStart + "0015 1300 64000000 D007 0201 3A0C 5401 0500 0300 616200")},
        {"by number", MetaSearchByNumber(meta, 7),
         FromHex(metaStart + "0014 1200 64000000 D007 0201 6905 3601 0400 07000000")},
        {"by e-mail", MetaSearchByEmail(meta, u"e"),
         FromHex(metaStart + "0014 1200 64000000 D007 0201 7305 5E01 0400 0200 6500")},
        {"by e-mail in UTF-8", MetaSearchByEmail(meta, u"ë"),
         FromHex(metaStart + "0015 1300 64000000 D007 0201 7305 5E01 0500 0300 C3AB00")},
        {"by details in UTF-8", MetaSearchByDetails(meta, {.nick = u"🚀", .interests = 100, .keywords = u"ë"}),
         FromHex(metaStart + "0027 2500 64000000 D007 0201 5F05 5401 0700 0500 F09F9A8000 EA01 0700 6400 0300 C3AB00"
                             "3002 0100 00")},
        {"anybody", MetaSearchByDetails(meta, {.language = 255, .maxAge = 20, .country = 0xFFFF, .keywords = u"k"}),
         FromHex(metaStart + "0011 0F00 64000000 D007 0201 5F05 3002 0100 00")},
        {"by details", MetaSearchByDetails(meta, criteria),
         FromHex(metaStart + "0067 6500 64000000 D007 0201 5F05 5401 0400 0200 DF00 4001 0400 0200 6600"
                             "4A01 0400 0200 6C00 5E01 0400 0200 6500 8601 0200 0300 7C01 0100 02 6801 0400 3C00 E700"
                             "3E03 0100 0A A401 0200 0700 9001 0400 0200 6300 CC01 0200 0500"
                             "EA01 0600 6400 0200 6B00 3002 0100 01")},
    };
    for (const auto& [what, packet, expected] : cases)
        EXPECT_EQ(packet.data, expected) << what;
}

TEST(TukIncomingMessage, TextIsReadOnEveryChannelAndEndsAtItsFirstZero)
{
    // Eight bytes of colours, the length 38 and the format. The row "format too long" passes 37
    // characters behind that length and loses its text, while an unknown format of the right
    // length leaves the text in code page 1251.
    const auto format = [](const Bytes& guid) { return Join({Bytes(8), FromHex("26000000"), guid}); };
    const struct {
        const char* what;
        uint16_t channel;
        CTlv content;
        const char16_t* text;
    } cases[] = {
        {"1251", 1, server::PlainText(0, FromHex("CFF0 00 41")), u"Пр"},
        {"local", 1, server::PlainText(3, FromHex("CFF0")), u"Пр"},
        {"UCS-2", 1, server::PlainText(2, FromHex("041F 0440 0000 0041")), u"Пр"},
        {"odd UCS-2", 1, server::PlainText(2, FromHex("041F 04")), u"П"},
        {"fragment too long", 1, CTlv(2, FromHex("0501 0001 01 0101 0009 0000 0000 41")), u""},
        {"fragment too short", 1, CTlv(2, FromHex("0501 0001 01 0101 0002 0000 0000 41")), u""},
        {"relayed", 2, RelayTlv(1, FromHex("CFF0 00"), Bytes(8)), u"Пр"},
        {"UTF-8", 2, RelayTlv(1, FromHex("D09F 00"), format(kUtf8Format)), u"П"},
        {"RTF", 2, RelayTlv(1, FromHex("41 00"), format(Chars("{97B12751-243C-4334-AD22-D6ABF73F1492}"))), u""},
        {"other format", 2, RelayTlv(1, FromHex("CF 00"), format(Bytes(38, 'x'))), u"П"},
        {"format too long", 2, RelayTlv(1, FromHex("41 00"), format(Bytes(37, 'x'))), u""},
        {"plug-in", 2,
         RelayTlv(0x1A, Bytes(1), Join({kScriptHeader, Chars("desc&gt;b&lt;/desc title&gt;a&lt;/title")})), u"ab"},
        {"legacy", 4, CTlv(5, FromHex("07000000 01 00 0300 CFF000")), u"Пр"},
        {"legacy too long", 4, CTlv(5, FromHex("07000000 01 00 FFFF CFF000")), u""},
        {"unknown channel", 3, server::PlainText(0, FromHex("41")), u""},
    };
    // A length that doesn't fit what is there gives an empty text and not a failed message. A
    // fragment of 2 bytes is too short because charset and subset alone take four. In the plug-in
    // row the title comes out before the description, although it stands behind it in the data.
    for (const auto& [what, channel, content, text] : cases) {
        const IncomingMessagePacket message = Incoming(channel, content);
        EXPECT_EQ(message.text, CRyvString(text)) << what;
        // The sender was written "Bo B"; names are compared without spaces and in lower case.
        EXPECT_EQ(message.sender, u"bob");
        EXPECT_FALSE(message.storedAt || message.xtrazSequence) << what;
    }
    // A script block without title and description yields no text but the sequence to answer with.
    // The 81 zero bytes below are as long as kScriptHeader, so it is the content and not the size
    // that makes the difference.
    EXPECT_EQ(Incoming(2, RelayTlv(0x1A, Bytes(1), kScriptHeader)).xtrazSequence, 0x1234);
    EXPECT_FALSE(Incoming(2, RelayTlv(0x1A, Bytes(1), Bytes(81))).xtrazSequence);
}

// Servers of today hand stored texts back in UTF-8, older ones in code page 1251, and neither says which.
TEST(TukStoredMessage, TextIsUtf8WhereItCanBeNothingElseAndElseCodePage1251)
{
    for (const auto& [what, bytes, text] : kKeptTexts) {
        const Bytes record = server::OfflineMessage(7, bytes);
        // Skips 16 bytes, the frame header of 6 and the SNAC header of 10.
        const auto reply = MetaReplyPacket::Unpack(ByteReader(ByteSpan(record).subspan(16)));
        // Has to stop the test here, since the reply is dereferenced next.
        ASSERT_TRUE(reply) << what;
        EXPECT_EQ(OfflineMessageRecord::Unpack(*reply).value().text, CRyvString(text)) << what;

        // The same text, stored and then passed on as a message.
        for (const auto& [route, channel, content] : LocalTextRoutes(bytes)) {
            // The flag adds TLV 6, without which these routes would read every text as code page
            // 1251.
            const IncomingMessagePacket message = Incoming(channel, content, true);
            EXPECT_TRUE(message.storedAt) << what << " on the route " << route;
            EXPECT_EQ(message.text, CRyvString(text)) << what << " on the route " << route;
        }
    }
}

// Code page 1251 where it holds the whole text, as every server takes it, and its bytes read back as the text; else
// UTF-8, which servers of today keep. The length counts the bytes.
TEST(TukMetaText, IsCodePage1251WhereThatReadsBackAndElseUtf8)
{
    // The length counts the closing zero, so an empty text is 0100 00 and the six letters of
    // "Привет" give 0700. "№ Ё" can go as B9 20 A8 because B9 cannot begin a character in UTF-8,
    // and a reader therefore falls back to code page 1251.
    const struct {
        const char16_t* text;
        std::string_view written;
    } cases[] = {
        {u"", "0100 00"},
        {u"Tuk 2", "0600 54756B2032 00"},
        {u"Привет", "0700 CFF0E8E2E5F2 00"},
        {u"шахматы", "0800 F8E0F5ECE0F2FB 00"},
        {u"№ Ё", "0400 B920A8 00"},
        {u"Zoë", "0500 5A6FC3AB 00"},
        {u"Müller", "0800 4DC3BC6C6C6572 00"},
        {u"🦊", "0500 F09FA68A 00"},
        {u"Ĩ", "0300 C4A8 00"},
        {u"Ёжик 🚀", "0E00 D081D0B6D0B8D0BA20F09F9A80 00"},
        // In 1251 these would be CD B3, C4 A8 and C2 B2, which read as UTF-8.
        {u"Ні", "0500 D09DD196 00"},
        {u"ДЁ", "0500 D094D081 00"},
        {u"ВІ", "0500 D092D086 00"},
        // A letter after them makes the 1251 bytes no UTF-8.
        {u"Ніч", "0400 CDB3F7 00"},
    };
    for (const auto& [text, written] : cases)
        EXPECT_EQ(MetaText(text), FromHex(written)) << CRyvString(text).ToUtf8();
}

TEST(TukMetaText, ReadsBackAsItWasWritten)
{
    std::u16string characters;
    for (char16_t unit = 0x20; unit < 0x7F; ++unit)
        characters += unit;
    // Counts in an int, because an unsigned char would wrap from 0xFF to 0 and the loop would not
    // end.
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        characters += platform::FromCp1251(static_cast<unsigned char>(byte));
    characters += u"àçéëïñöøüÿĀăĆčĐęğİıŁńŐœřşŠţŮűŸžǅȘẞ";
    // The rocket takes two UTF-16 units and has to go in whole, as the loop below makes one piece
    // of each unit.
    std::vector<std::u16string> pieces{u"🚀"};
    for (const char16_t unit : characters)
        pieces.emplace_back(1, unit);

    // Failures are collected and reported once at the end, as tens of thousands of texts are
    // tried.
    std::vector<std::u16string> wrong;
    const auto check = [&](const std::u16string& text) {
        const Bytes written = MetaText(text);
        ByteReader in(written);
        // The text must match, and the reader must also have stopped exactly at the end: a wrong
        // length would otherwise go unnoticed in the last field of a packet.
        if (ReadMetaText(in) != text || !in.Ok() || !in.Rest().empty())
            wrong.push_back(text);
    };
    // Pairs matter because two letters of code page 1251 can form one character of UTF-8, as CD B3
    // does.
    for (const std::u16string& first : pieces) {
        check(first);
        for (const std::u16string& second : pieces)
            check(first + second);
    }
    // The seed is fixed, so that a failure comes again in the next run.
    std::mt19937 random(32);
    std::uniform_int_distribution<size_t> piece(0, pieces.size() - 1);
    for (int count = 0; count < 5000; ++count) {
        std::u16string text;
        // Takes 0 to 8 pieces, so the empty text is among those tried.
        for (size_t length = random() % 9; length > 0; --length)
            text += pieces[piece(random)];
        check(text);
    }
    EXPECT_EQ(wrong.size(), 0u) << "read back otherwise, the first "
                                << CRyvString(wrong.empty() ? u"" : wrong.front()).ToUtf8();
}

// A text that was read goes back as it came, so that servers, which compare bytes, and other clients find it as it
// was; as an interest's keywords do beside a changed category.
TEST(TukMetaText, SentBackUnchangedGoesInTheBytesThatItCameIn)
{
    for (const auto& [what, bytes, text] : kKeptTexts) {
        const Bytes kept = server::Counted(bytes);
        ByteReader in(kept);
        // The raw bytes are kept beside the decoded text, because the text alone doesn't tell how
        // it was stored. "Привет" that came as 12 bytes of UTF-8 would go back as 6 bytes of code
        // page 1251 without them.
        const Bytes cameAs = ReadMetaBytes(in);
        const CRyvString read = DecodeStoredText(cameAs);
        EXPECT_EQ(read, CRyvString(text)) << what;
        EXPECT_EQ(MetaText(read, cameAs), kept) << what;

        // Changed, it is written anew; and written anew, it reads the same.
        EXPECT_EQ(MetaText(read + u"!", cameAs), MetaText(read + u"!")) << what;
        const Bytes anew = MetaText(read);
        ByteReader again(anew);
        EXPECT_EQ(ReadMetaText(again), read) << what;
    }
}

// In bytes as written, and between characters.
TEST(TukMetaText, IsCutToItsFieldInBytes)
{
    const auto times = [](std::u16string_view piece, int count) {
        std::u16string text;
        for (; count > 0; --count)
            text += piece;
        return text;
    };
    // The field holds 254 bytes and the closing zero. "ë" takes two bytes, so 127 of them fill it;
    // the fox takes four, so 63 make 252 and a 64th would pass the end. "ж" goes in code page
    // 1251, one byte each, and 254 fit.
    const struct {
        std::string_view what;
        std::u16string text;
        std::u16string cut;
        size_t bytes;
    } cases[] = {
        {"140 \"ë\"", times(u"ë", 140), times(u"ë", 127), 254},
        {"70 emoji", times(u"🦊", 70), times(u"🦊", 63), 252},
        {"300 letters in 1251", times(u"ж", 300), times(u"ж", 254), 254},
        {"an emoji across the end", times(u"a", 253) + u"🦊", times(u"a", 253), 253},
        // Half of it would fit, written as a character that replaces it.
        {"an emoji before the end", times(u"a", 251) + u"🦊b", times(u"a", 251), 251},
        {"a letter that does not end it", u"a" + times(u"ë", 130), u"a" + times(u"ë", 126), 253},
        {"a text that fits", times(u"ж", 254), times(u"ж", 254), 254},
    };
    for (const auto& [what, text, cut, bytes] : cases) {
        const Bytes written = MetaText(text, {});
        EXPECT_EQ(written, MetaText(cut)) << what;
        // The three bytes more are the length in front and the zero behind.
        EXPECT_EQ(written.size(), bytes + 3) << what;
        EXPECT_EQ(FitMetaText(text), cut) << what;
    }

    // What came in longer than its field is cut as well when it goes back.
    const std::string longer(300, '\xE6');
    // 0xE6 is "ж" in code page 1251. The text is unchanged, but its 300 bytes do not go back as
    // they came, for the limit comes first.
    EXPECT_EQ(MetaText(CRyvString(longer, CodePage::Cp1251), AsBytes(longer)), MetaText(times(u"ж", 254)));
}

// A live text is what its sender says it is, also where it would read as UTF-8.
TEST(TukIncomingMessage, LiveTextStaysCodePage1251WhereAStoredOneWouldBeUtf8)
{
    const std::string_view text = "\xD0\x90"; // "Рђ" in code page 1251, "А" in UTF-8
    for (const auto& [route, channel, content] : LocalTextRoutes(text)) {
        EXPECT_EQ(Incoming(channel, content).text, CRyvString(u"Рђ")) << route;
        EXPECT_EQ(Incoming(channel, content, true).text, CRyvString(u"А")) << route;
    }
}

// The relay form needs four things together: a number as the name, a contact who is online, the
// relay capability and version 8, where 7 is not enough. The second row has them all, and the rows
// around it take one away. Whether a text goes in Unicode depends on the UTF-8 capability; a name
// such as "bob" gets it even when nothing is known of the client.
TEST(TukOutgoingMessage, FormFollowsWhatTheRecipientAnnounces)
{
    const CapabilityGuid relay = Capability("caTukRelay");
    const CapabilityGuid utf8 = Capability("caUTF8support");
    using server::UserInfo;
    // Code page 1251 holds the first text but not the second, which goes in Unicode in every form.
    const struct {
        CRyvString name;
        CTlvChain info;
        bool online;
        MessageForm form;
    } cases[] = {
        {u"bob", UserInfo(0, {relay, utf8}, 8), true, {.relay = false, .unicode = true}},
        {u"7", UserInfo(0, {relay, utf8}, 8), true, {.relay = true, .unicode = true}},
        {u"7", UserInfo(0, {relay, utf8}, 7), true, {.relay = false, .unicode = true}},
        {u"7", UserInfo(0, {utf8}, 8), true, {.relay = false, .unicode = true}},
        {u"7", UserInfo(0, {relay}, 8), true, {.relay = true, .unicode = false}},
        {u"7", UserInfo(0, {relay}, 7), true, {.relay = false, .unicode = false}},
        // Offline: what his client was last known to read, on channel 1.
        {u"bob", {}, false, {.relay = false, .unicode = true}},
        {u"7", {}, false, {.relay = false, .unicode = false}},
        {u"7", UserInfo(0, {relay, utf8}, 8), false, {.relay = false, .unicode = true}},
        {u"7", UserInfo(0, {relay}, 8), false, {.relay = false, .unicode = false}},
    };
    for (const auto& [name, info, online, form] : cases) {
        const MessageForm found = FormFor(name, info, online, u"Я?");
        EXPECT_TRUE(found == form) << &name - &cases[0].name;
        // The rocket isn't in code page 1251, which forces Unicode but leaves the choice of the
        // channel as it was.
        EXPECT_TRUE(FormFor(name, info, online, u"Я🚀") == (MessageForm{.relay = form.relay, .unicode = true}));
    }
    // The form picks the packet: channel 2 with relay, channel 1 without.
    EXPECT_EQ(MessagePacket({.relay = true, .unicode = false}, 6, {1, 2}, u"7", u"Я").data,
              Channel2Message(6, {1, 2}, u"7", u"Я", false).data);
    EXPECT_EQ(MessagePacket({.relay = false, .unicode = true}, 6, {1, 2}, u"7", u"Я").data,
              Channel1Message(6, {1, 2}, u"7", u"Я", true).data);
}

// True for the first half of a pair, 0xD800 to 0xDBFF. A piece that ends in one has cut a
// character in two, and the next piece would begin with the other half.
bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit < 0xDC00;
}

// Texts as long as people paste, in every form that a piece may go in. Each piece fits a packet, reads back as it was
// cut, begins and ends between characters, and the pieces in order are the text.
TEST(TukOutgoingMessage, LongTextGoesInPiecesThatEachFitAPacket)
{
    const std::vector<MessageForm> kUnicodeForms = {{.relay = false, .unicode = true},
                                                    {.relay = true, .unicode = true}};
    std::vector<MessageForm> kEveryForm = kUnicodeForms;
    // The forms in code page 1251 are added only for texts that it holds, so the rows with emoji
    // use the shorter list.
    kEveryForm.insert(kEveryForm.end(), {{.relay = false, .unicode = false}, {.relay = true, .unicode = false}});
    std::u16string words, emoji;
    for (int i = 0; words.size() < 5600; ++i)
        words += u"word" + std::u16string(i % 7, u'o') + u" ";
    // 2,000 characters, of which every third is a rocket.
    emoji = u"Я";
    // With the first letter this makes 666 rockets and 1,334 other characters, 2,666 units or
    // 5,332 bytes in UCS-2, which takes two packets.
    for (int i = 1; i < 2000; ++i)
        emoji += i % 3 == 0 ? u"🚀" : i % 3 == 1 ? u"ж" : u"a";
    const struct {
        const char* what;
        std::u16string text;
        std::vector<MessageForm> forms;
        size_t pieceCount;
    } cases[] = {
        {"ASCII without a space", std::u16string(5600, u'x'), kEveryForm, 3},
        {"ASCII words", words.substr(0, 5600), kEveryForm, 3},
        {"emoji", emoji, kUnicodeForms, 2},
        {"one character", u"😀", kUnicodeForms, 1},
        {"nothing", u"", kEveryForm, 1},
    };
    for (const auto& [what, text, forms, pieceCount] : cases) {
        SCOPED_TRACE(what);
        // The recipient's name takes room in the packet too, so the pieces are cut for the same
        // name that MessagePacket gets below. An empty text still gives one piece, which is empty.
        const std::vector<CRyvString> pieces = CutIntoPieces(u"123456789", text);
        CRyvString joined;
        for (const CRyvString& piece : pieces) {
            joined += piece;
            // The check for an empty piece has to come first, as back() needs a character.
            EXPECT_FALSE(!piece.IsEmpty() && IsHighSurrogate(piece.View().back()));
            for (const MessageForm form : forms) {
                const Packet packet = MessagePacket(form, 0x12345, {1, 2}, u"123456789", piece);
                EXPECT_TRUE(packet.Fits()) << packet.data.size();
                // Turns the packet into what the recipient gets, so that the reading code can
                // check the writing code. The 16 bytes skipped are the two headers again.
                const Bytes relayed = server::Relayed("123456789", packet);
                const auto message = IncomingMessagePacket::Unpack(ByteReader(ByteSpan(relayed).subspan(16)));
                EXPECT_EQ(message.value().text, piece) << form.relay << form.unicode;
            }
        }
        // Nothing may be lost or added at the cuts, not even the space that a piece ends with.
        EXPECT_EQ(joined, text);
        EXPECT_EQ(pieces.size(), pieceCount);
    }
    // Where a space leaves a piece more than half of what it could hold, the piece ends after it.
    for (const CRyvString& piece : CutIntoPieces(u"123456789", words.substr(0, 5600)))
        EXPECT_TRUE(piece.EndsWith(u" ") || words.substr(0, 5600).ends_with(piece.View()));
}

// Over texts of every length up to three packets, of short and long words in any script and of emoji, each piece fits
// in each form that can carry it and reads back as itself, and together they are the text.
TEST(TukOutgoingMessage, PiecesOfAnyTextReadBackAsTheText)
{
    // The last three end no word.
    const std::u16string_view kParts[] = {u"a", u" ", u"\r\n", u"Ж", u"ё", u"é", u"№", u"xxxxxxxxxxxxxxxxxxxx",
                                          u"😀", u"🚀"};
    std::mt19937 random(33);
    for (int round = 0; round < 300; ++round) {
        std::u16string text;
        const size_t length = random() % 6000;
        // Every other text has no word to end a piece at.
        const size_t parts = round % 2 == 0 ? std::size(kParts) : 3;
        // Counts from the end of the list: with 3 parts only the x's and the two emoji are drawn,
        // with all 10 every one. The last part may carry the text up to 19 units past `length`.
        while (text.size() < length)
            text += kParts[std::size(kParts) - 1 - random() % parts];
        SCOPED_TRACE(round);
        CRyvString joined;
        for (const CRyvString& piece : CutIntoPieces(u"123456789", text)) {
            joined += piece;
            // Asserts, so that the first failure ends the test and isn't repeated for the
            // remaining rounds.
            ASSERT_FALSE(!piece.IsEmpty() && IsHighSurrogate(piece.View().back()));
            for (const bool relay : {false, true}) {
                for (const bool unicode : {true, false}) {
                    // Decided for each piece and not for the whole text: a text with a rocket in
                    // it can still have pieces that code page 1251 holds.
                    if (!unicode && !platform::Cp1251Holds(piece.View()))
                        continue;
                    const Packet packet =
                        MessagePacket({.relay = relay, .unicode = unicode}, 0x12345, {1, 2}, u"123456789", piece);
                    ASSERT_TRUE(packet.Fits()) << packet.data.size();
                    const Bytes relayed = server::Relayed("123456789", packet);
                    const auto message = IncomingMessagePacket::Unpack(ByteReader(ByteSpan(relayed).subspan(16)));
                    ASSERT_EQ(message.value().text, piece) << relay << unicode;
                }
            }
        }
        ASSERT_EQ(joined, text);
    }
}

// ASCII is counted at two bytes and goes as one on channel 2, which leaves room. These characters go as they are
// counted: 'ж' takes two bytes in UTF-8 and in UCS-2, '€' three in UTF-8. Led by none, one or two of the first, a
// run of the second brings a piece to every count of bytes near the room, and one fills its packet to the last byte.
TEST(TukOutgoingMessage, PiecesFillTheirPacketsToTheLastByte)
{
    size_t largest = 0;
    // In UTF-8 the three leads give pieces of 3n, 3n + 2 and 3n + 4 bytes. These leave the
    // remainders 0, 2 and 1 when divided by three, so one of them meets the room exactly, whatever
    // its size.
    for (const size_t lead : {0, 1, 2}) {
        SCOPED_TRACE(lead);
        const std::u16string text = std::u16string(lead, u'ж') + std::u16string(3000, u'€');
        const std::vector<CRyvString> pieces = CutIntoPieces(u"123456789", text);
        ASSERT_EQ(pieces.size(), 3u);
        for (const CRyvString& piece : pieces) {
            for (const bool relay : {false, true}) {
                const Packet packet =
                    MessagePacket({.relay = relay, .unicode = true}, 0x12345, {1, 2}, u"123456789", piece);
                EXPECT_TRUE(packet.Fits()) << relay << " " << packet.data.size();
                // Only channel 2 is measured, where "€" takes its full three bytes. On channel 1
                // it takes two in UCS-2, and the packet has room left.
                if (relay)
                    largest = std::max(largest, FlapHeader::kSize + packet.data.size());
            }
        }
    }
    // Equal and not merely within the limit: a smaller number would mean that the count of the
    // room is too careful and that texts are cut sooner than needed.
    EXPECT_EQ(largest, Packet::kLongestFrame);
}

TEST(TukRosterList, CutListKeepsItsCompleteItems)
{
    // The list announces three items. The third gives its TLVs a length of FFFF with one byte
    // left, so it is dropped, and the two before it are kept without an error.
    const Bytes list = FromHex("00 0003  0001 41 0001 0000 0001 0000  0001 37 0001 0002 0000 0006 0131 0002 D0AF"
                               "0001 38 0001 0003 0000 FFFF 00");
    EXPECT_THAT(RosterListPacket::Unpack(ByteReader(list)).value().items,
                ElementsAre(Group(u"A", 1), Contact(u"7", 1, 2, {CTlv(0x131, "Я")})));
}

} // namespace

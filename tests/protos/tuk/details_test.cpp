#include "common/file.h"
#include "common/ui/pan.h"
#include "platform/file.h"
#include "protos/tuk/directory/details.h"
#include "protos/tuk/directory/list_files.h"
#include "protos/tuk/wire/fields.h"
#include "tests/protos/tuk/tuk_test.h"
#include "tests/support/ui_driver.h"

#include <random>
#include <ranges>

namespace {

using namespace detail_keys;
using server::DetailsReply;
using testing::HasSubstr;
using testing::Pair;

Bytes Texts(std::initializer_list<CRyvString> texts)
{
    ByteWriter body;
    body.U8(0x0A);
    for (const CRyvString& text : texts)
        body.Bytes(MetaText(text));
    return body.Take();
}

TEST(TukDetails, FailedCutAndUnaskedRepliesLeaveWhatIsStored)
{
    AccountRig rig;
    rig.LogIn({Group(u"A", 1), Contact(u"7", 1, 1, {CTlv(0x131, "Mum")})});
    const uint16_t id = rig.AskForDetails(rig.Contact(u"7"));
    rig.Receive(Join({
        DetailsReply(id, MetaSubtype::BasicInfo, Texts({u"old", u"Анна", u"Ли"})),
        DetailsReply(id, MetaSubtype::BasicInfo, Join({Texts({u"new"}), FromHex("FFFF 41")})),
        DetailsReply(id, MetaSubtype::BasicInfo, FromHex("32 0000 0000 0000")),
        DetailsReply(id + 1, MetaSubtype::BasicInfo, Texts({u"unasked"})),
        DetailsReply(id, MetaSubtype{0x00FA}, FromHex("0A"), false),
        DetailsReply(id, MetaSubtype::BasicInfo, Texts({u"late"})),
    }));

    const DetailsStore stored(*g_ContactListData, rig.Contact(u"7"));
    EXPECT_EQ(stored.Get(kNick).text, u"new");
    EXPECT_EQ(stored.Get(kFirstName).text, u"Анна");
    EXPECT_FALSE(stored.Find(kEmail));
    EXPECT_EQ(rig.host.Events().All(events::kContactDetailsReceived).size(), 2u);
    EXPECT_THAT(rig.TakeSent(), IsEmpty()) << "a contact with an alias is not renamed";
}

TEST(TukDetails, OurOwnNumberInTheListTakesItsNickAndFillsTheAccountToo)
{
    AccountRig rig;
    rig.LogIn({Group(u"A", 1), Contact(u"100", 1, 1)});
    rig.Receive(DetailsReply(rig.AskForDetails(rig.Contact(u"100")), MetaSubtype::BasicInfo, Texts({u"me"})));
    rig.AnswerEdits();
    EXPECT_EQ(rig.Alias(u"100"), u"me");
    EXPECT_EQ(g_ProtocolsManager->GetString(rig.account, u"Tuk: nick name"), u"me");
    EXPECT_EQ(rig.host.Events().All(events::kDetailsReceived).size(), 1u);
}

// A server refuses a contact's item while he needs to authorize us. The nick was the account's idea, not the user's:
// he hears nothing of its refusal, and it is not asked for again while the account stays connected. A rename of his
// own is told.
TEST(TukDetails, ANickThatTheServerRefusesIsNotToldNorAskedForAgainWhileConnected)
{
    AccountRig rig;
    const std::vector<RosterItem> list = {Group(u"A", 1), Contact(u"7", 1, 1)};
    rig.LogIn(list);
    const ContactId seven = rig.Contact(u"7");
    const Bytes nick = Texts({u"Seven"});

    // Both answers come before the server has answered the rename, and a third opening comes after it.
    const uint16_t first = rig.AskForDetails(seven), second = rig.AskForDetails(seven);
    rig.Receive(
        Join({DetailsReply(first, MetaSubtype::BasicInfo, nick), DetailsReply(second, MetaSubtype::BasicInfo, nick)}));
    EXPECT_THAT(IdsOf(rig.AnswerEdits({14, 14})), ElementsAre(SnacId::RosterUpdate));
    rig.Receive(DetailsReply(rig.AskForDetails(seven), MetaSubtype::BasicInfo, nick));
    EXPECT_THAT(IdsOf(rig.AnswerEdits()), IsEmpty());
    EXPECT_THAT(rig.Warnings(), IsEmpty());
    EXPECT_EQ(rig.Alias(u"7"), u"7");

    g_ProtocolsManager->RenameContact(rig.account, seven, u"Bob");
    rig.AnswerEdits({14});
    EXPECT_THAT(rig.Warnings(), ElementsAre("Contact is authorization required"));

    rig.SetStatus(Status::Offline);
    rig.LogIn(list);
    rig.Receive(DetailsReply(rig.AskForDetails(rig.Contact(u"7")), MetaSubtype::BasicInfo, nick));
    EXPECT_THAT(IdsOf(rig.AnswerEdits()), ElementsAre(SnacId::RosterUpdate));
    EXPECT_EQ(rig.Alias(u"7"), u"Seven");
}

TEST(TukDetails, InterestsAreAlwaysFourUnlessTheReplyIsCut)
{
    const struct {
        std::string_view fields;
        std::vector<uint32_t> categories;
    } cases[] = {
        {"02 0100 0000 0200 0000", {1, 2, 0, 0}},
        {"06 0100 0000 0200 0000 0300 0000 0400 0000 0500 0000", {1, 2, 3, 4}},
        {"02 0100 0000 02", {1}},
        {"", {}},
    };
    for (const auto& [fields, expected] : cases) {
        const Bytes bytes = FromHex(fields);
        std::vector<uint32_t> categories;
        for (const auto& [key, value] : ReadDetails({MetaSubtype::InterestsInfo, 0x0A, bytes})) {
            if (key.width == DetailWidth::Word)
                categories.push_back(value.number);
        }
        EXPECT_EQ(categories, expected) << fields;
    }
}

TEST(TukDetails, TextsAreUtf8WhereTheyCanBeNothingElseAndElseCodePage1251)
{
    // Every record that holds texts, with the text at each "t".
    const struct {
        MetaSubtype subtype;
        std::string_view fields;
    } records[] = {
        {MetaSubtype::BasicInfo, "t t t t t t t t t t t 0000 00 00 00 00 00"},
        {MetaSubtype::WorkInfo, "t t t t t t 0000 t t t 0000 t"},
        {MetaSubtype::MoreInfo, "0000 00 t 0000 00 00 000000 0000 t t 0000 00 00000000 t 0000000000000000 t"},
        {MetaSubtype::AboutInfo, "t"},
        {MetaSubtype::InterestsInfo, "04 0100 t 0200 t 0300 t 0400 t"},
    };
    for (const auto& [what, bytes, text] : kKeptTexts) {
        for (const auto& [subtype, fields] : records) {
            ByteWriter body;
            for (const auto field : std::views::split(fields, ' ')) {
                const std::string_view piece(field.begin(), field.end());
                body.Bytes(piece == "t" ? server::Counted(bytes) : FromHex(piece));
            }
            std::vector<CRyvString> texts;
            for (const auto& [key, value] : ReadDetails({subtype, 0x0A, body.Data()})) {
                if (key.width == DetailWidth::Text)
                    texts.push_back(value.text);
            }
            EXPECT_EQ(texts, std::vector<CRyvString>(std::ranges::count(fields, 't'), text))
                << what << " in " << std::hex << static_cast<int>(subtype);
        }
    }
}

// Our own texts reach the server so that they read back as they were typed, cut to fit their fields; and those that
// go again unchanged, beside a changed one, go in the bytes that they came in.
TEST(TukDetails, OwnTextsReadBackAsTypedAndThoseSentAgainGoAsTheyCame)
{
    enum { kGeneral = 0, kInterests = 7, kFirstNameEdit = 1004, kLastNameEdit = 1005, kSecondKeywords = 1037 };
    UiDriver ui;
    AccountRig rig;
    rig.LogIn();
    PaneList pages;
    g_ProtocolsManager->GetAccountDetailsDlgInfo(rig.account, pages);
    const Bytes request = rig.TakeSent().at(0).body;
    const uint16_t id = MetaReplyPacket::Unpack(ByteReader(request))->requestId;
    const HWND frame = ui.CreateFrame();
    for (const auto& page : pages.panes)
        ASSERT_TRUE(page->Create(frame));
    const auto exchange = [&](UI::Exchange direction) {
        for (const auto& page : pages.panes)
            page->DoDataExchange(direction);
        rig.host.Settle();
    };

    // Kept in UTF-8 and in 1251 by clients before us; "Ĩ" is "ДЁ" in 1251, which reads as UTF-8.
    const std::string_view keywords[] = {"\xD1\x88\xD0\xB0\xD1\x85", "\xEA\xEE\xF2", "\xD0\x9D\xD1\x96", "\xC4\xA8"};
    ByteWriter interests;
    interests.U8(0x0A).U8(4);
    for (uint16_t category = 1; const std::string_view words : keywords)
        interests.U16LE(category++).Bytes(server::Counted(words));
    rig.Receive(DetailsReply(id, MetaSubtype::InterestsInfo, interests.Data()));
    exchange(UI::Exchange::Load);

    Edit(*pages.panes[kGeneral], kFirstNameEdit).SetText(u"Ні");
    Edit(*pages.panes[kGeneral], kLastNameEdit).SetText(std::u16string(140, u'ë'));
    Edit(*pages.panes[kInterests], kSecondKeywords).SetText(u"кот!");
    exchange(UI::Exchange::Store);

    const std::vector<Sent> updates = rig.TakeSent();
    ASSERT_EQ(updates.size(), 2u);
    // The changes follow the request's subtype.
    const auto chainOf = [](const Sent& update) {
        const ByteSpan data = MetaReplyPacket::Unpack(ByteReader(update.body)).value().data;
        EXPECT_EQ(MetaSubtype{ByteReader(data).U16LE()}, MetaSubtype::SaveDetails);
        return Bytes(data.begin() + 2, data.end());
    };
    const auto tlv = [](uint16_t type, ByteSpan value) {
        return ByteWriter().U16LE(type).U16LE(value.size()).Bytes(value).Take();
    };
    std::string lastName;
    for (int count = 0; count < 127; ++count)
        lastName += "\xC3\xAB";
    EXPECT_EQ(chainOf(updates[0]), Join({tlv(meta_tlv::kFirstName, server::Counted("\xD0\x9D\xD1\x96")),
                                         tlv(meta_tlv::kLastName, server::Counted(lastName))}));

    ByteWriter sentAgain;
    for (uint16_t category = 1; const std::string_view words : keywords) {
        const Bytes value =
            ByteWriter().U16LE(category).Bytes(server::Counted(category == 2 ? "\xEA\xEE\xF2!" : words)).Take();
        sentAgain.Bytes(tlv(meta_tlv::kInterests, value));
        ++category;
    }
    EXPECT_EQ(chainOf(updates[1]), sentAgain.Data());

    // What is stored is what went.
    EXPECT_EQ(g_ProtocolsManager->GetString(rig.account, u"Tuk: first name"), u"Ні");
    EXPECT_EQ(g_ProtocolsManager->GetString(rig.account, u"Tuk: last name"), std::u16string(127, u'ë'));
}

// A zip goes as a 32-bit number, which is all that the server keeps. So the page sends the number that was typed and
// shows what the server will keep, or sends nothing and says why; and what it showed comes back from the server.
TEST(TukDetails, ZipsGoAsTheNumberTypedAndReadBackAsShown)
{
    enum { kHome = 1, kWork = 2, kHomeZip = 1010, kWorkZip = 1015 };
    UiDriver ui;
    AccountRig rig;
    rig.LogIn();
    PaneList pages;
    g_ProtocolsManager->GetAccountDetailsDlgInfo(rig.account, pages);
    const uint16_t id = MetaReplyPacket::Unpack(ByteReader(rig.TakeSent().at(0).body))->requestId;
    const HWND frame = ui.CreateFrame();
    for (const auto& page : pages.panes) {
        ASSERT_TRUE(page->Create(frame));
        page->DoDataExchange(UI::Exchange::Load);
    }

    std::vector<std::u16string> zips = {u"", u"0", u"4294967295", u"04294967295", u"4294967296", u"99999999999"};
    std::mt19937 random(38);
    for (int count = 0; count < 200; ++count) {
        std::u16string zip(std::uniform_int_distribution(0, 12)(random), u'0');
        for (char16_t& digit : zip)
            digit = static_cast<char16_t>(u'0' + std::uniform_int_distribution(0, 9)(random));
        if (!zip.empty() && count % 3 == 0)
            zip.front() = u'0';
        zips.push_back(zip);
    }

    for (size_t index = 0; index < zips.size(); ++index) {
        const std::u16string& typed = zips[index];
        const bool home = index % 2 == 0;
        UI::CRyvWMUI_SettingsPan& page = *pages.panes[home ? kHome : kWork];
        const Edit edit(page, home ? kHomeZip : kWorkZip);
        const std::u16string before = edit.GetText();
        edit.SetText(typed);
        page.DoDataExchange(UI::Exchange::Store);
        rig.host.Settle();
        const std::vector<Sent> sent = rig.TakeSent();
        const std::vector<std::string> warnings = rig.Warnings();
        rig.host.Events().Clear();

        const std::string what = CRyvString(typed).ToUtf8();
        uint64_t value = 0;
        for (const char16_t digit : typed)
            value = std::min<uint64_t>(value * 10 + (digit - u'0'), uint64_t{UINT32_MAX} + 1);
        if (value > UINT32_MAX) {
            EXPECT_THAT(sent, IsEmpty()) << what;
            EXPECT_THAT(warnings, ElementsAre(HasSubstr("was not sent"))) << what;
            EXPECT_EQ(edit.GetText(), typed) << what;
            edit.SetText(before);
            continue;
        }
        const std::u16string kept(CRyvString::FromNumber(static_cast<uint32_t>(value)).View());
        if (typed == before) {
            EXPECT_THAT(sent, IsEmpty()) << what;
            continue;
        }
        ASSERT_EQ(sent.size(), 1u) << what;
        const ByteSpan data = MetaReplyPacket::Unpack(ByteReader(sent[0].body)).value().data;
        ByteReader chain(data.subspan(2));
        EXPECT_EQ(chain.U16LE(), home ? meta_tlv::kZip : meta_tlv::kWorkZip) << what;
        EXPECT_EQ(chain.U16LE(), 4u) << what;
        EXPECT_EQ(chain.U32LE(), value) << what;
        EXPECT_TRUE(chain.Ok() && chain.Rest().empty()) << what;
        EXPECT_EQ(edit.GetText(), kept) << what;
        EXPECT_EQ(warnings.size(), kept == typed ? 0u : 1u) << what;

        // The server hands back the number that it keeps, as a text.
        std::vector<CRyvString> texts(home ? 11 : 6);
        texts.back() = kept;
        ByteWriter reply;
        reply.U8(0x0A);
        for (const CRyvString& text : texts)
            reply.Bytes(MetaText(text));
        rig.Receive(DetailsReply(id, home ? MetaSubtype::BasicInfo : MetaSubtype::WorkInfo, reply.Data()));
        page.DoDataExchange(UI::Exchange::Load);
        EXPECT_EQ(edit.GetText(), kept) << what;
    }
}

TEST(TukListFile, OddLinesAreHarmless)
{
    const ProgramFolder folder;
    const CRyvString path = GetAppDir() + u"list.txt";
    IdTextMap map;
    LoadListFile(path, map);
    EXPECT_TRUE(map.IsEmpty());

    const std::u16string filler(253, u'x');
    ByteWriter file;
    for (const char16_t unit :
         u"7\r\n12;Rock;Pop\r\n12;again\r\n 42 ; Я\r\nx5;none\r\n8;" + filler + u"9;rest\r\n-3;last")
        file.U16LE(unit);
    ASSERT_TRUE(platform::ReplaceFile(path, file.U8(1).Data()));
    LoadListFile(path, map);
    EXPECT_THAT(std::vector(map.begin(), map.end()),
                ElementsAre(Pair(-3, u"last"), Pair(0, u"none"), Pair(7, u""), Pair(8, filler), Pair(9, u"rest"),
                            Pair(12, u"RockPop"), Pair(42, u" Я")));
}

} // namespace

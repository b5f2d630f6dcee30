#include "common/ui/pan.h"
#include "protos/tuk/wire/fields.h"
#include "sdk/found_user.h"
#include "tests/protos/tuk/tuk_test.h"
#include "tests/support/ui_driver.h"

namespace {

// Nick, first name, last name and e-mail. Empty ones may have length 0, as some servers send them.
Bytes Found(uint16_t subtype, uint32_t number, const Bytes& texts = FromHex("0200 DF00 0000 0100 00 0200 6500"),
            uint16_t requestId = 0)
{
    ByteWriter data;
    data.U16LE(subtype).U8(0x0A).U16LE(0).U32LE(number).Bytes(texts);
    return server::Meta(0x07DA, data.Bytes(FromHex("00 0100 02 1E00")).Data(), requestId);
}

Bytes NoneFound(uint16_t requestId)
{
    return server::Meta(0x07DA, FromHex("AE01 32"), requestId);
}

uint16_t RequestIdOf(const Sent& request)
{
    return MetaReplyPacket::Unpack(ByteReader(request.body))->requestId;
}

bool Holds(ByteSpan bytes, ByteSpan part)
{
    return !std::ranges::search(bytes, part).empty();
}

TEST(TukSearch, ReportsUsersAndItsEndButLeavesListedContactsAlone)
{
    AccountRig rig;
    rig.LogIn({Group(u"A", 1), Contact(u"7", 1, 1, {CTlv(0x131, "Mum")})});
    for (const int withoutCriteria : {0, 1})
        g_ProtocolsManager->Search(rig.account, withoutCriteria);
    EXPECT_THAT(rig.TakeSent(), IsEmpty());
    for (const int detailsAndAgain : {3, 4})
        g_ProtocolsManager->Search(rig.account, detailsAndAgain);
    EXPECT_THAT(IdsOf(rig.TakeSent()), ElementsAre(SnacId::MetaRequest, SnacId::MetaRequest));

    rig.Receive(Join({Found(0x01A4, 7), server::Meta(0x07DA, FromHex("A401 32")), Found(0x01A4, 8),
                      server::Meta(0x07DA, FromHex("AE01 32"))}));
    const auto results = rig.host.Events().All(events::kSearchResult);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].Value2<FoundUserInfo>().contact, rig.Contact(u"7"));
    EXPECT_EQ(rig.Alias(u"7"), u"Mum");
    EXPECT_FALSE(results[2].d2);

    const auto user = results[1].Value2<FoundUserInfo>();
    EXPECT_EQ(std::tuple(user.screenName, user.nick, user.firstName, user.lastName, user.email, user.gender, user.age),
              std::tuple(u"8", u"Я", u"", u"", u"e", 2, 30));
    EXPECT_EQ(rig.Describe(user.icon), "status_online");
    EXPECT_EQ(g_ContactListData->GetItemString(user.contact, item_keys::kAlias), u"Я");
}

TEST(TukSearch, TextsAreUtf8WhereTheyCanBeNothingElseAndElseCodePage1251)
{
    AccountRig rig;
    rig.LogIn();
    uint32_t number = 10;
    for (const auto& [what, bytes, chars] : kKeptTexts) {
        const CRyvString text(chars);
        const Bytes texts =
            Join({server::Counted(bytes), server::Counted(bytes), server::Counted(bytes), server::Counted(bytes)});
        // A search by number is answered by the last user found alone; one by details lists users before it.
        rig.host.Events().Clear();
        rig.Receive(Join({Found(0x01A4, ++number, texts), Found(0x01AE, ++number, texts)}));
        const auto results = rig.host.Events().All(events::kSearchResult);
        ASSERT_EQ(results.size(), 3u) << what;
        for (const auto& result : std::span(results).first(2)) {
            const auto user = result.Value2<FoundUserInfo>();
            EXPECT_EQ(std::tuple(user.nick, user.firstName, user.lastName, user.email),
                      std::tuple(text, text, text, text))
                << what;
            EXPECT_EQ(g_ContactListData->GetItemString(user.contact, item_keys::kAlias), text) << what;
        }
    }
}

// Servers compare the bytes that each client sent: older clients sent code page 1251, and clients of today send UTF-8.
// So a term is looked for in both wherever they differ, and the two searches show as one.
TEST(TukSearch, ATermIsLookedForIn1251AndInUtf8AndBothShowAsOne)
{
    enum { kByEmail = 1, kGlobal1 = 2, kEmail = 1109, kNick = 1112 };
    UiDriver ui;
    AccountRig rig;
    rig.LogIn();
    PaneList pages;
    g_ProtocolsManager->GetFindUserDlgInfo(rig.account, pages);
    const HWND frame = ui.CreateFrame();
    for (const auto& page : pages.panes)
        ASSERT_TRUE(page->Create(frame));

    const auto utf8 = [](std::u16string_view text) { return CountedMetaText(AsBytes(CRyvString(text).ToUtf8())); };
    const auto cp1251 = [](std::string_view bytes) { return CountedMetaText(AsBytes(bytes)); };
    const struct {
        int page;
        int control;
        const char16_t* term;
        std::vector<Bytes> sent;
    } cases[] = {
        {kGlobal1, kNick, u"Ёжик", {cp1251("\xA8\xE6\xE8\xEA"), utf8(u"Ёжик")}},
        {kGlobal1, kNick, u"Smith", {cp1251("Smith")}},
        {kGlobal1, kNick, u"Ёжик 🚀", {utf8(u"Ёжик 🚀")}},
        // Read as UTF-8, these bytes would be another text; but older clients kept the name in them.
        {kGlobal1, kNick, u"Ні", {cp1251("\xCD\xB3"), utf8(u"Ні")}},
        {kByEmail, kEmail, u"ёж@почта.рф", {cp1251("\xB8\xE6@\xEF\xEE\xF7\xF2\xE0.\xF0\xF4"), utf8(u"ёж@почта.рф")}},
    };
    for (const auto& [page, control, term, sent] : cases) {
        Edit(*pages.panes.at(page), control).SetText(term);
        pages.panes[page]->DoDataExchange(UI::Exchange::Store);
        rig.host.Settle();
        g_ProtocolsManager->Search(rig.account, page);
        const std::vector<Sent> requests = rig.TakeSent();
        ASSERT_EQ(requests.size(), sent.size()) << CRyvString(term).ToUtf8();
        for (size_t index = 0; index < sent.size(); ++index)
            EXPECT_TRUE(Holds(requests[index].body, sent[index])) << CRyvString(term).ToUtf8() << " " << index;
        Edit(*pages.panes[page], control).SetText(u"");
    }

    // Each user shows once, and the end comes with the last search's.
    Edit(*pages.panes[kGlobal1], kNick).SetText(u"Ёжик");
    pages.panes[kGlobal1]->DoDataExchange(UI::Exchange::Store);
    rig.host.Settle();
    g_ProtocolsManager->Search(rig.account, kGlobal1);
    const std::vector<Sent> requests = rig.TakeSent();
    ASSERT_EQ(requests.size(), 2u);
    const uint16_t inCp1251 = RequestIdOf(requests[0]), inUtf8 = RequestIdOf(requests[1]);
    const Bytes texts = FromHex("0200 DF00 0000 0100 00 0200 6500");
    rig.host.Events().Clear();
    rig.Receive(Join({Found(0x01A4, 7, texts, inCp1251), Found(0x01A4, 8, texts, inUtf8),
                      Found(0x01AE, 8, texts, inCp1251), NoneFound(inUtf8)}));
    std::vector<CRyvString> shown;
    for (const auto& result : rig.host.Events().All(events::kSearchResult))
        shown.push_back(result.d2 ? result.Value2<FoundUserInfo>().screenName : u"end");
    EXPECT_THAT(shown, ElementsAre(u"7", u"8", u"end"));
}

TEST(TukSearch, FoundUserCanBeWrittenToAndAnswersInTheSameChat)
{
    AccountRig rig;
    rig.LogIn();
    const ContactId contact = g_ContactListData->AddContact(rig.account, 0);
    g_ContactListData->SetItemString(contact, item_keys::kAccountName, u"8");
    g_ProtocolsManager->NotifyContactAddedToNotInList(rig.account, contact);
    g_ProtocolsManager->SendMessage(rig.account, {.contact = contact, .text = u"hi"}, true);
    EXPECT_THAT(IdsOf(rig.TakeSent()), ElementsAre(SnacId::OutgoingMessage));

    rig.Receive(server::Message("8", "hello"));
    EXPECT_EQ(rig.Messages().at(0).contact, contact);
}

} // namespace

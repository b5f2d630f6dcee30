#include "sdk/found_user.h"
#include "tests/protos/tuk/tuk_test.h"

namespace {

// Nick, first name, last name and e-mail. Empty ones may have length 0, as some servers send them.
Bytes Found(uint16_t subtype, uint32_t number, const Bytes& texts = FromHex("0200 DF00 0000 0100 00 0200 6500"))
{
    ByteWriter data;
    data.U16LE(subtype).U8(0x0A).U16LE(0).U32LE(number).Bytes(texts);
    return server::Meta(0x07DA, data.Bytes(FromHex("00 0100 02 1E00")).Data());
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

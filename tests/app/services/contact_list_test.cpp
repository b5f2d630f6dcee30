/*
 * Drives the contact list service through its public calls and checks both the list that results
 * and the events that go out. The fixture gives its tests one account, and its helpers fill it
 * with two groups and four contacts and turn the logged events into short strings, emptying the
 * log as they go. Since ids are handed out in order of creation, the tests name groups and
 * contacts by number. What is stored is looked at after a stop or a restart of the host.
 */
#include "app/services/contacts/contact_list_data.h"
#include "app/services/network/network_service.h"
#include "app/services/protocols/protocols_manager.h"
#include "tests/app/services/sample_host.h"
#include "tests/support/test.h"

#include <gmock/gmock.h>

using namespace Services;
using testing::ElementsAre;

namespace {

constexpr ContactId kContact1 = 0x80000001;

class ContactListData : public testing::Test, public SampleHost {
protected:
    // The events since the last call, with groups as "g1" and contacts as "c1".
    std::vector<std::string> Told()
    {
        Settle();
        std::vector<std::string> lines;
        for (const Event& event : Events().All())
            lines.push_back(event.name.ToUtf8() + Describe(event.d1) + Describe(event.d2));
        Events().Clear();
        return lines;
    }

    // Turns 0x80000003 into " c3", 2 into " g2" and 0 into " g0"; an account shows without its
    // number. A payload that is no integer, such as a text, adds nothing.
    static std::string Describe(const Payload& payload)
    {
        const uintptr_t* id = ValueOf<IntPayload>(payload.get());
        if (!id)
            return "";
        // Has to come before the account check, as a contact id is also above 0x10000001 and would
        // read as an account.
        if (IsContactId(*id))
            return " c" + std::to_string(*id - kContact1 + 1);
        return *id >= 0x10000001 ? " account" : " g" + std::to_string(*id);
    }

    // Friends[ann bob] Work[carol] dave
    void Fill()
    {
        // In a new list this makes groups 1 and 2 and contacts 1 to 4, in the order written here.
        // A group made earlier moves these group numbers up.
        const ContactId friends = AddGroup(account, u"Friends");
        AddContact(account, friends, u"ann");
        AddContact(account, friends, u"bob");
        AddContact(account, AddGroup(account, u"Work"), u"carol");
        AddContact(account, 0, u"dave");
        Told();
    }

    const AccountId account = AddSample(u"me");
};

TEST_F(ContactListData, IsStoredAsNestedNamedFields)
{
    AddContact(account, 0, u"abc");
    AddGroup(account, u"G");
    g_ContactListData->FindOrCreateTemporaryContact(account, u"stranger");
    Stop();

    using namespace std::string_view_literals;
    // Each record is a byte with the length of its name, the name, four bytes with the length of
    // its data, lowest first, and the data. The outer name has 38 characters of kind and 2 of
    // "me", so 0x28; its data is 43 bytes of group and 32 of contact, so 0x4B. The group comes
    // first though it was added after the contact, and the stranger is not stored. The sv suffix
    // keeps the zero bytes, at which a plain literal would end.
    const auto expected = "\x28{00000022-0000-0000-0000-000000000000}me\x4B\0\0\0"
                          "\x05Group\x21\0\0\0\x0EGroup settings\x0E\0\0\0\x08"
                          "CL Alias\x01\0\0\0G\x07"
                          "Contact\x14\0\0\0\x0C"
                          "Account name\x03\0\0\0abc"sv;
    EXPECT_EQ(AsChars(*Stored().GetData(IContactListData::kGuid, u"CL data")), expected);
}

TEST_F(ContactListData, IsLoadedInOneTransactionWithNewIds)
{
    g_ContactListData->DeleteGroup(AddGroup(account, u"Gone"));
    Fill();
    g_ContactListData->SetItemInt16(kContact1, u"Age", 30);
    Restart();

    EXPECT_EQ(DescribeList(account), "Friends[ann bob] Work[carol] dave");
    EXPECT_EQ(g_ContactListData->GetItemInt16(kContact1, u"Age"), 30);
    std::vector<std::string> told = Told();
    told.erase(told.begin(), std::ranges::find(told, "Transaction begin"));
    std::erase(told, "Added account");
    EXPECT_THAT(told, ElementsAre("Transaction begin", "Group added g1", "Contact added c1 g1", "Contact added c2 g1",
                                  "Group added g2", "Contact added c3 g2", "Contact added c4 g0", "Transaction end"));
}

TEST_F(ContactListData, AccountsWithOverlongNamesKeepTheirOwnLists)
{
    // 150 of these letters take 300 bytes in UTF-8, more than a length byte can tell. The two
    // names differ in the last character only, so they would fall together if they were simply
    // cut.
    const CRyvString name = std::u16string(150, u'ж');
    AddContact(AddSample(name + u"1"), 0, u"ann");
    AddContact(AddSample(name + u"2"), 0, u"bob");
    AddContact(account, 0, u"carol");
    Restart();
    EXPECT_EQ(DescribeList(account + 1), "ann");
    EXPECT_EQ(DescribeList(account + 2), "bob");
    EXPECT_EQ(DescribeList(account), "carol");
}

TEST_F(ContactListData, SubscribersCanStillReadWhatIsBeingDeleted)
{
    Fill();
    CRyvString seen;
    // The name is read while the deletion is being announced; a contact that had already left the
    // list would put a question mark into seen.
    Events().On(events::kContactDelete, [&](const Event& event) {
        seen += g_ContactListData->GetItemString(event.Int1(), item_keys::kAccountName).value_or(u"?");
        return 0;
    });
    g_ContactListData->DeleteGroup(1);
    g_ContactListData->DeleteContact(kContact1 + 2);
    // Gone already, and of the wrong kind.
    g_ContactListData->DeleteContact(kContact1);
    // 2 is the group Work and kContact1 + 3 is dave, so neither id fits its call, and both are
    // still listed below.
    g_ContactListData->DeleteContact(2);
    g_ContactListData->DeleteGroup(kContact1 + 3);

    // A contact that goes with its group is announced before it and without the group's id, while
    // one that is deleted alone brings the id along.
    EXPECT_THAT(Told(),
                ElementsAre("Contact delete c1", "Contact delete c2", "Group delete g1", "Contact delete c3 g2"));
    EXPECT_EQ(seen, u"annbobcarol");
    EXPECT_EQ(DescribeList(account), "Work[] dave");
    EXPECT_EQ(g_ContactListData->GetItemAccount(kContact1), 0u);
}

TEST_F(ContactListData, DeletionsReachEverySubscriberThoughOneIsLate)
{
    Stop();
    CServicesManager bus(50ms);
    CNetworkService network(bus);
    CContactListData list(bus);
    Protocols::CProtocolsManager manager(bus);
    bus.FireLoaded();
    const AccountId account = manager.CreateAccount(sample::kKind);
    // The list gives no group for an account it does not know, so it first finishes the work that
    // the new account has queued.
    list.FinishQueuedWork();
    const ContactId group = list.AddGroup(account);
    const ContactId inGroup = list.AddContact(account, group), alone = list.AddContact(account, 0);
    const ContactId moved = list.AddContact(account, 0);

    EventLog first(bus), late(bus), last(bus);
    for (const EventLog* log : {&first, &late, &last}) {
        for (const auto event : {events::kContactDelete, events::kGroupDelete})
            bus.Subscribe(IContactListData::kGuid, event, log->Id());
    }
    // Late for each event, and so for as long as the bus waits: the last must have heard it first.
    std::atomic<int> lastHeard = 0;
    const auto hear = [&](const Event&) { return ++lastHeard, 0; };
    const auto wait = [&, seen = 0](const Event&) mutable {
        EXPECT_TRUE(WaitUntil([&] { return lastHeard > seen; }));
        return ++seen, 0;
    };
    for (const auto event : {events::kContactDelete, events::kGroupDelete}) {
        last.On(event, hear);
        late.On(event, wait);
    }

    list.DeleteGroup(group);
    list.DeleteContact(alone);
    // A move also announces a deletion, so this contact is the fourth id expected below.
    list.MoveContact(moved, list.AddGroup(account));
    list.FinishQueuedWork();
    for (EventLog* log : {&first, &late, &last}) {
        log->FinishQueuedWork();
        std::vector<uint32_t> told;
        for (const Event& event : log->All())
            told.push_back(event.Int1());
        EXPECT_THAT(told, ElementsAre(inGroup, group, alone, moved)) << log->Id();
    }
}

TEST_F(ContactListData, AMoveIsADeletionAndAnAddition)
{
    // Made before the filling, this group takes number 1, so Friends is 2 here and Work is 3.
    const ContactId foreign = AddGroup(AddSample(u"other"), u"Foreign");
    Fill();
    g_ContactListData->MoveContact(kContact1 + 3, 3);
    g_ContactListData->MoveContact(kContact1, 3);
    // None of these is a group of this account: 0 is no group, the second belongs to another
    // account and the third is a contact. Bob has to stay in Friends, without any event.
    for (const ContactId nowhere : {ContactId(0), foreign, kContact1})
        g_ContactListData->MoveContact(kContact1 + 1, nowhere);

    EXPECT_THAT(Told(),
                ElementsAre("Contact delete c4", "Contact added c4 g3", "Contact delete c1 g2", "Contact added c1 g3"));
    EXPECT_EQ(DescribeList(account), "Friends[bob] Work[ann carol dave]");
}

TEST_F(ContactListData, AChangedAccountIsEmptiedAndADeletedOneForgotten)
{
    Fill();
    // The log was registered right after the account manager, so the manager's listener has the id
    // just below it. The event goes there in the name of the sample protocol.
    const ListenerId manager = Events().Id() - 1;
    g_ServicesManager.SendToListener(manager, sample::kKind, events::kAccountChanged, MakeInt(account), nullptr,
                                     Delivery::Post);
    std::vector<std::string> told = Told();
    std::erase(told, "Account changed account");
    EXPECT_THAT(told, ElementsAre("Transaction begin", "Contact delete c4 g0", "Contact delete c3", "Group delete g2",
                                  "Contact delete c1", "Contact delete c2", "Group delete g1", "Transaction end"));

    const ContactId group = AddGroup(account, u"New");
    EXPECT_NE(group, 0u);
    g_ProtocolsManager->DeleteAccount(account);
    Settle();
    CRyvArray<ContactListRow> rows;
    EXPECT_FALSE(g_ContactListData->EnumerateAccountItems(account, rows));
    EXPECT_EQ(g_ContactListData->AddGroup(account), 0u);
    EXPECT_EQ(g_ContactListData->AddContact(account, group), 0u);
}

TEST_F(ContactListData, OnlyTheOutermostTransactionIsAnnounced)
{
    Told();
    // An end without a beginning is passed over: it sends nothing and does not disturb the pair
    // that follows.
    g_ContactListData->EndTransaction();
    {
        const ContactListTransaction outer(*g_ContactListData);
        const ContactListTransaction inner(*g_ContactListData);
    }
    EXPECT_THAT(Told(), ElementsAre("Transaction begin", "Transaction end"));
}

TEST_F(ContactListData, TemporaryContactsAreFoundAgainAndNeverAnnounced)
{
    IContactListData& list = *g_ContactListData;
    const AccountId other = AddSample(u"other");
    Fill();
    EXPECT_EQ(list.FindOrCreateTemporaryContact(account, u"bob"), kContact1 + 1);
    const ContactId stranger = list.FindOrCreateTemporaryContact(account, u"Bob");
    const ContactId othersStranger = list.FindOrCreateTemporaryContact(other, u"Bob");
    EXPECT_EQ(list.FindOrCreateTemporaryContact(account, u"Bob"), stranger);
    EXPECT_EQ(list.GetItemString(stranger, item_keys::kAccountName), u"Bob");

    list.DeleteTemporaryContact(kContact1);
    // The stranger goes first through the same four calls, and none of them may leave an event.
    // The 7 is a message's number, which the helper shows as g7.
    for (const ContactId contact : {stranger, kContact1}) {
        list.NotifyContactChanged(contact);
        list.SetContactStatus(contact, {});
        list.ReportMessageReceived(contact, {});
        list.ReportMessageAck(contact, 7);
    }
    EXPECT_THAT(Told(), ElementsAre("Contact changed c1", "Contact status changed c1", "Message received c1",
                                    "Message ack received c1 g7"));

    list.DeleteTemporaryContacts(account);
    EXPECT_FALSE(list.IsTemporaryContact(stranger));
    EXPECT_TRUE(list.IsTemporaryContact(othersStranger));
}

TEST_F(ContactListData, MessagesUnderWayAtQuitArriveWithTheirNames)
{
    constexpr int kCount = 2000;
    Fill();
    std::atomic<int> arrived = 0;
    Events().On(events::kMessageReceived, [&](const Event& event) {
        arrived += g_ProtocolsManager->GetAccountName(g_ContactListData->GetItemAccount(event.Int1()), false) == u"me";
        return 0;
    });
    for (int i = 0; i < kCount; ++i)
        g_ContactListData->ReportMessageReceived(kContact1, {});
    // Stopped right after the last report, so whatever is still on its way has to be delivered
    // while both services can answer.
    Stop();
    EXPECT_EQ(arrived, kCount);
}

TEST_F(ContactListData, StrangersNeedAVerdictAndTheUsersLeave)
{
    const ContactId stranger = g_ContactListData->FindOrCreateTemporaryContact(account, u"eve");
    EXPECT_TRUE(g_ContactListData->ReportMessageFromNotInList(stranger, {}));
    acceptsStrangers = false;
    EXPECT_FALSE(g_ContactListData->ReportMessageFromNotInList(stranger, {}));

    EXPECT_FALSE(g_ContactListData->GetReceiveFromNotInList());
    acceptsOnlyListedSenders = true;
    EXPECT_TRUE(g_ContactListData->GetReceiveFromNotInList());
    acceptsOnlyListedSenders = false;
    g_SettingsService->SetInt8(IContactListData::kGuid, u"Receive messages from contacts not in cl", 1);
    EXPECT_TRUE(g_ContactListData->GetReceiveFromNotInList());
}

TEST_F(ContactListData, APropertyIsReadOnlyAsWhatItWasStoredAs)
{
    const ContactId contact = AddContact(account, 0, u"");
    EXPECT_FALSE(g_ContactListData->GetItemString(contact, item_keys::kAccountName));
    g_ContactListData->SetItemInt32(contact, u"Key", 1);
    // The second write replaces the first together with its type, so the 32-bit read finds nothing
    // although a 2 would fit.
    g_ContactListData->SetItemInt8(contact, u"Key", 2);
    EXPECT_FALSE(g_ContactListData->GetItemInt32(contact, u"Key"));
    EXPECT_EQ(g_ContactListData->GetItemInt8(contact, u"Key"), 2);
}

} // namespace

#include "tests/protos/tuk/tuk_test.h"

namespace {

using enum SnacId;

const CTlv kAwaiting(0x66);

// Ids are unique only within a group, so 7 and 9 share one.
struct TukListEdit : testing::Test {
    TukListEdit()
    {
        rig.LogIn({Group(u"", 0), Contact(u"7", 1, 1024, {CTlv(0x131, "Seven")}), Group(u"A", 1), Contact(u"8", 1, 2),
                   Group(u"B", 1025), Contact(u"9", 1025, 1024), server::Privacy(4)});
    }

    AccountRig rig;
    Protocols::IProtocolsManager& manager = *g_ProtocolsManager;
};

TEST_F(TukListEdit, TakesEffectOnlyWhenTheServerAgrees)
{
    manager.CreateGroup(rig.account, u"C");
    manager.CreateGroup(rig.account, u"D");
    manager.RenameGroup(rig.account, rig.Group(u"A"), u"Я");
    manager.RenameContact(rig.account, rig.Contact(u"9"), u"Nine");
    manager.RenameContact(rig.account, rig.Contact(u"7"), u"Refused");
    rig.Receive(server::SnacFrame(RosterAck, Bytes(2), 0x80000000));
    EXPECT_EQ(rig.List(), "A[7 8] B[9]");

    const auto edits = rig.AnswerEdits({0, 12, 0, 0, 2});
    ASSERT_THAT(IdsOf(edits), ElementsAre(RosterAdd, RosterAdd, RosterUpdate, RosterUpdate, RosterUpdate));
    EXPECT_EQ(edits[0].Item(), Group(u"C", 1026));
    EXPECT_EQ(edits[1].Item(), Group(u"D", 1027));
    EXPECT_EQ(edits[3].Item(), Contact(u"9", 1025, 1024, {CTlv(0x131, "Nine")}));
    EXPECT_EQ(rig.List(), "Я[7 8] B[9] C[]");
    EXPECT_EQ(rig.Alias(u"9"), u"Nine");
    EXPECT_EQ(rig.Alias(u"7"), u"Seven");
    EXPECT_THAT(rig.Warnings(), ElementsAre("Can't add item (limit of this type of items exceeded)", "Item not found"));
}

TEST_F(TukListEdit, DeletionsInFlightTogetherEachHitTheirOwnContact)
{
    manager.DeleteContact(rig.account, rig.Contact(u"9"));
    manager.DeleteContact(rig.account, rig.Contact(u"8"));
    rig.AnswerEdits();
    EXPECT_EQ(rig.List(), "A[7] B[]");
}

TEST_F(TukListEdit, GroupIsDeletedWithItsMembers)
{
    manager.DeleteGroup(rig.account, rig.Group(u"A"));
    const auto edits = rig.AnswerEdits();
    ASSERT_THAT(IdsOf(edits), ElementsAre(RosterDelete, RosterDelete, RosterDelete));
    EXPECT_EQ(edits[2].Item(), Group(u"A", 1));
    EXPECT_EQ(rig.List(), "B[9]");
    rig.Receive(server::Message("7", "still here"));
    EXPECT_EQ(rig.List(), "B[9] 7");
}

TEST_F(TukListEdit, ContactsOutsideGroupsNeverTouchTheServer)
{
    rig.Receive(Join({server::Message("4", "a"), server::Message("5", "b"), server::Message("6", "c")}));
    manager.RenameContact(rig.account, rig.Contact(u"4"), u"Four");
    manager.MoveContact(rig.account, rig.Contact(u"4"), rig.Group(u"A"));
    manager.DeleteContact(rig.account, rig.Contact(u"5"));
    rig.host.Settle();
    EXPECT_EQ(rig.List(), "A[7 8] B[9] 4 6");
    manager.DeleteGroup(rig.account, 0);
    EXPECT_THAT(rig.TakeSent(), IsEmpty());
    EXPECT_EQ(rig.List(), "A[7 8] B[9]");
}

// The server tells nothing of a contact that awaits authorization, so what it told before no longer holds.
TEST_F(TukListEdit, MoveIsRetriedOnceAsAwaitingAuthorizationAndThenShowsNoPresence)
{
    const ContactId seven = rig.Contact(u"7");
    rig.Receive(server::Arrival("7"));
    EXPECT_EQ(rig.Icons(u"7"), "status_online");
    manager.MoveContact(rig.account, seven, rig.Group(u"B"));
    EXPECT_THAT(IdsOf(rig.AnswerEdits({0, 14})), ElementsAre(RosterDelete, RosterAdd));
    EXPECT_EQ(rig.AnswerEdits().at(0).Item(), Contact(u"7", 1025, 1026, {CTlv(0x131, "Seven"), kAwaiting}));
    EXPECT_EQ(rig.List(), "A[8] B[7 9]");
    EXPECT_EQ(rig.Contact(u"7"), seven);
    EXPECT_EQ(rig.Icons(u"7"), "status_offline authorization_required");
    rig.Receive(server::Arrival("7"));
    EXPECT_EQ(rig.Icons(u"7"), "status_online authorization_required");

    manager.MoveContact(rig.account, rig.Contact(u"8"), rig.Group(u"B"));
    rig.AnswerEdits({0, 14});
    EXPECT_EQ(rig.AnswerEdits({14}).size(), 1u);
    EXPECT_THAT(rig.TakeSent(), IsEmpty());
    EXPECT_EQ(rig.List(), "A[] B[7 9] 8");
}

TEST_F(TukListEdit, MoveThatIsRefusedOutrightChangesNothing)
{
    manager.MoveContact(rig.account, rig.Contact(u"7"), rig.Group(u"B"));
    rig.AnswerEdits({10, 10});
    EXPECT_EQ(rig.List(), "A[7 8] B[9]");
}

TEST(TukRepeatedName, OutlivesOneOfItsGroupsAndIsDeletedEverywhere)
{
    AccountRig rig;
    rig.LogIn({Group(u"A", 1), Group(u"B", 2), Group(u"C", 3), Contact(u"7", 1, 1), Contact(u"7", 2, 2),
               Contact(u"7", 3, 3)});
    g_ProtocolsManager->DeleteGroup(rig.account, rig.Group(u"A"));
    rig.AnswerEdits();
    EXPECT_EQ(rig.List(), "B[7] C[]");
    g_ProtocolsManager->DeleteContact(rig.account, rig.Contact(u"7"));
    EXPECT_EQ(rig.AnswerEdits().size(), 2u);
    EXPECT_EQ(rig.List(), "B[] C[]");
}

} // namespace

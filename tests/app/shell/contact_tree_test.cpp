/*
 * Checks the contact list's tree without a window: what rows it draws, in what order, where they
 * lie, and which one is selected. Each test builds on a fixture with one account and two groups,
 * changes the tree through its public calls, and compares a drawn list of row names with an
 * expected string. Contacts in group 0 appear as strangers under "[Not in list]". Mode, filter and
 * selection are state of the tree, so the steps within a test depend on those before them.
 */
#include "app/shell/contact_tree/contact_tree.h"

#include "tests/support/test.h"

#include <algorithm>
#include <random>

namespace {

constexpr uint32_t kAccount = 0x10000001;
constexpr uint32_t kFriends = 1;
constexpr uint32_t kWork = 2;
constexpr int kOffline = 0;
constexpr int kConnecting = 1;
constexpr int kOnline = 2;
constexpr int kWidth = 240;

// Contacts are named by one letter, which is also their id.
uint32_t Id(char letter)
{
    // The high bit keeps these ids apart from the group ids 1 and 2 and from the account's id: 'a'
    // becomes 0x80000061.
    return 0x80000000u + static_cast<uint32_t>(letter);
}

ContactStatusInfo StatusOf(int code)
{
    ContactStatusInfo status;
    status.statusIndex = code;
    return status;
}

std::string NameOf(const CCLItem* item)
{
    if (!item)
        return "nothing";
    switch (item->GetKind()) {
    // The id of a special group is used as an index into the three names without a check, so it
    // must be 0, 1 or 2.
    case CCLItem::Kind::SpecialGroup: return std::array{"[Online]", "[Offline]", "[Not in list]"}[item->GetId()];
    case CCLItem::Kind::Account: return "<" + static_cast<const CCLAccountItem*>(item)->GetName().ToUtf8() + ">";
    case CCLItem::Kind::Group: return "[" + static_cast<const CCLGroupItem*>(item)->GetName().ToUtf8() + "]";
    default:
        // The star marks an unread contact. Tap() compares whole names, so an unread contact would
        // have to be tapped with its star.
        return static_cast<const CCLContactItem*>(item)->GetContact().name.ToUtf8() + (item->IsUnread() ? "*" : "");
    }
}

class ContactTree : public testing::Test {
protected:
    ContactTree()
    {
        tree.AddAccount(kAccount, u"me", -1, true);
        tree.AddGroup(kAccount, kFriends, u"Friends", true);
        tree.AddGroup(kAccount, kWork, u"Work", true);
    }

    // Adds one contact per letter, in the order given. Group 0 stands for no group. The status is
    // the one the contact is added with; Report() is the way to change it afterwards.
    void Add(std::string_view letters, uint32_t group, int status = kOffline)
    {
        for (const char letter : letters)
            tree.AddContact({Id(letter), kAccount, group, CRyvString::FromUtf8({&letter, 1}), StatusOf(status)});
    }

    PresenceChange Report(char letter, int status) { return tree.SetContactStatus(Id(letter), StatusOf(status)); }

    // Joins the names of the rows in drawing order. The default clip is far taller than any list
    // here, so a row that is missing from the result is hidden, not cut off.
    std::string Rows(RECT clip = {0, 0, kWidth, 100000})
    {
        std::string rows;
        tree.GetRoot().Draw(
            [&](const CCLItem& item, const RECT&) { rows += (rows.empty() ? "" : " ") + NameOf(&item); }, 0, clip);
        return rows;
    }

    // The mode stays set afterwards, so a later Rows() without a mode still draws in this one.
    std::string Rows(CLMode mode)
    {
        tree.SetMode(mode);
        return Rows();
    }

    // Picks through the hit test at the row's top left corner, as a real tap would, so the
    // selection also learns its column. A name that is not drawn leaves the selection unchanged.
    void Tap(std::string_view name)
    {
        tree.GetRoot().Draw(
            [&](const CCLItem& item, const RECT& box) {
                if (NameOf(&item) == name)
                    tree.GetSelection().Pick(*tree.GetRoot().HitTest(box.left, box.top, kWidth));
            },
            0, {0, 0, kWidth, 100000});
    }

    std::string Selected() { return NameOf(tree.GetSelection().Get()); }

    CContactTree tree{CLMetrics{}, CLMode::Groups, false};
};

TEST_F(ContactTree, SortsUnreadThenOnlineThenByName)
{
    Add("dBz", kFriends);
    Add("ya", kFriends, kOnline);
    Add("s", 0);
    tree.MarkContact(Id('z'), {1, 22});
    // The offline z comes first because it is unread, then a and y who are online. B stands before
    // d, so case does not count.
    EXPECT_EQ(Rows(), "<me> [Friends] z* a y B d [Work] [Not in list] s");
    // The three are a, y and the offline but unread z.
    EXPECT_EQ(tree.FindGroupItem(kFriends, kAccount)->CountActiveChildren(), 3);
}

// Ties, renamed contacts and connecting ones all defeat a plain binary search.
TEST_F(ContactTree, AContactGoesBeforeTheFirstThatSortsBehindIt)
{
    // The fixed seed makes a failing round repeatable. Thirty contacts share six names, so ties
    // are certain.
    std::mt19937 random(7);
    const auto randomName = [&] { return CRyvString(std::u16string(1, static_cast<char16_t>(u'a' + random() % 6))); };
    const CCLItem& group = *tree.FindGroupItem(kFriends, kAccount);
    for (uint32_t id = 1; id <= 30; ++id)
        tree.AddContact({id, kAccount, kFriends, randomName(), {}});

    for (int round = 0; round < 3000; ++round) {
        const auto id = static_cast<uint32_t>(1 + random() % 30);
        if (round % 200 == 0)
            tree.RenameContact(id, randomName());
        // Copied after a possible rename, so the model starts from whatever order the rename left
        // behind.
        std::vector expected(group.GetChildren().begin(), group.GetChildren().end());
        auto* item = static_cast<CCLContactItem*>(*std::ranges::find(expected, id, &CCLItem::GetId));

        // Rounds 0, 150, 300 and so on report connecting; the others report 0 or 2, offline or
        // online.
        tree.SetContactStatus(id, StatusOf(round % 150 == 0 ? kConnecting : static_cast<int>(random() % 2) * kOnline));

        std::erase(expected, item);
        // Runs after the status was set, so the comparison sees the contact's new status. If
        // nobody sorts behind it, the search gives the end and the contact goes last.
        const auto sortsBehind = [&](CCLItem* other) {
            return static_cast<CCLContactItem*>(other)->Compare(*item) > 0;
        };
        expected.insert(std::ranges::find_if(expected, sortsBehind), item);
        ASSERT_TRUE(std::ranges::equal(group.GetChildren(), expected)) << round;
    }
}

TEST_F(ContactTree, DrawingHitTestingAndLayoutAgree)
{
    Add("abcde", kFriends);
    Add("fg", kWork);
    for (int columns = 1; columns <= 4; ++columns) {
        tree.SetColumns(columns);
        int bottom = 0;
        tree.GetRoot().Draw(
            [&](const CCLItem& item, const RECT& box) {
                EXPECT_EQ(item.GetTop(), box.top) << NameOf(&item);
                EXPECT_EQ(tree.GetRoot().HitTest(box.left, box.top, kWidth), &item);
                // Boxes exclude their right and bottom edges, so the last pixel that belongs to a
                // row is one less in both directions.
                EXPECT_EQ(tree.GetRoot().HitTest(box.right - 1, box.bottom - 1, kWidth), &item);
                bottom = box.bottom;
            },
            0, {0, 0, kWidth, 1000});
        EXPECT_EQ(tree.GetRoot().GetTotalHeight(), bottom);
        EXPECT_EQ(tree.GetRoot().HitTest(0, bottom, kWidth), nullptr);
    }

    tree.SetColumns(2);
    // A heading is 18 high and a contact row 20. Five contacts in two columns need three rows, the
    // last one half empty.
    EXPECT_EQ(tree.FindGroupItem(kFriends, kAccount)->GetTotalHeight(), 18 + 3 * 20);
    // The account and the group heading take 36, two contact rows 40 more, so y 76 is the top of
    // the row that holds e alone.
    EXPECT_EQ(tree.GetRoot().HitTest(kWidth - 1, 36 + 2 * 20, kWidth), nullptr) << "beside the last contact";
    // The row of a and b ends at 56 and is left out. The row of c and d reaches from 56 to 76 and
    // is cut by the clip but still drawn, and [Work] begins at 96, just inside.
    EXPECT_EQ(Rows({0, 60, kWidth, 97}), "c d e [Work]");
    tree.FindGroupItem(kFriends, kAccount)->SetExpanded(false);
    EXPECT_EQ(Rows(), "<me> [Friends] [Work] f g");
}

TEST_F(ContactTree, SimpleModeFollowsStatusReports)
{
    Add("a", kFriends, kOnline);
    Add("b", kFriends);
    Add("s", 0);
    // Although a was added as online, it stands under [Offline] until a report says otherwise.
    EXPECT_EQ(Rows(CLMode::Simple), "[Online] [Offline] a b [Not in list] s");

    EXPECT_EQ(Report('a', kOnline), PresenceChange::SignedOn);
    // Status 11 also counts as online, so going there from 2 is no change of presence.
    EXPECT_EQ(Report('a', 11), PresenceChange::None);
    EXPECT_EQ(Report('s', kOnline), PresenceChange::SignedOn);
    tree.RemoveContact(Id('b'));
    // [Offline] goes with its last contact, while [Not in list] stays although s is now under
    // [Online].
    EXPECT_EQ(Rows(), "[Online] a s [Not in list]");

    EXPECT_EQ(Report('a', kOffline), PresenceChange::SignedOff);
    EXPECT_EQ(Report('x', kOnline), PresenceChange::None);
    EXPECT_EQ(Rows(), "[Online] s [Offline] a [Not in list]");
}

TEST_F(ContactTree, OnlyOnlineShowsThoseWhoAreOnlineOrUnread)
{
    Add("ab", kFriends);
    Add("s", 0);
    tree.SetOnlyOnline(true);
    // Added while the filter is on, to check that it also applies to newcomers. The offline
    // stranger s is shown regardless.
    Add("w", kWork);
    EXPECT_EQ(Rows(), "<me> [Not in list] s");

    Report('b', kOnline);
    tree.MarkContact(Id('w'), {1, 22});
    EXPECT_EQ(Rows(), "<me> [Friends] b [Work] w* [Not in list] s");
    // An unread contact counts as online here too, and comes first.
    EXPECT_EQ(Rows(CLMode::Simple), "[Online] w* b [Not in list] s");

    Report('b', kOffline);
    tree.RemovePendingEvents(Id('w'));
    EXPECT_EQ(Rows(), "[Online] [Not in list] s");
    EXPECT_EQ(Rows(CLMode::Groups), "<me> [Not in list] s");

    tree.SetOnlyOnline(false);
    EXPECT_EQ(Rows(), "<me> [Friends] a b [Work] w [Not in list] s");
}

TEST_F(ContactTree, AMarkLastsUntilItsLastEventIsAnswered)
{
    Add("ab", kFriends);
    tree.MarkContact(Id('b'), {1, 25});
    tree.MarkContact(Id('b'), {2, 22});
    // The second number of a mark is its icon. The oldest event decides, so 25 wins over the later
    // 22.
    EXPECT_EQ(tree.GetPendingEvents().GetOldestIcon(Id('b')), 25);
    EXPECT_TRUE(tree.FindAccountItem(kAccount)->IsUnread());
    EXPECT_FALSE(tree.FindGroupItem(kWork, kAccount)->IsUnread());

    EXPECT_EQ(tree.UnmarkEvent(1), Id('b'));
    EXPECT_EQ(tree.UnmarkEvent(1), std::nullopt);
    EXPECT_EQ(Rows(), "<me> [Friends] b* a [Work]");
    EXPECT_EQ(tree.UnmarkEvent(2), Id('b'));
    EXPECT_EQ(Rows(), "<me> [Friends] a b [Work]");

    tree.MarkContact(Id('a'), {3, 22});
    tree.MarkContact(Id('a'), {4, 22});
    EXPECT_EQ(tree.RemovePendingEvents(Id('a')), 2);
    EXPECT_EQ(tree.RemovePendingEvents(Id('a')), 0);
    // An unknown contact gives no value, which differs from the 0 of a known contact without
    // events.
    EXPECT_EQ(tree.RemovePendingEvents(Id('x')), std::nullopt);
}

TEST_F(ContactTree, AMarkFollowsAMoveAndEndsWithADeletion)
{
    Add("abc", kFriends);
    tree.MarkContact(Id('a'), {1, 22});
    tree.MarkContact(Id('b'), {2, 22});
    tree.MarkContact(Id('s'), {3, 22}); // a stranger's message can overtake the stranger
    tree.RemoveContact(Id('b'));
    tree.RemoveContact(Id('a'));
    // The predicate names the contacts whose marks go. Only b's does; a's waits for the contact to
    // come back in another group.
    tree.DropMarksOfAbsent([](uint32_t contact) { return contact == Id('b'); });
    Add("a", kWork);
    Add("s", 0);

    EXPECT_EQ(Rows(), "<me> [Friends] c [Work] a* [Not in list] s*");
    EXPECT_FALSE(tree.FindGroupItem(kFriends, kAccount)->IsUnread());
    EXPECT_TRUE(tree.FindGroupItem(kWork, kAccount)->IsUnread());
    EXPECT_EQ(tree.UnmarkEvent(2), std::nullopt);
}

TEST_F(ContactTree, AMovedContactStaysOnline)
{
    Add("a", kFriends);
    Report('a', kOnline);
    tree.SetOnlyOnline(true);
    tree.RemoveContact(Id('a'));
    Add("a", kWork, kOnline);
    EXPECT_EQ(Rows(), "<me> [Work] a");
    // The earlier report outlives the removal: a contact that was merely added as online would
    // stand under [Offline].
    EXPECT_EQ(Rows(CLMode::Simple), "[Online] a");
}

TEST_F(ContactTree, ArrowKeysKeepTheirColumn)
{
    // a b c   [Friends]
    // d e
    // f g h   [Work]
    Add("abcde", kFriends);
    Add("fgh", kWork);
    tree.SetColumns(3);
    const struct {
        const char* start;
        std::string_view keys;
        const char* end;
    } cases[] = {
        {"b", "D", "e"},         {"c", "D", "e"},      {"c", "DU", "c"},        {"c", "DD", "[Work]"},
        {"c", "DDD", "h"},       {"d", "D", "[Work]"}, {"f", "UU", "d"},        {"h", "UU", "e"},
        {"b", "U", "[Friends]"}, {"b", "UUU", "<me>"}, {"d", "L", "[Friends]"}, {"e", "LLD", "a"},
        {"a", "RRR", "c"},       {"d", "RR", "e"},     {"g", "D", "g"},         {"<me>", "LD", "[Friends]"},
    };
    CCLSelection& selection = tree.GetSelection();
    for (const auto& [start, keys, end] : cases) {
        Tap(start);
        for (const char key : keys) {
            // The order must match the letters of "LRUD", whose position is the index.
            constexpr std::array moves{&CCLSelection::MoveLeft, &CCLSelection::MoveRight, &CCLSelection::MoveUp,
                                       &CCLSelection::MoveDown};
            (selection.*moves[std::string_view("LRUD").find(key)])();
        }
        EXPECT_EQ(Selected(), end) << start << ' ' << keys;
    }
}

TEST_F(ContactTree, TheSelectionLeavesWhatGoesOrHides)
{
    Add("abc", kFriends);
    Add("w", kWork);
    Tap("b");
    tree.RemoveContact(Id('b'));
    EXPECT_EQ(Selected(), "a");
    tree.RemoveContact(Id('a'));
    // With no contact before a, the selection goes up to the heading, not on to c.
    EXPECT_EQ(Selected(), "[Friends]");
    Tap("w");
    tree.RemoveGroup(kWork);
    EXPECT_EQ(Selected(), "[Friends]");

    tree.SetOnlyOnline(true);
    Report('c', kOnline);
    Tap("c");
    Report('c', kOffline);
    tree.GetSelection().LeaveHiddenRows();
    // Hiding c hides its group as well, so the account is the nearest row left.
    EXPECT_EQ(Selected(), "<me>");

    tree.RemoveAccount(kAccount);
    EXPECT_EQ(Selected(), "nothing");
}

TEST_F(ContactTree, AnAccountTakesItsContactsOutOfBothTrees)
{
    Add("ab", kFriends);
    Add("s", 0);
    tree.SetMode(CLMode::Simple);
    Tap("b");
    tree.RemoveAccount(kAccount);
    // Contacts that arrive for an account already removed must not show up.
    Add("late", kFriends);
    tree.GetSelection().LeaveHiddenRows();
    EXPECT_EQ(Rows(), "[Online]");
    EXPECT_EQ(Selected(), "[Online]");
}

} // namespace

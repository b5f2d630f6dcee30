/*
 * Drives the real main window, with services, a sample plug-in and history files behind it,
 * through keys, taps and menus. Tests report events to the contact list as an account would, wait
 * until these have reached the windows, then look at the screen's texts and pixels, the plug-in's
 * journal or the stored history. Reports are handled asynchronously, so a check of something that
 * should appear waits for it, and a check that something is absent first settles what is queued.
 * Answers to menus and dialogs are queued before the key or tap that opens them.
 */
#include "app/shell/main_wnd.h"

#include "app/services/built_in_services.h"
#include "app/services/protocols/protocols_manager.h"
#include "app/ui/global_settings.h"
#include "tests/app/services/sample_plugin.h"
#include "tests/support/test.h"
#include "tests/support/ui_driver.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::EndsWith;

constexpr int kOnline = 2;

// The whole program around an account of the sample plug-in; the test plays that account's network.
class MainWnd : public testing::Test {
protected:
    // Builds the folder first, as the window and the plug-in are loaded from it, then the window,
    // the account and its first contact. Each test starts with bob in the group Friends already on
    // screen.
    void SetUp() override
    {
        folder.Link("Skins");
        std::filesystem::create_directories(folder.Path() / "Protos/Sample");
        std::filesystem::create_symlink(SAMPLE_PLUGIN, folder.Path() / "Protos/Sample/Sample.so");
        // Init() itself opens a dialog and does not return until that is answered, so the answer
        // has to be waiting beforehand.
        ui.InNextModal([&] { ui.Key(VK_TSOFT2); });
        ASSERT_TRUE(window->Init());

        account = static_cast<Protocols::CProtocolsManager*>(g_ProtocolsManager)
                      ->CreateAccountWithSettings(sample::kKind, {CNamedField::String(sample::kName, u"me")});
        FinishQueuedServicesWork();
        friends = AddGroup(u"Friends");
        bob = AddContact(u"bob", friends);
        ASSERT_TRUE(Appears(u"bob"));
    }

    // The name is set before the notification, so whoever hears of the group can already read it.
    ContactId AddGroup(const CRyvString& name)
    {
        const ContactId group = List().AddGroup(account);
        List().SetItemString(group, item_keys::kAlias, name);
        List().NotifyGroupAdded(group);
        return group;
    }

    // Sets both names to the same text, since history files and rows are looked up by it. Group 0
    // makes the contact a stranger under "Not in list".
    ContactId AddContact(const CRyvString& name, ContactId group)
    {
        const ContactId contact = List().AddContact(account, group);
        List().SetItemString(contact, item_keys::kAccountName, name);
        List().SetItemString(contact, item_keys::kAlias, name);
        List().NotifyContactAdded(contact);
        return contact;
    }

    static Services::IContactListData& List() { return *g_ContactListData; }

    static void Receive(ContactId from, const CRyvString& text)
    {
        List().ReportMessageReceived(from, {.contact = from, .text = text});
    }

    // Returns when all that was reported so far has reached the windows.
    void Settle()
    {
        // A deletion waits for both of the windows' listeners.
        List().DeleteContact(List().AddContact(account, 0));
        FinishQueuedServicesWork();
        ui.Settle();
    }

    bool Appears(std::u16string_view text)
    {
        return ui.WaitFor([&] { return ui.Shows(text); });
    }

    // Runs `choose` inside the menu of that row.
    void InMenuOf(std::u16string_view row, std::function<void()> choose)
    {
        ui.TapText(row);
        ui.InNextModal(std::move(choose));
        ui.Key(VK_APPS);
    }

    void OpenChat(std::u16string_view contact)
    {
        ui.TapText(contact);
        ui.Key(VK_RETURN);
    }

    // Those of the screen's texts that begin with the prefix, in order.
    std::vector<std::string> Shown(std::u16string_view prefix)
    {
        std::vector<std::string> texts;
        for (const std::u16string& text : ui.ScreenTexts()) {
            if (text.starts_with(prefix))
                texts.push_back(CRyvString(text).ToUtf8());
        }
        return texts;
    }

    // The journal is the plug-in's record of the commands it was given, each ended by a semicolon.
    // It must exist already, since the value is taken without a check.
    std::string Journal() const { return g_ProtocolsManager->GetString(account, sample::kJournal)->ToUtf8(); }

    // A notice's line, which has no text of its own, by its two texts.
    static std::vector<std::string> History(const CRyvString& contact)
    {
        CRyvArray<MessageLine> lines;
        CHistoryFile::ReadAll({u"Sample", u"me", contact}, {}, lines);
        std::vector<std::string> texts;
        for (const MessageLine& line : lines)
            texts.push_back((line.kind == LineKind::Service ? line.name + line.timeText : line.text).ToUtf8());
        return texts;
    }

    // The pixels in front of a text: a message's icon, and the name.
    std::vector<uint32_t> Front(std::u16string_view text)
    {
        std::vector<uint32_t> pixels;
        const std::optional<RECT> place = ui.WhereIs(text);
        const Bitmap screen = ui.Screenshot();
        for (int y = place ? place->top : 0; place && y < place->bottom; ++y) {
            for (int x = 0; x < place->left; ++x)
                pixels.push_back(screen.GetPixel({x, y}));
        }
        return pixels;
    }

    // Members are destroyed in reverse order: the window goes first, while the driver and the
    // folder it uses still exist.
    ProgramFolder folder;
    UiDriver ui{{360, 560}};
    // Optional so that a test can destroy the window early and look at what it left on disk.
    std::optional<CMainWnd> window{std::in_place};
    AccountId account = 0;
    ContactId friends = 0;
    ContactId bob = 0;
};

TEST_F(MainWnd, OnlyQuitClosesIt)
{
    SendMessage(window->Handle(), WM_CLOSE);
    EXPECT_TRUE(IsWindow(window->Handle()));
    ui.InNextModal([&] { ui.TapText(u"Quit Ryv"); });
    ui.Key(VK_TSOFT1);
    EXPECT_FALSE(IsWindow(window->Handle()));
    // Run() is entered after the window has gone and must still return, with 0.
    EXPECT_EQ(window->Run(), 0);
}

TEST_F(MainWnd, TheRightSoftKeyNamesTheSelection)
{
    for (const auto& [row, label] : {std::pair{u"bob", u"Contact"}, {u"Friends", u"Group"}, {u"me", u"Account"}}) {
        ui.TapText(row);
        EXPECT_TRUE(ui.WaitFor([&, label = label] { return ui.SoftKeyCaption(1) == label; }));
    }
    // The account was tapped last and has no row in simple mode. The selection has to leave it,
    // and the caption goes empty.
    ui.InNextModal([&] { ui.TapText(u"Simple mode"); });
    ui.Key(VK_TSOFT1);
    EXPECT_TRUE(ui.WaitFor([&] { return ui.SoftKeyCaption(1).empty(); }));
}

TEST_F(MainWnd, MenusOfferOnlyWhatAppliesToTheirItem)
{
    AddContact(u"stranger", 0);
    ASSERT_TRUE(Appears(u"stranger"));
    const auto expectMenu = [&](std::u16string_view row, const char* rename) {
        InMenuOf(row, [&] {
            // Compares the whole list of matches, so a second entry beginning with "Rename" would
            // fail as well. A null name means that no such entry may be there.
            EXPECT_EQ(Shown(u"Rename"), rename ? std::vector<std::string>{rename} : std::vector<std::string>{});
            EXPECT_EQ(Shown(u"Delete").size(), 1u);
            EXPECT_FALSE(ui.Shows(u"Move to group"));
            ui.Key(VK_ESCAPE);
        });
    };
    expectMenu(u"bob", "Rename contact");
    expectMenu(u"stranger", nullptr);
    expectMenu(u"Friends", "Rename group");
    expectMenu(u"Not in list", nullptr);
}

TEST_F(MainWnd, ANewGroupNeedsAConfirmedName)
{
    AddContact(u"stranger", 0);
    ASSERT_TRUE(Appears(u"stranger"));
    // Opens a dialog from within a menu, two modal loops deep: the answer is queued inside the
    // menu's own step. The call returns once both are closed, so capturing `answer` by reference
    // holds.
    const auto create = [&](std::function<void()> answer) {
        InMenuOf(u"Not in list", [&] {
            ui.InNextModal(answer);
            ui.TapText(u"Create new group");
        });
    };
    for (const int cancel : {VK_TSOFT2, VK_ESCAPE}) {
        create([&] {
            ui.Type(u"dropped");
            ui.Key(cancel);
        });
    }
    create([&] {
        // Neither key may close the dialog while the name is empty, or the text typed next would
        // not reach it.
        ui.Key(VK_TSOFT1);
        ui.Key(VK_RETURN);
        ui.Type(u"Club");
        ui.Key(VK_TSOFT1);
    });
    // The status is not used; the call is there to come between the dialog and the reading of the
    // journal.
    g_ProtocolsManager->GetStatus(account);
    // Nothing stands between "after;" and the creation of Club, so the two cancelled dialogs and
    // the two empty confirmations created no group.
    EXPECT_THAT(Journal(), EndsWith("after;create group Club;"));
}

TEST_F(MainWnd, AnAccountCanGoUnderAnOpenMenuAndAFloodOfStatusChanges)
{
    std::vector<ContactId> contacts{bob};
    for (int i = 0; i < 50; ++i)
        contacts.push_back(AddContact(CRyvString(i), friends));
    Receive(bob, u"unread");
    Settle();

    InMenuOf(u"Friends", [&] {
        // Runs beside the window's thread, which keeps handling messages in the wait below. At the
        // end of the menu step the thread's destructor asks it to stop and joins it, so `contacts`
        // outlives its use.
        const std::jthread flood([&](std::stop_token stop) {
            for (size_t i = 0; i < 5000 && !stop.stop_requested(); ++i) {
                // There are 51 contacts, an odd number, so everyone gets both statuses in turn:
                // bob goes offline at 0 and online at 51.
                List().SetContactStatus(contacts[i % contacts.size()], {i % 2 ? kOnline : 0, {{SkinImage::Online}}});
                // The remaining changes, up to 4499 of them, name contacts whose account is being
                // deleted or has gone.
                if (i == 500)
                    g_ProtocolsManager->DeleteAccount(account);
            }
        });
        EXPECT_TRUE(WaitUntil([&] {
            ui.Settle();
            return g_ProtocolsManager->GetAccountCount() == 0 && !ui.Shows(u"me");
        }));
        // The menu was opened for a group that no longer exists, and choosing from it must still
        // work.
        ui.TapText(u"Close groups");
    });
    ui.InNextModal([&] { ui.TapText(u"Simple mode"); });
    ui.Key(VK_TSOFT1);
    EXPECT_FALSE(ui.Shows(u"bob"));
}

TEST_F(MainWnd, AStatusChangeInATransactionFindsItsNewContact)
{
    {
        // Lives until the end of the inner block, so the rows are waited for only after the
        // transaction has ended.
        const Services::ContactListTransaction transaction(List());
        AddContact(u"#c", friends);
        List().SetContactStatus(AddContact(u"#a", friends), {kOnline});
        AddContact(u"#z", AddGroup(u"Work"));
    }
    // #z is added last, so once it shows, the other two must be there as well.
    ASSERT_TRUE(Appears(u"#z"));
    EXPECT_EQ(Shown(u"#").size(), 3u);
    EXPECT_TRUE(ui.Shows(u"1")) << "the count of those online";
}

TEST_F(MainWnd, AContactIsAnnouncedOnlyWhenTheLoginIsTwoMinutesOld)
{
    GlobalSettings().SignOn = true;
    // The young login comes first, so an announcement from the older one cannot still be on screen
    // when its absence is checked. A new contact each time makes sure that coming online is a
    // change.
    for (const int age : {30, 180}) {
        g_ProtocolsManager->SetInt32(account, u"Logon date", CRyvTime().GetUnixTime() - age);
        List().SetContactStatus(AddContact(CRyvString(age), friends), {kOnline});
        Settle();
        EXPECT_EQ(ui.Shows(u"Status"), age > 120);
    }
}

TEST_F(MainWnd, ChangesDoNotPullBackAListThatTheUserHasScrolled)
{
    for (int i = 100; i < 200; ++i)
        AddContact(CRyvString(i), friends);
    Settle();
    ui.Wheel(nullptr, {100, 100}, 50);
    List().SetContactStatus(AddContact(u"zoe", friends), {});
    // zoe sorts behind the hundred numbered contacts, so seeing her means that the list is still
    // scrolled to its end.
    EXPECT_TRUE(Appears(u"zoe"));
    EXPECT_FALSE(ui.Shows(u"me"));

    // Moving the selection does bring the list back, to the selected row near the top.
    ui.Key(VK_DOWN);
    EXPECT_TRUE(ui.Shows(u"Friends"));
}

TEST_F(MainWnd, AChatOpensWithOldLinesAndThenEachNewOneOnce)
{
    const struct {
        bool save;
        bool show;
        std::vector<std::string> expected;
    } cases[] = {
        {true, true, {"#old2", "#old3", "#new1", "#new2"}},
        {false, true, {"#old2", "#old3", "#new1", "#new2"}},
        {true, false, {"#new1", "#new2"}},
    };
    CGlobalSettings& settings = GlobalSettings();
    settings.HistMsgCountForShow = 2;
    for (int i = 0; const auto& [save, show, expected] : cases) {
        const CRyvString name(++i);
        const ContactId contact = AddContact(name, friends);
        // Switched on for the old lines whatever the case before left behind; the case's own value
        // applies from the new messages on.
        settings.HistSaveHist = true;
        for (const char16_t* text : {u"#old1", u"#old2", u"#old3"})
            CHistoryFile::AppendMessage({u"Sample", u"me", name, name, true}, settings, MessageDirection::Received, {},
                                        text);

        settings.HistSaveHist = save;
        settings.HistShowInMW = show;
        Receive(contact, u"#new1");
        // A message from someone else in between must not turn up in this chat.
        Receive(bob, u"#other");
        Receive(contact, u"#new2");
        Settle();
        OpenChat(name);
        EXPECT_EQ(Shown(u"#"), expected) << i;
        ui.Key(VK_ESCAPE);
    }
}

TEST_F(MainWnd, AMessageIsSentOnlyWhileItsAccountIsConnected)
{
    OpenChat(u"bob");
    for (const int status : {kStatusOffline, kStatusConnecting, kOnline}) {
        g_ProtocolsManager->SetStatus(account, status);
        ui.Type(CRyvString(status));
        ui.Key(VK_RETURN);
    }
    ASSERT_TRUE(ui.WaitFor([] { return !History(u"bob").empty(); }));
    // An unsent text stays in the input field. Typing 0 while offline, 1 while connecting and 2
    // when online therefore sends a single message, "012".
    EXPECT_THAT(History(u"bob"), ElementsAre("012"));
}

// The notice says why and names the message by its time and its beginning, in the chat and in the history, also when
// the chat is closed. The message stays marked after an acknowledgement that comes later.
TEST_F(MainWnd, AMessageThatDidNotArriveIsMarkedInItsChatAndItsHistory)
{
    g_ProtocolsManager->SetStatus(account, kOnline);
    OpenChat(u"bob");
    for (const char16_t* text : {u"#hello there, a message long enough to be cut short", u"#delivered"}) {
        ui.Type(text);
        ui.Key(VK_RETURN);
    }
    // Both messages must be stored first, since the notice below is expected as the third line.
    ASSERT_TRUE(ui.WaitFor([] { return History(u"bob").size() == 2; }));

    // The chat numbers its messages from 1, so 1 is the long text and 2 is "#delivered".
    List().ReportMessageNotDelivered(bob, {.messageId = 1, .reason = u"#refused"});
    ASSERT_TRUE(Appears(u"The message was not delivered: #refused"));
    // Taken before any acknowledgement, so this compares a refused message with one that is merely
    // sent.
    const std::vector<uint32_t> refused = Front(u"#hello"), delivered = Front(u"#delivered");
    ASSERT_FALSE(refused.empty());
    EXPECT_TRUE(refused != delivered) << "a refused message looks like one that was sent";
    List().ReportMessageAck(bob, 1);
    List().ReportMessageAck(bob, 2);
    // A second refusal of the same message must add no second notice, neither on screen nor in the
    // history.
    List().ReportMessageNotDelivered(bob, {.messageId = 1, .reason = u"#refused again"});
    Settle();
    EXPECT_TRUE(Front(u"#hello") == refused) << "the acknowledgement took the mark away";
    EXPECT_TRUE(Front(u"#delivered") != delivered) << "an acknowledgement changes nothing to see";
    EXPECT_THAT(Shown(u"The message was not delivered"), ElementsAre("The message was not delivered: #refused"));
    ASSERT_THAT(History(u"bob"), testing::SizeIs(3));
    // The quote keeps the first 40 characters, up to the "b" of "be", and then an ellipsis.
    EXPECT_EQ(History(u"bob")[2],
              "The message was not delivered: #refused «#hello there, a message long enough to b…»");

    ui.Key(VK_ESCAPE);
    // No message has the number 99 and no reason is given, so the notice is stored without a
    // quote.
    List().ReportMessageNotDelivered(bob, {.messageId = 99});
    EXPECT_TRUE(ui.WaitFor([] { return History(u"bob").size() == 4; }));
    EXPECT_EQ(History(u"bob")[3], "The message was not delivered");
}

// The notice says how much of its message the server confirmed, and why the rest may be missing; it quotes where what
// did not arrive begins, cut between characters, in the chat and in the history.
TEST_F(MainWnd, ANoticeTellsHowMuchOfItsMessageArrived)
{
    const std::u16string pair = u"\U0001F600", x38(38, u'x');
    const struct {
        std::u16string text;
        DeliveryFailure failure;
        std::u16string notice;
        std::u16string quote;
    } cases[] = {
        {u"#refused whole", {.reason = u"#why"}, u"The message was not delivered: #why", u"«#refused whole»"},
        {u"#confirmed|lost",
         {.reason = u"#why", .arrivedLength = 11},
         u"Only the beginning of the message was delivered: #why",
         u"«…lost»"},
        {u"#left",
         {.reason = u"#why", .uncertain = true},
         u"The message may not have been delivered: #why",
         u"«#left»"},
        {u"#confirmed|unsure",
         {.reason = u"#why", .arrivedLength = 11, .uncertain = true},
         u"Only the beginning of the message is sure to have been delivered: #why",
         u"«…unsure»"},
        {u"#" + x38 + pair + u"tail", {}, u"The message was not delivered", u"«#" + x38 + u"…»"},
        {u"#ab" + pair + u"cd",
         {.arrivedLength = 4},
         u"Only the beginning of the message was delivered",
         u"«…" + pair + u"cd»"},
    };
    for (int i = 0; const auto& [text, failure, notice, quote] : cases) {
        const CRyvString name = u"c" + CRyvString(++i);
        const ContactId contact = AddContact(name, friends);
        ASSERT_TRUE(Appears(name));
        OpenChat(name);
        // Sent through the manager and not by typing, so that the test chooses the message's
        // number: 101 for the first case.
        g_ProtocolsManager->SendMessage(
            account, {.contact = contact, .id = 100u + i, .icon = SkinImage::MessageOut, .text = text}, false);
        ASSERT_TRUE(ui.WaitFor([&] { return History(name).size() == 1; })) << i;
        DeliveryFailure told = failure;
        told.messageId = 100u + i;
        List().ReportMessageNotDelivered(contact, told);
        EXPECT_TRUE(Appears(notice)) << i;
        std::u16string screen; // the quote may wrap
        for (const std::u16string& shown : ui.ScreenTexts())
            screen += shown;
        // The notice must be the last thing on screen, so comparing the end of the joined texts is
        // enough.
        EXPECT_TRUE(screen.ends_with(notice + u" " + quote)) << i;
        ASSERT_TRUE(ui.WaitFor([&] { return History(name).size() == 2; })) << i;
        EXPECT_EQ(History(name)[1], CRyvString(notice + u" " + quote).ToUtf8()) << i;
        ui.Key(VK_ESCAPE);
    }
}

// An account may tell of a message before its line is shown, or while its chat is closed and lines are held for it.
TEST_F(MainWnd, AMessageToldOfEarlyIsMarkedWhenItIsShown)
{
    g_ProtocolsManager->SetStatus(account, kOnline);
    const ContactId carol = AddContact(u"carol", friends);
    const auto send = [&](ContactId to, uint32_t id, const char16_t* text) {
        g_ProtocolsManager->SendMessage(account, {.contact = to, .id = id, .icon = SkinImage::MessageOut, .text = text},
                                        false);
    };

    // Nothing with the number 1 has been sent yet; the failure has to be kept until its message
    // comes.
    List().ReportMessageNotDelivered(bob, {.messageId = 1, .reason = u"#early"});
    Settle();
    OpenChat(u"bob");
    send(bob, 1, u"#told before shown");
    // A second message from the same sender, not refused, gives the unmarked look to compare with.
    send(bob, 2, u"#delivered");
    ASSERT_TRUE(Appears(u"#delivered"));
    ASSERT_FALSE(Front(u"#delivered").empty());
    EXPECT_TRUE(Front(u"#told before shown") != Front(u"#delivered")) << "a message told of early looks sent";
    ui.Key(VK_ESCAPE);

    // This received message makes the closed chat begin to hold lines, so the two that follow are
    // held as well.
    Receive(carol, u"#held");
    Settle();
    send(carol, 3, u"#told while held");
    send(carol, 4, u"#delivered while held");
    // Waits for all three lines, so the failure meets a message that is already held and not one
    // still under way.
    ASSERT_TRUE(ui.WaitFor([] { return History(u"carol").size() == 3; }));
    List().ReportMessageNotDelivered(carol, {.messageId = 3, .reason = u"#late"});
    Settle();
    OpenChat(u"carol");
    ASSERT_TRUE(Appears(u"The message was not delivered: #late"));
    ASSERT_FALSE(Front(u"#delivered while held").empty());
    EXPECT_TRUE(Front(u"#told while held") != Front(u"#delivered while held")) << "a held line lost its mark";
}

// Only a received message begins to hold lines for a closed chat, and a notice counts as a line of the history only
// where the history kept it: so a chat opens with the history's last lines above what was held for it.
TEST_F(MainWnd, ANoticeForAClosedChatLeavesTheLinesThatItOpensWith)
{
    const struct {
        bool answered;     // a message comes between the refused one and its notice
        bool noticeStored; // else the history is off when the notice comes
        std::vector<std::string> expected;
    } cases[] = {
        {false, true, {"#refused", "The message was not delivered: #why", "#later"}},
        {true, false, {"#old2", "#refused", "#answer", "The message was not delivered: #why", "#later"}},
    };
    CGlobalSettings& settings = GlobalSettings();
    settings.HistMsgCountForShow = 2;
    for (int i = 0; const auto& [answered, noticeStored, expected] : cases) {
        const CRyvString name = u"n" + CRyvString(++i);
        const ContactId contact = AddContact(name, friends);
        for (const char16_t* text : {u"#old1", u"#old2"})
            CHistoryFile::AppendMessage({u"Sample", u"me", name, name, true}, settings, MessageDirection::Received, {},
                                        text);
        g_ProtocolsManager->SendMessage(
            account, {.contact = contact, .id = 200u + i, .icon = SkinImage::MessageOut, .text = u"#refused"}, false);
        ASSERT_TRUE(ui.WaitFor([&] { return History(name).size() == 3; })) << i;
        if (answered)
            Receive(contact, u"#answer");
        Settle();
        // Changed between two calls of Settle(), so it applies to the notice alone: #answer is
        // stored before it and #later after it.
        settings.HistSaveHist = noticeStored;
        List().ReportMessageNotDelivered(contact, {.messageId = 200u + i, .reason = u"#why"});
        Settle();
        settings.HistSaveHist = true;
        Receive(contact, u"#later");
        Settle();

        OpenChat(name);
        ASSERT_TRUE(Appears(u"#later")) << i;
        std::vector<std::string> lines;
        for (const std::u16string& text : ui.ScreenTexts()) {
            // The quote is drawn as a text of its own that begins with «, so it is not collected
            // here.
            if (text.starts_with(u"#") || text.starts_with(u"The message"))
                lines.push_back(CRyvString(text).ToUtf8());
        }
        EXPECT_EQ(lines, expected) << i;
        ui.Key(VK_ESCAPE);
    }
}

// A chat opened again and the history window show a notice and the message that it names as the live chat showed
// them: the same texts, each with the same icon and name in front of it.
TEST_F(MainWnd, ANoticeAndItsMessageReadBackAsTheChatShowedThem)
{
    g_ProtocolsManager->SetStatus(account, kOnline);
    OpenChat(u"bob");
    for (const char16_t* text : {u"#refused", u"#delivered"}) {
        ui.Type(text);
        ui.Key(VK_RETURN);
    }
    ASSERT_TRUE(ui.WaitFor([] { return History(u"bob").size() == 2; }));
    List().ReportMessageNotDelivered(bob, {.messageId = 1, .reason = u"#why"});
    Receive(bob, u"#answer");
    ASSERT_TRUE(Appears(u"#answer"));
    ASSERT_TRUE(Appears(u"The message was not delivered: #why"));

    const std::u16string_view lines[] = {u"#refused", u"#delivered", u"The message was not delivered: #why",
                                         u"#answer"};
    // The log's texts, in order, and what stands in front of each line.
    const auto seen = [&] {
        std::vector<std::u16string> texts;
        bool inLog = false;
        for (const std::u16string& text : ui.ScreenTexts()) {
            inLog = inLog || text == lines[0];
            if (inLog)
                texts.push_back(text);
        }
        std::vector<std::vector<uint32_t>> fronts;
        for (const std::u16string_view line : lines)
            fronts.push_back(Front(line));
        return std::pair(texts, fronts);
    };
    const auto live = seen();
    ASSERT_FALSE(live.second[0].empty());
    ASSERT_TRUE(live.second[0] != live.second[1]) << "the refused message is not marked";

    // Stays empty if the history window never opened, which the assertion after the menu catches.
    std::optional<std::pair<std::vector<std::u16string>, std::vector<std::vector<uint32_t>>>> viewer;
    ui.InNextModal([&] {
        ui.InNextModal([&] {
            viewer = seen();
            ui.Key(VK_ESCAPE);
        });
        ui.TapText(u"Message history");
    });
    ui.Key(VK_TSOFT2);
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(viewer->first == live.first) << CRyvString(viewer->first.empty() ? u"" : viewer->first.back()).ToUtf8();
    EXPECT_TRUE(viewer->second == live.second) << "the history window shows a line otherwise";

    // Closes the tab instead of leaving with Escape, so that the chat is opened anew and reads its
    // lines from the history.
    ui.InNextModal([&] { ui.TapText(u"Close tab"); });
    ui.Key(VK_TSOFT2);
    Settle();
    OpenChat(u"bob");
    ASSERT_TRUE(Appears(u"#answer"));
    const auto reopened = seen();
    EXPECT_TRUE(reopened.first == live.first) << CRyvString(reopened.first.back()).ToUtf8();
    EXPECT_TRUE(reopened.second == live.second) << "the chat opened again shows a line otherwise";
}

TEST_F(MainWnd, AServiceMessageOpensTheChatAndIsNotStored)
{
    List().ReportMessageReceived(bob, {.contact = bob, .kind = MessageKind::Service, .text = u"#notice"});
    // Nobody opened the chat: the message itself brings it up.
    EXPECT_TRUE(Appears(u"#notice"));
    EXPECT_THAT(History(u"bob"), ElementsAre());

    List().DeleteContact(bob);
    // With its contact deleted the chat goes away, and the main window becomes active again.
    EXPECT_TRUE(ui.WaitFor([&] { return ui.ActiveWindow() == window->Handle(); }));
}

TEST_F(MainWnd, AMessageReachesItsHistoryAfterItsContactHasGoneAndAtQuit)
{
    const ContactId carol = AddContact(u"carol", friends);
    Receive(bob, u"last words");
    // Deleted straight after the message, with no wait in between, so the message may still be on
    // its way to the history.
    List().DeleteContact(bob);
    FinishQueuedServicesWork();
    for (int i = 0; i < 100; ++i)
        Receive(carol, CRyvString(i));
    // There is no Settle() before this on purpose: destroying the window must not lose messages
    // that are still queued.
    window.reset();

    EXPECT_THAT(History(u"bob"), ElementsAre("last words"));
    EXPECT_EQ(History(u"carol").size(), 100u);
}

// A plug-in offers the bot again a request that it refused. That passes once the sender has answered right, and is
// neither the first message, which asks the question, nor the answer.
TEST_F(MainWnd, TheBotLetsARequestThatItHeldBackThroughOnlyAfterTheRightAnswer)
{
    const ContactId eve = List().FindOrCreateTemporaryContact(account, u"eve");
    const ContactId mallory = List().FindOrCreateTemporaryContact(account, u"mallory");
    const struct {
        ContactId from;
        const char16_t* text;
        bool heldBack;
        bool passes;
    } steps[] = {
        {eve, u"request", true, false},   {eve, u"hello", false, false},      {eve, u"request", true, false},
        {eve, u"EARTH", false, false},    {eve, u"request", true, true},      {mallory, u"hello", false, false},
        {mallory, u"Mars", false, false}, {mallory, u"request", true, false}, {mallory, u"Earth", false, false},
    };
    for (const auto& [from, text, heldBack, passes] : steps) {
        const MessageRecord message{.contact = from, .text = text, .heldBack = heldBack};
        EXPECT_EQ(List().ReportMessageFromNotInList(from, message), passes) << CRyvString(text).ToUtf8();
    }
    // The account takes its commands in turn, so once this is through, so are the bot's texts.
    g_ProtocolsManager->SendMessage(account, {.contact = bob, .text = u"end"}, true);

    const CAntispamSettings& options = GlobalSettings();
    const auto sent = [&](ContactId to, const CRyvString& text) {
        return "send " + CRyvString::FromNumber(to).ToUtf8() + " " + text.ToUtf8() + ";";
    };
    ASSERT_TRUE(ui.WaitFor([&] { return Journal().ends_with(sent(bob, u"end")); }));
    // Eve gets the question once and the confirmation once, however often she writes. Mallory gets
    // the question and nothing more, not even after "Earth". The end marker shows that no further
    // text follows.
    EXPECT_THAT(Journal(),
                EndsWith(sent(eve, options.AntispamQuestion.Get()) + sent(eve, options.AntispamConfirm.Get()) +
                         sent(mallory, options.AntispamQuestion.Get()) + sent(bob, u"end")));
}

// An account is busy like this while it waits for the verdict on a stranger's message.
TEST_F(MainWnd, MessagesPassWhileTheirAccountIsBusy)
{
    g_ProtocolsManager->SetInt8(account, sample::kStuck, 1);
    for (int i = 0; i < 20; ++i)
        Receive(bob, u"text");
    // An expectation and not an assertion, so that after a failure the next line still runs and
    // frees the account before the fixture is taken down.
    EXPECT_TRUE(ui.WaitFor([] { return History(u"bob").size() == 20; }));
    g_ProtocolsManager->SetInt8(account, sample::kStuck, 0);
}

} // namespace

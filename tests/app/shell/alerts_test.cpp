/*
 * Tests the notification bubbles and the alerts dialog through their windows: keys and taps go in,
 * and the texts shown, the answers and the edited items are compared. In Bubbles, a
 * CNotificationsManager takes messages and notices, shows them in turn and passes answers to a
 * callback that records them. The dialog tests queue their input with InNextModal before DoModal,
 * because that call does not return until the dialog closes.
 */
#include "app/shell/alerts/alerts_dlg.h"
#include "app/shell/alerts/notification_text.h"
#include "app/shell/alerts/notifications_manager.h"
#include "tests/support/app_ui.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::Pair;

class Bubbles : public test::AppUiTest {
protected:
    Bubbles()
    {
        // This option would keep the bubbles from popping up. The caption Menu marks the soft keys
        // in their usual state, so seeing it means that no bubble has taken them.
        GlobalSettings().DontShowIfActive = false;
        SHCreateMenuBar(ui.CreateFrame(), 1, 2).SetCaption(0, u"Menu");
    }

    void Start(std::chrono::milliseconds step)
    {
        manager.emplace(step).SetAnswerCallback(
            [this](uint32_t id, ContactId, bool open) { answers.emplace_back(id, open); });
    }

    // Its event, its contact and its sender's name all go by the number.
    void Message(uint32_t number)
    {
        manager->ShowMessage(number, SkinImage::MessageIn, number, CRyvString::FromNumber(number), u"text");
    }

    bool Appears(std::u16string_view text)
    {
        return ui.WaitFor([&] { return ui.Shows(text); });
    }

    void TapIcon() { ui.Tap(nullptr, {GetSystemMetrics(SM_CXSCREEN) - 14, 13}); }

    void Press(int key)
    {
        ui.Key(key);
        ui.Settle();
    }

    std::optional<CNotificationsManager> manager;
    std::vector<std::pair<uint32_t, bool>> answers;
};

TEST_F(Bubbles, ComeByUrgencyAndEachAnswerNamesItsOwnEvent)
{
    Start(CNotificationsManager::kStep);
    for (const uint32_t number : {1, 2, 3})
        Message(number);
    manager->ShowNewVersion(2102);
    manager->ShowWarning(u"Careful");
    manager->RemoveContact(2);

    // Message 1 is up before the others arrive. The two notices then pass message 3, and message 2
    // is gone with its contact. On a message the second soft key answers false and the first true;
    // closing a notice gives no answer.
    const std::pair<std::u16string_view, int> turns[] = {
        {u"1", VK_TSOFT2}, {u"Information", VK_TSOFT1}, {u"Warning", VK_TSOFT1}, {u"3", VK_TSOFT1}};
    for (const auto& [title, key] : turns) {
        ASSERT_TRUE(Appears(title)) << CRyvString(title).ToUtf8();
        Press(key);
    }
    EXPECT_THAT(answers, ElementsAre(Pair(1, false), Pair(3, true)));
    EXPECT_TRUE(ui.Shows(u"Menu"));
}

TEST_F(Bubbles, AnUnansweredMessageWaitsAsAReminderThroughWhateverElseComes)
{
    // Steps this short let the bubble run out unanswered almost at once.
    Start(5ms);
    Message(1);
    ASSERT_TRUE(Appears(u"Menu")) << "the soft keys come back when its time is up";
    manager->ShowWarning(u"Careful");

    // The warning may be showing first, so the tap is repeated until the message comes up.
    ASSERT_TRUE(ui.WaitFor([&] {
        TapIcon();
        return ui.Shows(u"1");
    }));
    Press(VK_TSOFT1);
    EXPECT_THAT(answers, ElementsAre(Pair(1, true)));
}

TEST_F(Bubbles, TheOptionsDecideWhetherOnePopsUpOrShowsAtAll)
{
    CEventsSettings& options = GlobalSettings();
    const struct {
        std::atomic<bool>& option;
        bool value, popsUp, inTray;
    } cases[] = {{options.ShowMsg, false, false, true},
                 {options.DontShowIfActive, true, false, true},
                 {options.TurnOff, true, false, false},
                 {options.DontShowIfOccupied, true, true, true}};
    for (const auto& [option, value, popsUp, inTray] : cases) {
        SCOPED_TRACE(&option - &options.TurnOff);
        const bool before = option.exchange(value);
        // With steps of an hour nothing runs out during a case, so what shows depends on the
        // option.
        Start(1h);
        Message(1);
        EXPECT_EQ(ui.Shows(u"1"), popsUp);
        // Escape closes the bubble but leaves the message waiting behind the icon.
        if (popsUp)
            Press(VK_ESCAPE);
        TapIcon();
        EXPECT_EQ(ui.Shows(u"1"), inTray);
        ui.Tap(nullptr, {100, 250});
        EXPECT_FALSE(ui.Shows(u"1"));
        // The settings are global, so the next case would inherit the change.
        option = before;
    }
}

TEST_F(Bubbles, AMessageGetsFivePicturesAndNoMarkupOfItsOwn)
{
    // Of the six smilies, five become pictures and the sixth stays as typed.
    const BubbleContent content = MessageBody(u"<b>\"&\r\n:-) :-) :-) :-) :-) :-)", Smilies().GetAll());
    EXPECT_EQ(content.pictures.size(), 5u);
    EXPECT_THAT(platform::ToUtf8(content.body),
                testing::AllOf(testing::StartsWith("&lt;b&gt;&quot;&amp;<br><img "), testing::EndsWith("/> :-)")));
}

using AlertsEditor = test::AppUiTest;

TEST_F(AlertsEditor, ChangesItsCopyEvenOfAListThatIsTooShort)
{
    const AlertItem stored{.on = true, .soundFile = u"/a.wav", .vibration = 1};
    CAlertsDlg dialog({stored});
    // Two steps down reach the third row, though only one item was given. The input for the inner
    // dialog is queued before the Return that opens it.
    ui.InNextModal([&] {
        ui.Key(VK_DOWN);
        ui.Key(VK_DOWN);
        ui.InNextModal([&] {
            EXPECT_FALSE(IsWindowEnabled(ui.FindControl(1019)));
            ui.Tap(ui.FindControl(1180), {6, 8});
            EXPECT_TRUE(IsWindowEnabled(ui.FindControl(1019)));
            // The first character is the lowest bit: 1011 is 1 + 4 + 8 = 13, or 0b1101.
            SetWindowText(ui.FindControl(1185), u"1011");
            ui.Key(VK_TSOFT1);
        });
        ui.Key(VK_RETURN);
        ui.Key(VK_TSOFT1);
    });
    ASSERT_EQ(dialog.DoModal(nullptr), IDOK);
    // The missing items are filled with copies of the stored one, and only the third is changed.
    EXPECT_EQ(dialog.GetItems(), (CRyvArray<AlertItem>{stored, stored, {true, true, u"/a.wav", 0b1101}}));
}

TEST_F(AlertsEditor, PlaysTheAlertThatTheUserSelectsOnce)
{
    std::vector<uint32_t> played;
    CAlertsDlg dialog({{.vibration = 1}, {.vibration = 2}, {.vibration = 3}},
                      [&](const AlertItem& item) { played.push_back(item.vibration); });
    ui.InNextModal([&] {
        // The first row is already selected, but opening the dialog plays nothing. Down, down, up
        // then give 2, 3, 2, and the tap on the first row gives 1.
        EXPECT_THAT(played, testing::IsEmpty());
        for (const int key : {VK_DOWN, VK_DOWN, VK_UP})
            ui.Key(key);
        ui.Tap(ui.FindControl(1177), {10, 5});
        ui.Key(VK_TSOFT1);
    });
    ASSERT_EQ(dialog.DoModal(nullptr), IDOK);
    EXPECT_THAT(played, ElementsAre(2, 3, 2, 1));
}

} // namespace

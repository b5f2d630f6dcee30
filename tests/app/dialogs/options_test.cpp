/*
 * Drives the options dialog tab by tab and checks what ends up in the settings, which changes are
 * announced and which controls are enabled. InOptions opens the dialog, runs the steps and
 * cancels, so a setting is expected to change only through Apply. Applied combines one press of
 * Apply with the changes that it announced. The settings carry over from one opening of the dialog
 * to the next within a test.
 */
#include "tests/app/dialogs/dialog_test.h"

namespace {

using enum SettingsChange;
using Changes = std::vector<SettingsChange>;

class Options : public DialogTest {
protected:
    // What Apply announces, besides the two changes that it always does.
    Changes Applied()
    {
        // Whatever was announced earlier is dropped, so the result belongs to this press alone.
        announced.clear();
        Apply();
        // erase returns how many it removed, so this also checks that each of the two came exactly
        // once.
        EXPECT_EQ(std::erase(announced, AntispamOnlyFromList), 1u);
        EXPECT_EQ(std::erase(announced, AntispamEnable), 1u);
        return announced;
    }

    void Choose(int combo, std::u16string_view entry)
    {
        EXPECT_TRUE(ComboBox(ui.FindControl(combo)).SelectExact(entry));
    }

    // One character for each control: '+' when it is enabled.
    std::string Enabled(std::initializer_list<int> ids)
    {
        std::string marks;
        for (const int id : ids)
            marks += IsWindowEnabled(ui.FindControl(id)) ? '+' : '-';
        return marks;
    }
};

TEST_F(Options, EachCheckBoxStoresItsOwnSettingOnApplyAndOnlyThen)
{
    const struct {
        const char16_t* tab;
        TextId label;
        std::atomic<bool>& setting;
        // An empty list means that nothing is announced beyond what Applied removes.
        Changes changes = {};
    } boxes[] = {
        {u"General", TextId::ShowTrayIcon, settings.GlobTrayIcon, {TrayIcon}},
        {u"General", TextId::DontLetDeviceSleep, settings.GlobDontSleep},
        {u"General", TextId::FullScreen, settings.GlobFullScreen},
        {u"General", TextId::WideMenus, settings.GlobWideMenu},
        {u"Contact list", TextId::ShowOnlyOnline, settings.CLOnlyOnline, {OnlyOnline}},
        {u"Contact list", TextId::DontShowAdditionalIcons, settings.CLDontShowIcon},
        {u"Events", TextId::SignOn, settings.SignOn},
        {u"Events", TextId::SignOff, settings.SignOff},
        {u"Events", TextId::DisableTrayBlinking, settings.DontBlinking},
        {u"Events", TextId::DontShowIfOccupied, settings.DontShowIfOccupied},
        {u"Events", TextId::DontShowIfActive, settings.DontShowIfActive},
        {u"Events", TextId::WakeUpDevice, settings.WakeUp},
        {u"Events", TextId::ShowTrayMessages, settings.ShowMsg},
        {u"Events", TextId::TurnOffEvents, settings.TurnOff},
        {u"Events", TextId::UseLedBlinking, settings.UseBlinking},
        {u"Alerts", TextId::DontPlayIfOccupied, settings.AlertsSoftMode},
        {u"Alerts", TextId::SoundOn, settings.AlertSoundOn},
        {u"Alerts", TextId::VibraOn, settings.AlertVibraOn},
        {u"Interface", TextId::TurnOffSmilies, settings.UseSmile, {SettingsChange::Smilies}},
        {u"History", TextId::SaveHistoryNotInList, settings.HistSaveNotInList},
        {u"History", TextId::ShowHistoryInChat, settings.HistShowInMW},
        {u"History", TextId::SaveHistory, settings.HistSaveHist},
        {u"Anti-spam", TextId::AcceptOnlyFromList, settings.AntispamMsgsFromCL},
        {u"Anti-spam", TextId::EnableAntiSpamBot, settings.AntispamEnable},
    };
    // The settings of all the boxes are compared, not just the one tapped, so a box bound to the
    // wrong setting is caught.
    const auto values = [&] {
        std::vector<bool> all;
        for (const auto& box : boxes)
            all.push_back(box.setting);
        return all;
    };

    for (const auto& box : boxes) {
        SCOPED_TRACE(Text(box.label).ToUtf8());
        auto expected = values();
        // box is a reference into the array, so the pointer difference is its index.
        expected[&box - boxes].flip();
        InOptions(box.tab, [&] {
            ui.TapText(Text(box.label));
            EXPECT_EQ(Applied(), box.changes);
            // Taps the box back without applying; the cancel that follows must leave the applied
            // value in place.
            ui.TapText(Text(box.label));
        });
        EXPECT_EQ(values(), expected);
    }
}

TEST_F(Options, ChoicesAndTextsAreAnnouncedOnceWhenTheyChange)
{
    InOptions(u"Contact list", [&] {
        Choose(1024, u"Simple");
        Choose(1026, u"4");
        ui.TapText(u"Anti-spam");
        SetWindowText(ui.FindControl(1177), settings.AntispamQuestion.Get());
        SetWindowText(ui.FindControl(1179), u"Come in");
        // One Apply stores both tabs, including the one no longer in front; the next finds nothing
        // changed.
        EXPECT_EQ(Applied(), (Changes{ContactListMode, Columns, AntispamAnswer, AntispamConfirm}));
        EXPECT_EQ(Applied(), Changes{});
    });
    EXPECT_EQ(settings.CLMode, CContactListSettings::kSimpleMode);
    EXPECT_EQ(settings.CLColumns, 4);
    EXPECT_EQ(settings.AntispamAnswer.Get(), settings.AntispamQuestion.Get());
    EXPECT_EQ(settings.AntispamConfirm.Get(), u"Come in");
}

TEST_F(Options, ControlsAreEnabledByThoseThatGovernThem)
{
    // Taps add up within a pane, and a mark stands for the control at the same position. On the
    // Events tab, ShowTrayMessages disables the fifth to seventh controls, and turning events off
    // and on again must bring back that state and not enable them all.
    const struct {
        const char16_t* tab;
        std::initializer_list<int> controls;
        std::vector<std::pair<TextId, const char*>> taps;
    } panes[] = {
        {u"Events",
         {1058, 1059, 1060, 1061, 1063, 1064, 1165, 1155},
         {{TextId::TurnOffEvents, "-------+"},
          {TextId::TurnOffEvents, "++++++++"},
          {TextId::ShowTrayMessages, "++++---+"},
          {TextId::TurnOffEvents, "-------+"},
          {TextId::TurnOffEvents, "++++---+"}}},
        {u"Alerts", {1029, 1118, 1028}, {{TextId::SoundOn, "--+"}, {TextId::SoundOn, "+++"}}},
        {u"Interface", {1032, 1033}, {{TextId::TurnOffSmilies, "+-"}}},
        {u"History",
         {1033, 1034, 1056},
         {{TextId::SaveHistory, "---"}, {TextId::SaveHistory, "+++"}, {TextId::ShowHistoryInChat, "++-"}}},
        {u"Anti-spam", {1170, 1175, 1177, 1179}, {{TextId::EnableAntiSpamBot, "+---"}}},
    };
    for (const auto& pane : panes) {
        InOptions(pane.tab, [&] {
            for (const auto& [label, expected] : pane.taps) {
                ui.TapText(Text(label));
                EXPECT_EQ(Enabled(pane.controls), expected) << Text(label).ToUtf8();
            }
        });
    }
}

TEST_F(Options, EditedAlertsLastUntilAnotherPackIsChosen)
{
    const CRyvArray<AlertItem> edited(kAlertEventCount, {.on = true, .soundFile = u"/mine.wav"});
    settings.Alerts.Set(edited);
    // No pack has this name, and at first none is installed at all, so applying keeps the name and
    // the edits.
    settings.AlertPackName.Set(u"Gone");

    InOptions(u"Alerts", [&] { Apply(); });
    EXPECT_EQ(settings.AlertPackName.Get(), u"Gone");
    EXPECT_EQ(settings.Alerts.Get(), edited) << "no pack is installed";

    // Now a pack can be offered. Since Gone is still not installed, the pane falls back to this
    // one, and applying replaces the edited alerts.
    folder.Link("Alerts");
    InOptions(u"Alerts", [&] { Apply(); });
    EXPECT_EQ(settings.Alerts.Get(), LoadAlertsPack(u"RYV PDA alerts"));
}

TEST_F(Options, HistoryCountStaysWithinItsRange)
{
    // 0 is raised to 1 and 256 lowered to 20; 7 lies within the range and is kept.
    for (const auto& [stored, expected] : {std::pair{0, 1}, {7, 7}, {256, 20}}) {
        settings.HistMsgCountForShow = stored;
        InOptions(u"History", [&] { Apply(); });
        EXPECT_EQ(settings.HistMsgCountForShow, expected);
    }
    InOptions(u"History", [&] {
        // Selecting everything makes the typed 12 replace the old number, and the focus is still
        // in the field when Apply runs.
        SetFocus(ui.FindControl(1056));
        ui.Key('A', VK_CONTROL);
        ui.Type(u"12");
        Apply();
    });
    EXPECT_EQ(settings.HistMsgCountForShow, 12) << "typed, and applied without leaving the field";
}

TEST_F(Options, ANewLanguageRebuildsThePanesAfterAllOfThemHaveStored)
{
    folder.Link("Langs");
    InOptions(u"History", [&] {
        // Changed on a tab that is no longer in front when the language changes; the check after
        // the dialog shows that it was stored before the panes were rebuilt.
        ui.TapText(Text(TextId::SaveHistory));
        ui.TapText(u"Interface");
        Choose(1034, u"Russian");
        EXPECT_EQ(Applied(), Changes{Language});
        ui.Settle();
        EXPECT_TRUE(ui.Shows(u"Язык интерфейса:"));
        EXPECT_EQ(ui.SoftKeyCaption(0), u"Применить");
    });
    EXPECT_FALSE(settings.HistSaveHist);
}

TEST_F(Options, ProxyGoesToTheNetworkService)
{
    enum { kType = 1008, kHost, kPort, kAuthentication, kLogin, kPassword };
    const auto enabled = [&] { return Enabled({kHost, kPort, kAuthentication, kLogin, kPassword}); };
    // 7 is not a type that the dialog knows: the fields are disabled, and applying stores None
    // while host, port and login are kept.
    ConnectionParams params{.proxyType = ProxyType{7}, .proxyHost = u"gate", .proxyPort = 1080, .proxyLogin = u"me"};
    g_NetworkService->SetDefaultParams(params);

    InOptions(u"Connection", [&] {
        EXPECT_EQ(enabled(), "-----");
        Apply();
        params.proxyType = ProxyType::None;
        EXPECT_EQ(g_NetworkService->GetDefaultParams(), params);

        SetFocus(ui.FindControl(kType));
        // The last type is Socks5. It enables host, port and authentication; login and password
        // wait for the authentication box.
        ui.Key(VK_END);
        EXPECT_EQ(enabled(), "+++--");
        ui.Tap(ui.FindControl(kAuthentication));
        EXPECT_EQ(enabled(), "+++++");
        SetWindowText(ui.FindControl(kPassword), u"secret");
        // An empty port is stored as the default of ConnectionParams, so 1080 is gone and the
        // expected value names no port.
        SetWindowText(ui.FindControl(kPort), u"");
        Apply();
    });
    EXPECT_EQ(g_NetworkService->GetDefaultParams(), (ConnectionParams{.proxyType = ProxyType::Socks5,
                                                                      .proxyHost = u"gate",
                                                                      .proxyAuth = true,
                                                                      .proxyLogin = u"me",
                                                                      .proxyPassword = u"secret"}));
}

} // namespace

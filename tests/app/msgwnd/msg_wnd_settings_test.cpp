/*
 * Saves the message window's options through the settings service and compares the bytes stored
 * under their keys. One test takes changed options through save and load; the other spoils a
 * stored font and checks that loading falls back to the default, which the next save writes out.
 * The services live from the fixture's constructor to its destructor.
 */
#include "app/msgwnd/msg_wnd_settings.h"

#include "app/services/built_in_services.h"
#include "tests/support/test.h"

namespace {

class MsgWndSettings : public testing::Test {
protected:
    MsgWndSettings() { CreateBuiltInServices({}); }
    ~MsgWndSettings() override { DestroyBuiltInServices(); }

    static Bytes Stored(std::u16string_view key)
    {
        return g_SettingsService->GetData(Services::kMainWindowGuid, key).value_or(Bytes{});
    }

    // As a member, the folder is there before the constructor body creates the services and goes
    // after the destructor body has ended them.
    ProgramFolder folder;
};

TEST_F(MsgWndSettings, AreStoredInTheirFormatsAndComeBack)
{
    MsgWndOptions options;
    options.showTime = true;
    // An empty name, like the empty list of replies below, must come back empty and not as its
    // default.
    options.yourName = u"";
    options.maxLine = 5;
    options.replies.Clear();
    options.leftSoftKey = SoftKeyAction::Close;
    options.textFont = {.lfHeight = -20, .lfWeight = FW_BOLD, .lfItalic = 1, .lfCharSet = 204, .lfFaceName = u"Aя"};
    SaveMsgWndSettings(options);

    EXPECT_EQ(LoadMsgWndSettings(), options);
    EXPECT_EQ(Stored(u"MWShowTime"), FromHex("01"));
    EXPECT_EQ(Stored(u"MWLeftSK"), FromHex("04"));
    EXPECT_EQ(Stored(u"MWMaxLine"), FromHex("05000000"));
    // The height -20 is ecffffff, low byte first; the weight 700 is bc020000; the charset 204 is
    // the cc after the three style bytes. Zeros then fill the rest of the face name up to 92
    // bytes.
    Bytes font = FromHex("ecffffff 00000000 00000000 00000000 bc020000 010000cc 00000000 4100 4f04");
    font.resize(92);
    EXPECT_EQ(Stored(u"MWTextFont"), font);
}

TEST_F(MsgWndSettings, AFontOfAnotherSizeGivesTheDefault)
{
    const auto tahoma = [](std::string height, std::string weight) {
        Bytes font = FromHex(height + "000000 00000000 00000000 00000000" + weight + "0000 00000001 00000000" +
                             "5400 6100 6800 6f00 6d00 6100");
        font.resize(92);
        return font;
    };
    const std::pair<std::u16string_view, Bytes> defaults[] = {
        {u"MWShowNames", FromHex("01")},
        {u"MWShowTime", FromHex("00")},
        {u"MWMsgFromNewl", FromHex("00")},
        {u"MWYourName", FromHex("49")},
        {u"MWHeadFont", tahoma("0c", "bc02")},
        {u"MWHead2Font", tahoma("0c", "9001")},
        {u"MWTextFont", tahoma("0e", "9001")},
        {u"MWMaxLine", FromHex("03000000")},
        {u"MWShowSB", FromHex("01")},
        {u"MWSendOnEnter", FromHex("01")},
        {u"MWEditFont", tahoma("0e", "9001")},
        {u"MWSmiliesNum", FromHex("0a000000")},
        {u"MWDlgCompactMode", FromHex("00")},
        {u"MWShowTB", FromHex("01")},
        {u"MWShowTBSmaily", FromHex("01")},
        {u"MWShowTBSend", FromHex("00")},
        {u"MWSendRepliesImmediately", FromHex("00")},
        {u"MWRepliesInContextMenu", FromHex("01")},
        {u"MWReplies", FromHex("00 0c000000 d09fd180d0b8d0b2d0b5d182 00 10000000 d09ad0b0d0ba20d0b4d0b5d0bbd0b03f"
                               "00 08000000 d09fd0bed0bad0b0")},
        {u"MWCaretLeftRight", FromHex("01")},
        {u"MWCaretUpDown", FromHex("01")},
        {u"MWVolumeForScroll", FromHex("01")},
        {u"MWLeftSK", FromHex("03")},
        {u"MWRightSK", FromHex("02")},
    };
    // 91 and 93 lie right beside the accepted size of 92, and 0 is a value that is stored but
    // empty. Only the head font is spoilt, so the table also shows that the other settings load as
    // usual.
    for (const size_t size : {0, 91, 93}) {
        g_SettingsService->SetData(Services::kMainWindowGuid, u"MWHeadFont", Bytes(size, 1));
        SaveMsgWndSettings(LoadMsgWndSettings());
        for (const auto& [key, value] : defaults)
            EXPECT_EQ(Stored(key), value) << CRyvString(key).ToUtf8() << " after a font of " << size << " bytes";
    }
}

} // namespace

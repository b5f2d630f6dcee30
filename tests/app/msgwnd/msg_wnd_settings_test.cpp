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

    ProgramFolder folder;
};

TEST_F(MsgWndSettings, AreStoredInTheirFormatsAndComeBack)
{
    MsgWndOptions options;
    options.showTime = true;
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
    Bytes font = FromHex("ecffffff 00000000 00000000 00000000 bc020000 010000cc 00000000 4100 4f04");
    font.resize(92);
    EXPECT_EQ(Stored(u"MWTextFont"), font);
}

TEST_F(MsgWndSettings, AFontOfAnotherSizeGivesTheDefault)
{
    for (const size_t size : {0, 91, 93}) {
        g_SettingsService->SetData(Services::kMainWindowGuid, u"MWHeadFont", Bytes(size, 1));
        EXPECT_EQ(LoadMsgWndSettings(), MsgWndOptions{});
    }
}

} // namespace

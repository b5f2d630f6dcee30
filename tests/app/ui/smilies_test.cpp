#include "app/ui/smiley_animator.h"
#include "tests/app/ui/gif_builder.h"
#include "tests/support/app_ui.h"

namespace {

using Codes = CRyvArray<CRyvString>;

// Two pixels, of which the right one is transparent. The left one is red, then green, then blue.
Bytes Animation(const std::vector<uint16_t>& hundredths)
{
    GifBuilder gif(2, 1);
    int color = 0;
    for (const uint16_t delay : hundredths)
        gif.Control(delay, 2, 3).Add({.width = 2, .codes = {color++, 3}});
    return gif.File();
}

class SmileyTest : public test::AppUiTest {
protected:
    SmileyTest() { std::filesystem::remove(folder.Path() / "Smilies"); }

    void Install(std::string_view definitions, const std::map<std::string, Bytes>& pictures)
    {
        folder.Write("Smilies/Mine/_define.ini", definitions);
        for (const auto& [name, gif] : pictures)
            folder.Write("Smilies/Mine/" + name, gif);
        SwitchTo(u"Mine");
    }

    void SwitchTo(const CRyvString& pack)
    {
        GlobalSettings().SmilePack.Set(pack);
        resources->OnSettingsChanged(SettingsChange::Smilies);
        ASSERT_TRUE(WaitUntil([] { return !Smilies().IsLoading(); }));
    }

    HWND frame = ui.CreateFrame();
};

TEST_F(SmileyTest, LinesOfCodesGoWithThePicturesInOrdinalOrder)
{
    Install(",:-),,:) \r\n\r\n,\n*LA\rST*", {{"a.gif", Animation({0, 0})}, {"B.GIF", Animation({0})}, {"c.gif", {}}});
    ASSERT_EQ(Smilies().GetCount(), 2);
    EXPECT_EQ(Smilies().GetSmiley(0)->codes, (Codes{u":-)", u":) "}));
    EXPECT_EQ(Smilies().GetSmiley(0)->frames.size(), 1u);
    EXPECT_EQ(Smilies().GetSize(1), (SIZE{2, 1}));
    EXPECT_EQ(Smilies().GetCode(9, 9), u"*LAST*");

    Install("1\n2\n3\n4\n", {});
    EXPECT_EQ(Smilies().GetCount(), 3);
}

TEST_F(SmileyTest, BrokenPicturesAndMissingPacksShowNothing)
{
    Install("good\nbad", {{"1.gif", Animation({0, 0})}, {"2.gif", Bytes(50, 'G')}});
    const auto good = CreateSmileyWnd(frame, 0);
    EXPECT_EQ(Smilies().GetCode(1), u"bad");
    EXPECT_EQ(CreateSmileyWnd(frame, 1)->GetSize(), SIZE{});

    SwitchTo(u"Missing");
    EXPECT_EQ(Smilies().GetCount(), 0);
    EXPECT_EQ(Smilies().GetCode(0), u"");
    EXPECT_EQ(CreateSmileyWnd(frame, 0)->GetSize(), SIZE{});
    // A window of the old pack goes on.
    EXPECT_TRUE(ui.WaitFor([&] { return good->GetFrame() == 1; }));
}

TEST_F(SmileyTest, MessageWindowDropsItsSmiliesBeforeThePackGoesAndHearsOfTheNewOne)
{
    int loaded = 0;
    int countWhenDropped = 0;
    const HWND window = CreateWindow(frame, WS_CHILD, {}, [&](HWND, UINT message, WPARAM, LPARAM) {
        loaded += message == kSmiliesLoadedMessage;
        return 0;
    });
    SwitchTo(u"Missing");
    resources->SetMessageWindow(window, [&] { countWhenDropped = Smilies().GetCount(); });
    Install("x", {{"1.gif", Animation({0})}});
    EXPECT_TRUE(ui.WaitFor([&] { return loaded == 1; }));

    GlobalSettings().UseSmile = false;
    SwitchTo(u"Mine");
    EXPECT_EQ(countWhenDropped, 1);
    EXPECT_EQ(Smilies().GetCount(), 0);
    DestroyWindow(window);
}

TEST_F(SmileyTest, PackCanBeDestroyedWhileItLoads)
{
    struct Sink : ISmiliesLoadedSink {
        void OnSmiliesLoaded() override { ++calls; }
        virtual ~Sink() = default;
        int calls = 0;
    };
    folder.Link("Smilies");
    for (int i = 0; i < 20; ++i) {
        const auto sink = std::make_unique<Sink>();
        {
            const CSmileyPack pack(u"RYV PDA smilies", sink.get());
            const int count = pack.GetCount();
            EXPECT_TRUE(count == 0 || count >= 24) << count;
        }
        EXPECT_LE(sink->calls, 1);
    }
}

TEST_F(SmileyTest, GroupStepsWhenItsDelayHasPassedButNotFasterThanTenTimesASecond)
{
    Install("x", {{"1.gif", Animation({50, 5, 0})}});
    const auto window = CreateSmileyWnd(frame, 0);
    AnimGroup group(window->GetSmiley());
    group.AddWindow(*window);

    const struct {
        std::chrono::milliseconds elapsed, remaining;
        int frame;
    } ticks[] = {{0ms, 500ms, 0}, {300ms, 200ms, 0}, {200ms, 100ms, 1}, {100ms, 100ms, 2}, {100ms, 500ms, 0}};
    for (const auto& tick : ticks) {
        EXPECT_EQ(group.Tick(tick.elapsed), tick.remaining);
        EXPECT_EQ(window->GetFrame(), tick.frame);
    }
}

TEST_F(SmileyTest, WindowsAnimateTogetherOverTheBackgroundAndPassTapsOn)
{
    Install("x", {{"1.gif", Animation({0, 60000})}});
    POINT tapped;
    const HWND parent =
        CreateWindow(frame, WS_CHILD | WS_VISIBLE, {5, 5, 99, 99}, [&](HWND, UINT message, WPARAM, LPARAM at) {
            if (message == WM_LBUTTONDOWN)
                tapped = PointFromParam(at);
            return 0;
        });
    const auto first = CreateSmileyWnd(parent, 0);
    EXPECT_TRUE(ui.WaitFor([&] { return ui.ColorAt(*first, {0, 0}) == RGB(0, 255, 0); }));

    const auto second = CreateSmileyWnd(parent, 0);
    second->Move(30, 40);
    EXPECT_EQ(ui.ColorAt(*second, {0, 0}), RGB(0, 255, 0));
    EXPECT_GT(GetRValue(ui.ColorAt(*second, {1, 0})), 200) << "the skin's light background";

    ui.Tap(*second, {1, 0});
    EXPECT_EQ(tapped, (POINT{31, 40}));
    DestroyWindow(parent);
}

TEST_F(SmileyTest, AnimationRestsWhileNoSmileyIsShown)
{
    Install("x", {{"1.gif", Animation({0, 60000})}});
    ShowWindow(frame, false);
    const auto window = CreateSmileyWnd(frame, 0);
    const auto twoStepsLater = std::chrono::steady_clock::now() + 250ms;
    ui.WaitFor([&] { return std::chrono::steady_clock::now() > twoStepsLater; });
    EXPECT_EQ(window->GetFrame(), 0);

    ShowWindow(frame, true);
    EXPECT_TRUE(ui.WaitFor([&] { return window->GetFrame() == 1; }));
}

} // namespace

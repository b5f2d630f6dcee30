#include "app/ui/tab_dlg.h"
#include "tests/support/app_ui.h"

namespace {

using Log = std::vector<std::string>;

constexpr int kBox = 100;

class Page : public UI::CRyvWMUI_SettingsPan {
public:
    Page(std::string name, Log& log) : m_name(std::move(name)), m_log(log) {}

    CRyvString GetCaption() override { return CRyvString::FromUtf8(m_name); }
    CRyvArray<int> GetIcons() override { return {SkinImage::Info}; }
    UI::PanTemplate GetTemplate() override { return {nullptr, {1, {CheckRow(kBox, u"Refuse")}}}; }

    bool DoDataExchange(UI::Exchange direction) override
    {
        m_log.push_back((direction == UI::Exchange::Load ? "load " : "store ") + m_name);
        return !CheckBox(Handle(), kBox).IsChecked();
    }

private:
    std::string m_name;
    Log& m_log;
};

struct PagesDlg : RyvTabDlg {
    void GetPanes(PaneList& list) override
    {
        for (const std::string& name : names)
            list.panes.push_back(std::make_shared<Page>(name, log));
        list.firstPane = firstPane;
    }

    std::vector<std::string> names{"A", "B", "C"};
    int firstPane = 0;
    Log log;
};

class TabDialog : public test::AppUiTest {
protected:
    int Run(std::function<void()> steps)
    {
        ui.InNextModal(std::move(steps));
        return dialog.DoModal(frame);
    }

    HWND frame = ui.CreateFrame();
    PagesDlg dialog;
};

TEST_F(TabDialog, ApplyStoresEveryPageAndCancelStoresNone)
{
    const int result = Run([&] {
        EXPECT_EQ(ui.SoftKeyCaption(0), u"Apply");
        ui.Key(VK_TSOFT1);
        ui.Key(VK_TSOFT2);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dialog.log, (Log{"load A", "load B", "load C", "store A", "store B", "store C"}));
}

TEST_F(TabDialog, PageThatRefusesKeepsItOpen)
{
    dialog.firstPane = 1;
    const int result = Run([&] {
        dialog.log.clear();
        for (const int key : {VK_DOWN, VK_SPACE, VK_RETURN, VK_SPACE, VK_RETURN})
            ui.Key(key);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.log, (Log{"store A", "store B", "store A", "store B", "store C"}));
}

TEST_F(TabDialog, EndsAtOnceWithoutPanes)
{
    dialog.names.clear();
    EXPECT_EQ(dialog.DoModal(frame), IDCANCEL);
}

TEST_F(TabDialog, ArrowKeysChangeTabsAndLeaveTheStripAtItsEnds)
{
    Run([&] {
        for (int i = 0; i < 3; ++i)
            ui.Key(VK_RIGHT);
        EXPECT_EQ(dialog.GetCurrentTabId(), 2u);
        EXPECT_EQ(GetFocus(), dialog.Tabs()[2].page->GetDlgItem(kBox));

        ui.Key(VK_TAB);
        ui.Key(VK_LEFT);
        for (const TabRecord& tab : dialog.Tabs())
            EXPECT_EQ(tab.page->IsVisible(), tab.id == 1) << tab.id;
        ui.Key(VK_ESCAPE);
    });
}

struct StripDlg : CTabStripDlg {
    void OnTabDoubleTap() override { ++doubleTaps; }
    int GetBottomReserve() override { return kReserve; }

    static constexpr int kReserve = 25;
    int doubleTaps = 0;
};

class TabStrip : public test::AppUiTest {
protected:
    // The tabs get the ids 0, 1, 2 ...
    void Open(const std::vector<CRyvString>& captions)
    {
        strip.Create(frame);
        for (const CRyvString& caption : captions) {
            auto page = std::make_shared<Page>("", log);
            page->Create(strip);
            strip.InsertTab(strip.Tabs().size(), page, caption, {SkinImage::Online});
        }
        strip.SelectTab(0);
        strip.Show(true);
    }

    POINT OnStrip(int x) const { return {x, strip.GetClientHeight() - StripDlg::kReserve - 10}; }

    HWND frame = ui.CreateFrame();
    Log log;
    StripDlg strip;
};

TEST_F(TabStrip, RemovingATabKeepsOrPassesOnTheSelection)
{
    Open({u"0", u"1", u"2", u"3", u"4"});
    strip.SelectTab(2);
    const struct {
        TabId removed;
        TabId current;
    } steps[] = {{99, 2}, {0, 2}, {2, 3}, {4, 3}, {3, 1}};
    for (const auto& [removed, current] : steps) {
        strip.RemoveTab(removed);
        ASSERT_EQ(strip.GetCurrentTabId(), current) << removed;
        EXPECT_TRUE(strip.FindTab(current)->page->IsVisible());
    }

    const HWND lastPage = *strip.FindTab(1)->page;
    strip.RemoveTab(1);
    EXPECT_EQ(strip.GetCurrentTabId(), kNoTab);
    EXPECT_FALSE(IsWindow(lastPage));
    EXPECT_FALSE(strip.IsVisible());
}

TEST_F(TabStrip, ArrowsAndDraggingScrollIt)
{
    Open({u"First tab", u"Second tab", u"Third tab", u"Fourth tab", u"Fifth tab"});
    ui.Tap(strip, OnStrip(216));
    EXPECT_FALSE(ui.Shows(u"First tab"));
    ui.Tap(strip, OnStrip(198));
    EXPECT_TRUE(ui.Shows(u"First tab"));

    ui.PenDown(strip, OnStrip(strip.Tabs()[0].width + 40));
    ui.PenMove(strip, OnStrip(20));
    ui.PenUp(strip, OnStrip(20));
    EXPECT_FALSE(ui.Shows(u"First tab"));
    EXPECT_TRUE(ui.Shows(u"Second tab"));
    EXPECT_EQ(strip.GetCurrentTabId(), 0u);

    strip.SelectTab(4);
    ui.ResizeScreen({640, 320});
    EXPECT_TRUE(ui.Shows(u"First tab"));
}

TEST_F(TabStrip, CurrentTabStaysInViewEvenWhenWiderThanTheStrip)
{
    const CRyvString wide = std::u16string(60, u'W');
    Open({u"Before", wide, u"After"});
    strip.SelectTab(1);
    EXPECT_TRUE(ui.Shows(wide));

    strip.SelectTab(2);
    ui.ResizeScreen({320, 240});
    EXPECT_TRUE(ui.Shows(u"After"));
    EXPECT_EQ(GetWindowPlacement(*strip.Tabs()[0].page),
              (RECT{0, 0, 320, strip.GetClientHeight() - StripDlg::kReserve - Font().Height() * 3 / 2 - 1}));
}

TEST_F(TabStrip, DoubleTapSelectsAndIsReportedOnce)
{
    Open({u"One", u"Two"});
    ui.DoubleTap(strip, OnStrip(strip.Tabs()[0].width + 20));
    EXPECT_EQ(strip.GetCurrentTabId(), 1u);
    EXPECT_EQ(strip.doubleTaps, 1);
}

TEST_F(TabStrip, TabBlinksUntilItIsSelected)
{
    Open({u"One", u"Two"});
    const auto iconColor = [&] { return ui.ColorAt(strip, OnStrip(strip.Tabs()[0].width + 12)); };
    const COLORREF blank = GetSysColor(COLOR_BTNFACE);
    const COLORREF icon = iconColor();
    ASSERT_NE(icon, blank);

    strip.StartTabBlink(1, SkinImage::Warning);
    EXPECT_TRUE(ui.WaitFor([&] { return iconColor() == blank; }));
    EXPECT_TRUE(ui.WaitFor([&] {
        const COLORREF color = iconColor();
        return color != blank && color != icon;
    }));
    strip.SelectTab(1);
    EXPECT_EQ(iconColor(), icon);
}

} // namespace

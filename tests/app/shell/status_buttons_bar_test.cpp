/*
 * Taps a bar 240 wide and checks the clicks it reports and where its buttons stand. The fixture is
 * the bar's owner, so each click returns through OnButtonClick into clicks.
 */
#include "app/shell/status_buttons_bar.h"

#include "sdk/protocols_manager.h"
#include "tests/support/app_ui.h"

namespace {

using Click = std::pair<AccountId, int>;

class StatusButtons : public test::AppUiTest, protected IStatusBarOwner {
protected:
    static constexpr POINT kLeftArrow{40, 14};
    static constexpr POINT kRightArrow{235, 14};

    StatusButtons()
    {
        bar.Create(ui.CreateFrame(), {0, 0, 240, 28});
        bar.AddButton(kAllAccounts, {SkinImage::Offline});
    }

    void AddAccounts(AccountId count, int buttonsEach)
    {
        for (AccountId account = 1; account <= count; ++account) {
            bar.AddAccount(account);
            for (int i = 0; i < buttonsEach; ++i)
                bar.AddButton(account, {SkinImage::Online});
        }
    }

    // -1 while it is out of view.
    int LeftOf(AccountId account, int button) { return bar.GetButtonPoint(account, button).value_or(POINT{-1, 0}).x; }

    void OnButtonClick(AccountId account, int button) override { clicks.emplace_back(account, button); }

    CStatusButtonsBar bar{*this};
    std::vector<Click> clicks;
};

TEST_F(StatusButtons, ATapNamesItsButton)
{
    AddAccounts(2, 3);
    // Button 0 of kAllAccounts takes 0 to 24; a gap of 6, three buttons of 24 and another gap put
    // account 2 at 108.
    EXPECT_EQ(LeftOf(2, 0), 24 + 6 + 3 * 24 + 6);
    // 24 falls in the gap and 200 lies past the last button, which ends at 180, so neither clicks.
    for (const int x : {23, 24, 30 + 24, 108, 200})
        ui.Tap(bar, {x, 14});
    EXPECT_EQ(clicks, (std::vector<Click>{{kAllAccounts, 0}, {1, 1}, {2, 0}}));
}

TEST_F(StatusButtons, ATapCountsWhereItBeganUnlessItsButtonHasGone)
{
    AddAccounts(2, 1);
    ui.PenDown(bar, {35, 14});
    ui.PenUp(bar, {200, 100});
    ui.PenDown(bar, {35, 14});
    bar.RemoveAccount(1);
    ui.PenUp(bar, {35, 14});
    EXPECT_EQ(clicks, (std::vector<Click>{{1, 0}}));
}

TEST_F(StatusButtons, ArrowsScrollTheAccountsThatDoNotFit)
{
    // The buttons need 24 + 3 * (6 + 72) = 258, so arrows appear and the left one pushes account 1
    // from 30 to 54.
    AddAccounts(3, 3);
    EXPECT_EQ(LeftOf(1, 0), 54);
    EXPECT_EQ(LeftOf(3, 2), -1);

    ui.Tap(bar, kLeftArrow);
    // Account 3 already fits after the first tap, so this one scrolls no further and a single
    // right tap leads back.
    ui.Tap(bar, kLeftArrow);
    EXPECT_EQ(LeftOf(2, 0), 54);
    ui.Tap(bar, {LeftOf(3, 2), 14});
    EXPECT_EQ(clicks, (std::vector<Click>{{3, 2}}));

    ui.Tap(bar, kRightArrow);
    EXPECT_EQ(LeftOf(1, 0), 54);

    bar.Resize(360, 28);
    EXPECT_EQ(LeftOf(1, 0), 30);
    bar.Resize(240, 28);
    ui.Tap(bar, kLeftArrow);
    // Two accounts need only 180, so the arrows and the scrolling both go.
    bar.RemoveAccount(3);
    EXPECT_EQ(LeftOf(1, 0), 30);
}

TEST_F(StatusButtons, TheLastOfManyAccountsCanBeReached)
{
    AddAccounts(9, 1);
    for (int i = 0; i < 9; ++i)
        ui.Tap(bar, kLeftArrow);
    EXPECT_NE(LeftOf(9, 0), -1);
}

} // namespace

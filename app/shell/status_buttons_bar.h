#pragma once

#include "app/ui/skinned.h"
#include "common/ui/wnd.h"
#include "sdk/records.h"

#include <optional>
#include <vector>

class IStatusBarOwner {
public:
    // The global buttons belong to kAllAccounts.
    virtual void OnButtonClick(AccountId account, int button) = 0;

protected:
    ~IStatusBarOwner() = default;
};

// The strip along the bottom of the main window: the global status button, then a group of buttons for each account,
// between two arrows when they do not all fit. Whatever names a button that does not exist does nothing.
class CStatusButtonsBar final : public Skinned<UI::CRyvWMUI_Wnd> {
public:
    explicit CStatusButtonsBar(IStatusBarOwner& owner);

    static int Height();
    bool Create(HWND parent, const RECT& rect);

    void AddAccount(AccountId account);
    void RemoveAccount(AccountId account);

    // These take kAllAccounts for the global buttons.
    void AddButton(AccountId account, LayeredIcon icon);
    void SetButton(AccountId account, int button, LayeredIcon icon);
    void RemoveButton(AccountId account, int button);
    // The top left corner on the screen; nothing while the button is out of view.
    std::optional<POINT> GetButtonPoint(AccountId account, int button) const;

private:
    struct StatusButtonGroup {
        AccountId account = 0;
        CRyvArray<LayeredIcon> buttons;
    };
    struct ButtonId {
        AccountId account = 0;
        int index = 0;

        bool operator==(const ButtonId&) const = default;
    };
    struct Cell {
        ButtonId button;
        int left = 0;
        LayeredIcon icon;
    };
    // What is in view, for painting and for finding what was tapped.
    struct Layout {
        std::vector<Cell> cells;
        int leftArrow = 0;
        int end = 0;
        bool showsLastButton = true;
    };

    void OnWindowPosChanged(const WINDOWPOS& change) override;
    void OnLButtonDown(UINT flags, POINT point) override;
    void OnLButtonUp(UINT flags, POINT point) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(DC& dc) override;

    StatusButtonGroup* FindGroup(AccountId account);
    LayeredIcon* FindButton(ButtonId button);
    Layout LayOut(int firstVisibleGroup) const;
    void Update();

    IStatusBarOwner& m_owner;
    StatusButtonGroup m_global;
    std::vector<StatusButtonGroup> m_groups;
    std::optional<ButtonId> m_pressed;
    // The highest that the first visible group can be; 0 while every group fits.
    int m_scrollLimit = 0;
    int m_firstVisibleGroup = 0;
};

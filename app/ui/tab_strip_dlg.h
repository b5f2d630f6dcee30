#pragma once

#include "app/ui/skinned.h"
#include "common/ui/pan.h"
#include "sdk/records.h"

#include <chrono>
#include <memory>
#include <vector>

// Chosen by whoever inserts the tab: a contact, or the number of a pane.
using TabId = uint32_t;
inline constexpr TabId kNoTab = 0xFFFFFFFF;

struct TabRecord {
    TabId id = kNoTab;
    std::shared_ptr<UI::CRyvWMUI_TabPan> page;
    CRyvString caption;
    LayeredIcon icon;
    int blinkImage = kNoImage;
    int width = 0;
};

// A full-screen dialog of pages, with a strip of tabs along its bottom. An id that no tab has is ignored.
// Overrides of the window's operations must call this class's.
class CTabStripDlg : public Skinned<UI::CRyvWMUI_BigDlg> {
public:
    ~CTabStripDlg() override;

    // Modeless, and hidden until shown.
    bool Create(HWND parent);

    // Appends a tab for a page that is a child of this dialog, without selecting it.
    void InsertTab(TabId id, std::shared_ptr<UI::CRyvWMUI_TabPan> page, CRyvString caption, LayeredIcon icon);
    // Destroys the page. Removing the only tab hides the dialog.
    void RemoveTab(TabId id);
    void RemoveAllTabs();
    void SelectTab(TabId id);

    const std::vector<TabRecord>& Tabs() const { return m_tabs; }
    // Valid until a tab is inserted or removed.
    const TabRecord* FindTab(TabId id) const;
    // -1 for none.
    int FindTabIndex(TabId id) const;
    bool HasTab(TabId id) const { return FindTab(id) != nullptr; }
    TabId GetCurrentTabId() const;

    void SetTabCaption(TabId id, CRyvString caption);
    void SetTabIcons(TabId id, LayeredIcon icon);
    // The image blinks in the icon's place until the tab is selected.
    void StartTabBlink(TabId id, int image);
    void StopTabBlink(TabId id);

    // Stores every page in turn, up to the first that refuses. Pages load themselves when they are created.
    bool DoDataExchange(UI::Exchange direction) override;

protected:
    CTabStripDlg();

    virtual void OnTabSelected() {}
    virtual void OnTabDoubleTap() {}
    // The height that is kept free below the strip.
    virtual int GetBottomReserve() { return 0; }

    // Fits the strip and the pages to the dialog; for when the reserve has changed.
    void Relayout();

    void OnInitDialog() override;
    void OnScreenSizeChanged() override { Relayout(); }
    void OnActivate(bool active) override;
    void OnTimer(int id) override;
    void OnLButtonDown(UINT flags, POINT point) override;
    void OnLButtonUp(UINT flags, POINT point) override;
    void OnMouseMove(UINT flags, POINT point) override;
    void Paint(DC& dc) override;

private:
    class CKeyCatcher;

    int TabCount() const { return static_cast<int>(m_tabs.size()); }
    HWND KeyCatcher() const;
    void MakeCurrent(int index);
    void ComputeLayout();
    void RedrawStrip();
    void UpdateBlinkTimer();
    void EnsureCurrentTabVisible();
    void OnStripKey(int key);
    void OnStripFocus(bool focused);

    bool HasMoreLeft() const { return m_firstVisibleTab > 0; }
    bool HasMoreRight() const;
    int RightEdgeOf(int tab) const;
    int HitTestTab(POINT point) const;
    void TapStrip(POINT point);
    void DragScroll(int x);

    void PaintCurrentTabFace(DC& dc, const RECT& rect);
    void DrawScrollArrows(DC& dc) const;

    std::vector<TabRecord> m_tabs;
    RECT m_pageRect;
    RECT m_stripRect;
    int m_currentTab = -1;
    int m_firstVisibleTab = 0;

    std::unique_ptr<CKeyCatcher> m_keyCatcher;
    bool m_stripFocused = true;

    bool m_blinking = false;
    bool m_blinkLit = false;

    int m_pressedTab = -1;
    int m_lastDownX = 0;
    std::chrono::steady_clock::time_point m_lastDownTime;
};

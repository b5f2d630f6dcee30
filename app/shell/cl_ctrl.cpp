/*
 * Shows the contact tree in a scrolling window and turns keys, strokes and timers into selections,
 * folding, scrolling and calls to the owner. Changes from outside go into m_tree first and then
 * through Refresh, which brings selection, scroll range and picture in line with it. Moves by the
 * user go through ShowSelection instead. Both rely on m_followSelection, which scrolling by hand
 * clears and a move of the selection sets again.
 */
#include "app/shell/cl_ctrl.h"

#include "app/services/built_in_services.h"
#include "app/shell/cl_item_menu.h"
#include "app/shell/cl_keys.h"
#include "app/shell/cl_row_painter.h"
#include "app/ui/global_settings.h"
#include "common/ui/scroll_wnd.h"
#include "platform/ui/shell.h"

using namespace std::chrono_literals;

namespace {

// At 96 dpi.
constexpr int kHeaderHeight = 18;
constexpr int kContactHeight = 20;

constexpr int kBlinkTimer = 1;
constexpr auto kBlinkPeriod = 500ms;
constexpr int kSelectionTimer = 2;
constexpr auto kSelectionDelay = 250ms;

// The keys 1 to 9 are commands to the parent, from this one up.
constexpr int kFirstDigitCommand = 500;
constexpr int kDragSpeed = 2;

CLMode ConfiguredMode()
{
    // Any stored value other than the simple mode counts as groups.
    return GlobalSettings().CLMode == CContactListSettings::kSimpleMode ? CLMode::Simple : CLMode::Groups;
}

} // namespace

CCLCtrl::CCLCtrl(ICLCtrlOwner& owner)
    : m_owner(owner), m_tree({ScaleY(kHeaderHeight), ScaleY(kContactHeight), GlobalSettings().CLColumns},
                             ConfiguredMode(), GlobalSettings().CLOnlyOnline)
{
    for (const SpecialGroup group : {SpecialGroup::Online, SpecialGroup::Offline, SpecialGroup::NotInList}) {
        const auto key = cl_keys::kSpecialGroupOpen[static_cast<size_t>(group)];
        // A group for which nothing is stored starts open.
        m_tree.FindSpecialGroup(group).SetExpanded(
            g_SettingsService->GetInt8(Services::kMainWindowGuid, key).value_or(true));
    }
}

CCLCtrl::~CCLCtrl()
{
    g_ServicesManager.UnregisterListener(m_listenerId);
    g_ServicesManager.UnregisterService(m_serviceId);
}

bool CCLCtrl::Create(HWND parent, const RECT& rect)
{
    if (!CRyvWMUI_Wnd::Create(parent, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL, rect))
        return false;
    SetTimer(Handle(), kBlinkTimer, kBlinkPeriod);
    Refresh();

    // Registration waits until the window exists, since events may come from here on. The routes
    // need the listener's id, so they are last.
    m_serviceId = g_ServicesManager.RegisterService(this);
    m_listenerId = g_ServicesManager.RegisterListener(this, u"CLCtrl");
    SubscribeRoutes(Routes(), m_listenerId);
    return true;
}

CRyvString CCLCtrl::GetSelectedLabel() const
{
    const CCLItem* item = m_tree.GetSelection().Get();
    // No selection is treated like the root, so it gets the empty label, as do the special groups.
    switch (item ? item->GetKind() : CCLItem::Kind::Root) {
    case CCLItem::Kind::Account: return Text(TextId::Account);
    case CCLItem::Kind::Group: return Text(TextId::Group);
    case CCLItem::Kind::Contact: return Text(TextId::Contact);
    default: return {};
    }
}

void CCLCtrl::ShowContextMenu(POINT anchor, MenuAlign align)
{
    // Forgets the stroke, so that a move or release after the menu isn't taken for a drag or a
    // swipe.
    m_stroke.reset();
    if (const CCLItem* item = m_tree.GetSelection().Get())
        CCLItemMenu(*this, *item).Run(anchor, align);
}

void CCLCtrl::MarkContact(ContactId contact, uint32_t eventId, int icon)
{
    m_tree.MarkContact(contact, {eventId, icon});
    Refresh();
}

void CCLCtrl::RemovePendingEvents(ContactId contact)
{
    m_tree.RemovePendingEvents(contact);
    Refresh();
}

void CCLCtrl::UnmarkEvent(uint32_t eventId)
{
    m_tree.UnmarkEvent(eventId);
    Refresh();
}

void CCLCtrl::OnSettingsChanged(SettingsChange change)
{
    switch (change) {
    case SettingsChange::ContactListMode: m_tree.SetMode(ConfiguredMode()); break;
    case SettingsChange::OnlyOnline: m_tree.SetOnlyOnline(GlobalSettings().CLOnlyOnline); break;
    case SettingsChange::Columns: m_tree.SetColumns(GlobalSettings().CLColumns); break;
    default: return;
    }
    // These options can move every row, so the selection is brought back into view even if the
    // user had scrolled away from it.
    m_followSelection = true;
    Refresh();
}

void CCLCtrl::Paint(DC& dc)
{
    // The scroll position is the tree's offset above the window: at position 30 the root is drawn
    // from -30. OnLButtonDown adds the position again to get from the window to the tree.
    m_tree.GetRoot().Draw(CCLRowPainter(dc, m_tree, m_blinkLit), -GetScrollPos(Handle()), ClientRect());
}

void CCLCtrl::OnWindowPosChanged(const WINDOWPOS& change)
{
    if (change.sized)
        UpdateScrollRange();
}

void CCLCtrl::OnKeyDown(int key)
{
    CCLSelection& selection = m_tree.GetSelection();
    switch (key) {
    // Returns without ShowSelection, because opening a chat moves nothing in the list and folding
    // does its own refresh.
    case VK_RETURN: return ActivateSelection();
    case VK_LEFT: selection.MoveLeft(); break;
    case VK_RIGHT: selection.MoveRight(); break;
    case VK_UP: selection.MoveUp(); break;
    case VK_DOWN: selection.MoveDown(); break;
    default: return;
    }
    ShowSelection();
}

void CCLCtrl::OnChar(char16_t character)
{
    // "1" sends command 500 and "9" sends 508.
    if (character >= u'1' && character <= u'9')
        PostMessage(Parent(), WM_COMMAND, MAKEWPARAM(kFirstDigitCommand + (character - u'1'), 0));
}

void CCLCtrl::OnTimer(int id)
{
    if (id == kBlinkTimer) {
        OnBlinkTimer();
    } else if (id == kSelectionTimer) {
        // The timer would repeat, but the owner is to be told once for each rest of the selection.
        KillTimer(Handle(), kSelectionTimer);
        m_owner.OnSelectionChanged();
    }
}

void CCLCtrl::OnLButtonDown(UINT, POINT point)
{
    // A stroke may also start on empty space, so it is recorded before the hit test.
    m_stroke = Stroke{point.x, point.y};
    CCLItem* item = m_tree.GetRoot().HitTest(point.x, point.y + GetScrollPos(Handle()), GetClientWidth());
    m_lastTapHitItem = item != nullptr;
    if (!item)
        return;
    m_tree.GetSelection().Pick(*item);
    ShowSelection();
    // The selection is already set by now, so a context menu that the gesture brings up belongs to
    // the pressed item.
    SHRecognizeGesture(Handle());
}

void CCLCtrl::OnMouseMove(UINT flags, POINT point)
{
    // The list moves twice as far as the stylus: from y 100 to 90 it scrolls down by 20. lastY
    // takes the new point in the same step, so each move counts only its own distance.
    if (m_stroke && (flags & MK_LBUTTON))
        ScrollTo(GetScrollPos(Handle()) + kDragSpeed * (std::exchange(m_stroke->lastY, point.y) - point.y));
}

void CCLCtrl::OnLButtonUp(UINT, POINT point)
{
    const auto stroke = std::exchange(m_stroke, std::nullopt);
    // A stroke across more than half the width, in either direction, is a swipe: at a width of 240
    // that takes 121 pixels.
    if (stroke && std::abs(stroke->downX - point.x) * 2 > GetClientWidth())
        m_owner.ShowMsgWindow();
}

LRESULT CCLCtrl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_VSCROLL: ScrollTo(ScrollTarget(GetScrollInfo(Handle()), ScaleY(kContactHeight), wParam, lParam)); break;
    case WM_LBUTTONDBLCLK:
        // The second tap arrives as this message and not as a button press, so the first tap's hit
        // decides. Without it, a double tap on empty space would activate the old selection.
        if (m_lastTapHitItem)
            ActivateSelection();
        break;
    case WM_CONTEXTMENU: ShowContextMenu(PointFromParam(lParam), MenuAlign::TopCenter); break;
    }
    return 0;
}

void CCLCtrl::OnBlinkTimer()
{
    m_blinkLit = !m_blinkLit;
    // Only every other tick does this, so once a second.
    if (m_blinkLit && GlobalSettings().GlobDontSleep)
        SystemIdleTimerReset();
    if (m_tree.GetPendingEvents().IsEmpty())
        return;
    // A deletion looks like the first half of a move; only afterwards does the service tell them apart.
    m_tree.DropMarksOfAbsent([](ContactId contact) { return g_ContactListData->GetItemAccount(contact) == 0; });
    Redraw();
}

void CCLCtrl::ActivateSelection()
{
    CCLItem* item = m_tree.GetSelection().Get();
    if (!item)
        return;
    if (item->GetKind() == CCLItem::Kind::Contact)
        return m_owner.OpenChat(item->GetId());
    SetExpanded(*item, !item->IsExpanded());
    // Keeps the heading in view, and UpdateScrollRange then also shows as many of its unfolded
    // rows as fit.
    m_followSelection = true;
    Refresh();
}

void CCLCtrl::SetExpanded(CCLItem& item, bool expanded)
{
    item.SetExpanded(expanded);
    switch (item.GetKind()) {
    case CCLItem::Kind::SpecialGroup:
        // The item's id picks the key, the same one from which the constructor restores the state.
        g_SettingsService->SetInt8(Services::kMainWindowGuid, cl_keys::kSpecialGroupOpen[item.GetId()], expanded);
        break;
    case CCLItem::Kind::Account:
        g_ProtocolsManager->SetAccountSettingInt8(item.GetId(), cl_keys::kAccountOpen, expanded);
        break;
    case CCLItem::Kind::Group: g_ContactListData->SetItemInt8(item.GetId(), cl_keys::kGroupOpen, expanded); break;
    default: break;
    }
}

void CCLCtrl::ShowSelection()
{
    m_followSelection = true;
    if (const CCLItem* item = m_tree.GetSelection().Get())
        ScrollIntoView(item->GetTop(), item->GetTop() + item->GetRowHeight());
    NoticeSelection();
    Redraw();
}

void CCLCtrl::NoticeSelection()
{
    const CCLItem* item = m_tree.GetSelection().Get();
    // Kept as kind and id, not as a pointer, since the item may be gone by the next comparison.
    // The kind is needed because an account and a group can have the same id.
    const auto selection = item ? std::optional(std::pair(item->GetKind(), item->GetId())) : std::nullopt;
    // Setting the timer again restarts its delay, so running through the list with a held key
    // tells the owner only after 250 ms of rest.
    if (std::exchange(m_noticedSelection, selection) != selection)
        SetTimer(Handle(), kSelectionTimer, kSelectionDelay);
}

// Scrolls no further than needed. In a window 100 high at position 0, a row from 110 to 130 gives
// 30; at position 50, a row from 20 to 40 gives 20. A row that is fully visible changes nothing.
void CCLCtrl::ScrollIntoView(int top, int bottom)
{
    // What is taller than the window shows its top.
    SetScrollPos(Handle(), std::min(std::max(GetScrollPos(Handle()), bottom - GetClientHeight()), top));
}

void CCLCtrl::ScrollTo(int position)
{
    const int before = GetScrollPos(Handle());
    SetScrollPos(Handle(), position);
    // The position is read back because the scroll bar may have limited it. At the end of the list
    // nothing has moved, so the selection is still followed.
    if (GetScrollPos(Handle()) == before)
        return;
    m_followSelection = false;
    Redraw();
}

void CCLCtrl::UpdateScrollRange()
{
    SetScrollInfo(Handle(), {0, m_tree.GetRoot().GetTotalHeight(), GetClientHeight(), GetScrollPos(Handle())});
    // Comes after the new range, which limits the position. It takes the total height where
    // ShowSelection takes only the row's, so an unfolded heading brings its rows along.
    if (const CCLItem* item = m_tree.GetSelection().Get(); item && m_followSelection)
        ScrollIntoView(item->GetTop(), item->GetTop() + item->GetTotalHeight());
}

void CCLCtrl::Refresh()
{
    // During a transaction changes reach the tree only. Selection, scroll range and picture wait
    // for a later call.
    if (m_inTransaction)
        return;
    // Has to be first, since both the notice to the owner and the scrolling go by the item
    // selected afterwards.
    m_tree.GetSelection().LeaveHiddenRows();
    NoticeSelection();
    UpdateScrollRange();
    Redraw();
}

#pragma once

#include "app/shell/contact_tree/contact_tree.h"
#include "app/shell/event_route.h"
#include "app/ui/popup_menu_layout.h"
#include "app/ui/settings_listener.h"
#include "app/ui/skinned.h"
#include "common/ui/wnd.h"

#include <optional>

// What the contact list asks of the rest of the program, on the main thread.
class ICLCtrlOwner {
public:
    // The selection has come to rest on another item.
    virtual void OnSelectionChanged() = 0;
    virtual void OpenChat(ContactId contact) = 0;
    virtual void ShowMsgWindow() = 0;
    virtual void ShowHistory(ContactId contact) = 0;

protected:
    ~ICLCtrlOwner() = default;
};

// The contact list's window. The tree belongs to the main thread and needs no lock: the "CLCtrl" listener asks the
// services for all that a change needs, and posts the change with those copies.
class CCLCtrl final : public Skinned<UI::CRyvWMUI_Wnd>, public ISettingsListener, private Services::IEventListener {
public:
    static constexpr RYV_GUID kGuid{0x8D546AA4, 0x2A1A, 0x4390, {0x9B, 0x5C, 0x6C, 0x5F, 0xF9, 0x42, 0x8D, 0x95}};

    // The built-in services have to outlive it.
    explicit CCLCtrl(ICLCtrlOwner& owner);
    ~CCLCtrl() override;

    // From here on it follows the bus.
    bool Create(HWND parent, const RECT& rect);

    // What kind of item is selected; empty when it has no menu.
    CRyvString GetSelectedLabel() const;
    // Runs the selected item's menu, inside the parent window.
    void ShowContextMenu(POINT anchor, MenuAlign align);

    // The icon blinks in place of the contact's status until the event is removed.
    void MarkContact(ContactId contact, uint32_t eventId, int icon);
    void RemovePendingEvents(ContactId contact);
    void UnmarkEvent(uint32_t eventId);

    void OnSettingsChanged(SettingsChange change) override;

private:
    friend class CCLItemMenu;

    void Paint(DC& dc) override;
    void OnWindowPosChanged(const WINDOWPOS& change) override;
    void OnKeyDown(int key) override;
    void OnChar(char16_t character) override;
    void OnTimer(int id) override;
    void OnLButtonDown(UINT flags, POINT point) override;
    void OnMouseMove(UINT flags, POINT point) override;
    void OnLButtonUp(UINT flags, POINT point) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnBlinkTimer();
    // Opens a contact's chat, or folds or unfolds a heading.
    void ActivateSelection();
    // Also stores it for the next run.
    static void SetExpanded(CCLItem& item, bool expanded);

    // After the user has moved the selection.
    void ShowSelection();
    void NoticeSelection();
    void ScrollIntoView(int top, int bottom);
    void ScrollTo(int position);
    void UpdateScrollRange();
    void Refresh();

    // The listener's side.
    static std::span<const EventRoute<CCLCtrl>> Routes();
    int OnEvent(const RYV_GUID& source, const CRyvString& name, Services::CSharedData* d1,
                Services::CSharedData* d2) override;
    void OnAccountAdded(const EventData& event);
    void OnAccountDeleted(const EventData& event);
    void OnAccountChanged(const EventData& event);
    void OnTransactionBegin(const EventData& event);
    void OnTransactionEnd(const EventData& event);
    void OnGroupAdded(const EventData& event);
    void OnGroupDelete(const EventData& event);
    void OnGroupChanged(const EventData& event);
    void OnContactAdded(const EventData& event);
    void OnContactDelete(const EventData& event);
    void OnContactStatusChanged(const EventData& event);
    void OnContactChanged(const EventData& event);
    void PostAddedContacts();
    template <class Change>
    void PostChange(Change change);

    ICLCtrlOwner& m_owner;
    CContactTree m_tree;
    Services::ServiceId m_serviceId = 0;
    Services::ListenerId m_listenerId = 0;

    // The listener's own. Within a transaction it collects a run of one account's new contacts, and asks for their
    // statuses together: waiting for each would take longer than all the rest of loading a list.
    bool m_collectsContacts = false;
    std::vector<CLContact> m_addedContacts;

    bool m_inTransaction = false;
    bool m_refreshPosted = false;
    bool m_blinkLit = true;

    // Which item the owner was last told of.
    std::optional<std::pair<CCLItem::Kind, uint32_t>> m_noticedSelection;
    // Changes to the list keep the selection in view, until the user scrolls away from it.
    bool m_followSelection = true;

    struct Stroke {
        int downX = 0;
        int lastY = 0;
    };
    std::optional<Stroke> m_stroke;
    bool m_lastTapHitItem = false;
};

#pragma once

#include <memory>

#include "app/msgwnd/msg_wnd_settings.h"
#include "app/msgwnd/smilies_bar.h"

class CImageButton;

class IMsgToolbarOwner {
public:
    virtual void InsertSmiley(int smiley) = 0;
    virtual void OpenSmiliesPicker() = 0;
    virtual void Send() = 0;

protected:
    ~IMsgToolbarOwner() = default;
};

// The band under the tabs: the recent smilies, then a Smilies and a Send button, each if the settings want it.
class CMsgToolbar : public Skinned<UI::CRyvWMUI_Wnd>, private ISmiliesBarOwner {
public:
    CMsgToolbar(HWND parent, const RECT& rect, const CMsgWndSettings& settings, IMsgToolbarOwner& owner);
    ~CMsgToolbar() override;

    CSmiliesBar& GetStrip() { return *m_strip; }
    void Layout();

private:
    void OnWindowPosChanged(const WINDOWPOS& change) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCommand(int code, int id, HWND control) override;
    void OnChar(char16_t character) override;
    void OnSetFocus(HWND previous) override;

    void OnSmileyChosen(int smiley) override { m_owner.InsertSmiley(smiley); }

    std::vector<HWND> GetTabStops() const;
    void MoveFocus(FocusStep step);

    const CMsgWndSettings& m_settings;
    IMsgToolbarOwner& m_owner;
    std::unique_ptr<CSmiliesBar> m_strip;
    std::unique_ptr<CImageButton> m_smiliesButton;
    std::unique_ptr<CImageButton> m_sendButton;
};

std::unique_ptr<CMsgToolbar> CreateMsgToolbar(HWND parent, const RECT& rect, const CMsgWndSettings& settings,
                                              IMsgToolbarOwner& owner);

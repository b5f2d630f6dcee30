#pragma once

#include "common/mui_controller.h"
#include "common/string.h"
#include "common/ui/wnd.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/shell.h"

namespace UI {

enum class Exchange {
    Load, // From the data into the controls.
    Store,
};

// A dialog built from a template. The module is the language controller that knows the template's text ids; it may
// be null when there are none. Derived dialogs end themselves: this class ignores IDOK and IDCANCEL.
class CRyvWMUI_Dlg : public CRyvWMUI_WndBase {
public:
    HWND GetDlgItem(int id) const { return ::GetDlgItem(Handle(), id); }

protected:
    CRyvWMUI_Dlg() = default;

    // Returns what EndDialog was given, or IDCANCEL when the program quits meanwhile.
    int DoModal(const DialogTemplate& layout, const MUI::CRyvWMMUI_Controller* module, HWND parent);
    // Modeless, and hidden until shown: a frame that the parent owns, or with WS_CHILD a page inside it.
    bool Create(const DialogTemplate& layout, const MUI::CRyvWMMUI_Controller* module, HWND parent,
                WindowStyle style = 0);
    // IDOK stores the controls first; when that is refused the dialog stays open and the answer is false.
    bool EndDialog(int result);

    // The controls exist and have their texts; DoDataExchange loads them next.
    virtual void OnInitDialog() {}
    // The dialog has its new size and its rows are laid out. Pages get OnWindowPosChanged only.
    virtual void OnScreenSizeChanged() {}
    virtual void OnActivate(bool /*active*/) {}
    // False refuses to store.
    virtual bool DoDataExchange(Exchange /*direction*/) { return true; }

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnClose() override;

private:
    void OnCreate() override;
};

// A full-screen dialog with two soft keys and a button in the title strip.
class CRyvWMUI_BigDlg : public CRyvWMUI_Dlg {
public:
    enum TSoftKey { ELeftSoftKey, ERightSoftKey };
    enum TCommandButton { ECancelButton, EDoneButton, ENoButton };

protected:
    CRyvWMUI_BigDlg() = default;

    virtual CRyvString GetSoftKeyCap(TSoftKey /*key*/) { return {}; }
    virtual void OnSoftKey(TSoftKey /*key*/) {}
    virtual TCommandButton GetCommandButton() { return EDoneButton; }
    // The title strip's button, or its key: Enter for Done, Esc for Cancel. Ends with IDOK, whichever button it is.
    virtual void OnCommandButton();

    // Asks GetSoftKeyCap again for both keys.
    void SetSoftKeys();

    // Overrides of these two must call them.
    void OnInitDialog() override;
    void OnCommand(int code, int id, HWND control) override;

private:
    MenuBar m_menuBar;
};

} // namespace UI

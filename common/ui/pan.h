#pragma once

#include "common/array.h"
#include "common/string.h"
#include "common/ui/dlg.h"

namespace UI {

struct PanTemplate {
    const MUI::CRyvWMMUI_Controller* module; // Knows the template's text ids.
    DialogTemplate dialog;
};

// What a tab dialog asks of a page. The tab dialog names it RyvTabDlg::IPan.
class IPan {
public:
    virtual ~IPan() = default;

    virtual CRyvString GetCaption() = 0;
    // Skin images, drawn one over another; may be empty.
    virtual CRyvArray<int> GetIcons() = 0;
    virtual PanTemplate GetTemplate() = 0;
};

// A dialog inside another, as one of its tabs. It is created hidden.
class CRyvWMUI_TabPan : public CRyvWMUI_Dlg {
public:
    bool CreateEmpty(HWND parent);
    bool DoDataExchange(Exchange /*direction*/) override { return true; }

protected:
    CRyvWMUI_TabPan() = default;
};

// A page that describes itself. Any thread may construct one: it has no window until Create.
class CRyvWMUI_SettingsPan : public CRyvWMUI_TabPan, public IPan {
public:
    bool Create(HWND parent);

protected:
    CRyvWMUI_SettingsPan() = default;
};

} // namespace UI

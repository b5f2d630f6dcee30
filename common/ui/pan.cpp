/*
 * Both ways of creating a page end in the dialog's Create: one with a blank template, the other
 * with GetTemplate's.
 */
#include "common/ui/pan.h"

namespace UI {

bool CRyvWMUI_TabPan::CreateEmpty(HWND parent)
{
    constexpr int kEmptyPage = 102;
    return Create(DialogTemplate{kEmptyPage, {}}, nullptr, parent, WS_CHILD);
}

bool CRyvWMUI_SettingsPan::Create(HWND parent)
{
    const PanTemplate page = GetTemplate();
    return CRyvWMUI_TabPan::Create(page.dialog, page.module, parent, WS_CHILD);
}

} // namespace UI

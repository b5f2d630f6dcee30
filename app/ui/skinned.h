#pragma once

#include "app/ui/app_resources.h"
#include "app/ui/skin_colors.h"

// Gives a window class the skin's background and text colour: class CAboutDlg : public Skinned<UI::CRyvWMUI_BigDlg>.
template <class Window>
class Skinned : public Window {
protected:
    using Window::Window;

    Brush GetBkBrush() override { return SkinBrush(); }
    COLORREF GetTextColor() override { return GetSkinColor(SkinColorIndex::DialogLabels); }
};

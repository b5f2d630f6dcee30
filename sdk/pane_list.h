#pragma once

#include <memory>
#include <vector>

namespace UI {
class CRyvWMUI_SettingsPan;
}

// The pages of a tab dialog, in tab order, made by whoever is asked and not yet created as windows.
struct PaneList {
    // The list is their only owner. A shared_ptr lets code that knows no window class pass them on and drop them.
    std::vector<std::shared_ptr<UI::CRyvWMUI_SettingsPan>> panes;
    // The one that is selected first.
    int firstPane = 0;
};

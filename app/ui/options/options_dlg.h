#pragma once

#include "app/ui/global_settings.h"
#include "app/ui/settings_listener.h"
#include "platform/ui/types.h"

#include <functional>
#include <vector>

// What the options dialog needs of whoever opens it.
struct OptionsContext {
    // Edited in place.
    CGlobalSettings& settings;
    // Told of each change, in this order.
    std::vector<ISettingsListener*> listeners;
    // Runs the message window's own settings dialog, which stores and announces by itself.
    std::function<void(HWND parent)> showMsgWndSettings;
};

// Runs the options dialog. Its last pane is the list of accounts.
void ShowOptions(HWND parent, OptionsContext context, bool openOnLastPane);

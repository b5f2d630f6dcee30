#pragma once

#include "app/msgwnd/msg_wnd_settings.h"
#include "platform/ui/types.h"

// Runs the dialog that edits the record in place. When it has closed, the listener hears of each kind of change.
void ShowMsgWndSettings(HWND parent, MsgWndOptions& settings, IMsgWndSettingsListener& listener);

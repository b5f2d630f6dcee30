#pragma once

#include "platform/ui/dialog_template.h"
#include "platform/ui/window.h"

#include <functional>
#include <string>

// In a dialog, Tab and the arrow keys move the focus, Enter sends IDOK and Esc IDCANCEL, except for the keys that the
// focused window claims (WM_GETDLGCODE). A dialog that sets no focus has it on its first tab stop.

// Gives a text id's text in the current language.
using DialogTexts = std::function<std::u16string(int textId)>;

// With WS_CHILD a page, as large as its parent to begin with; otherwise a frame. WM_INITDIALOG is the first message.
HWND CreateDialog(const DialogTemplate& layout, const DialogTexts& texts, HWND parent, WindowStyle style,
                  WNDPROC procedure);

// Runs a dialog as a frame until EndDialog, destroys it and returns the result; IDCANCEL when Ryv quits meanwhile or
// the dialog is destroyed. Without a parent it belongs to the front frame.
int DialogBox(const DialogTemplate& layout, const DialogTexts& texts, HWND parent, WNDPROC procedure);

// Hides a dialog that is not modal, and does nothing to a page.
void EndDialog(HWND dialog, int result);

// The tab stop after or before a window, in the order of creation, through all visible pages of the dialog and round
// again. A tab stop with children counts as one.
HWND GetNextDlgTabItem(HWND dialog, HWND from, bool previous);

#pragma once

#include "app/ui/text_id.h"
#include "common/ui/scroll_wnd.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog_template.h"

// Small conveniences for the program's windows. Main thread only.

// The template of dialogs that make their own content.
const DialogTemplate& EmptyDialogTemplate();

void PutClipboardText(std::u16string_view text);
bool HasClipboardText();

// Returns the entry's index.
int ComboAddLangString(HWND combo, TextId text);
// Empty without a selection.
CRyvString GetComboSelText(HWND combo);

// -1 for none.
int GetListViewSelection(HWND list);
void ApplySkinToListView(HWND list);
// Deletes the rows and the columns.
void ClearListView(HWND list);

// As a visible child.
void CreateScrollWnd(UI::CRyvWMUI_ScrollWnd& window, HWND parent, const RECT& rect);

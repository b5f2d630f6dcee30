/*
 * Wraps the clipboard and the platform's control classes in one-step calls on plain window
 * handles. The wrappers are made for a single call and keep nothing between calls.
 */
#include "app/ui/window_helpers.h"

#include "app/ui/app_resources.h"
#include "app/ui/skin_colors.h"
#include "platform/ui/shell.h"

const DialogTemplate& EmptyDialogTemplate()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const DialogTemplate kEmpty{132, u"Ryv PDA", {}};
    return kEmpty;
}

void PutClipboardText(std::u16string_view text)
{
    SetClipboardText(text);
}

bool HasClipboardText()
{
    // Fetches the text itself, so a text of no length counts as none.
    return !GetClipboardText().empty();
}

int ComboAddLangString(HWND combo, TextId text)
{
    return ComboBox(combo).Add(Text(text));
}

CRyvString GetComboSelText(HWND combo)
{
    const ComboBox box(combo);
    return box.GetItemText(box.GetSelection());
}

int GetListViewSelection(HWND list)
{
    return ListView(list).GetSelection();
}

void ApplySkinToListView(HWND list)
{
    ListView(list).SetColors(SkinBrush(), GetSkinColor(SkinColorIndex::DialogLabels));
}

void ClearListView(HWND list)
{
    ListView(list).DeleteAllItems();
    ListView(list).DeleteAllColumns();
}

void CreateScrollWnd(UI::CRyvWMUI_ScrollWnd& window, HWND parent, const RECT& rect)
{
    window.Create(parent, WS_VISIBLE, rect);
}

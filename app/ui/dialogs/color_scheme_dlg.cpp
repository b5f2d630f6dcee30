/*
 * Shows a colour scheme as an owner-drawn list, one row per colour with a swatch and a name, and
 * lets the user edit it. A row's number is also its index in m_colors, and drawing and editing
 * both rely on that. Edits change the dialog's own copy and then repaint the list, so the caller
 * picks up the result with GetColors once DoModal has returned. The right soft key opens a menu
 * instead of cancelling, which is why the menu has a cancel command of its own.
 */
#include "app/ui/dialogs/color_scheme_dlg.h"

#include "app/shell/alerts/notifications_manager.h"
#include "app/ui/dialogs/color_dlg.h"
#include "app/ui/dialogs/file_dlg.h"
#include "app/ui/global_settings.h"
#include "app/ui/list_row.h"
#include "app/ui/popup_menu_wnd.h"
#include "app/ui/window_helpers.h"

namespace {

constexpr int kList = 1022;

const DialogTemplate kColorSchemeDialog{144, {ListRow(kList, LVS_OWNERDRAWFIXED | LVS_NOCOLUMNHEADER)}};

enum MenuCommand { kChange, kDefault, kLoad, kSave, kCancel };

constexpr std::u16string_view kColorFiles = u"*.ini;";

CRyvString ColorName(size_t index)
{
    return Text(SkinColorName(static_cast<SkinColorIndex>(index)));
}

} // namespace

int CColorSchemeDlg::DoModal(HWND parent)
{
    return COkCancelDlg::DoModal(kColorSchemeDialog, MainModule(), parent);
}

void CColorSchemeDlg::OnInitDialog()
{
    COkCancelDlg::OnInitDialog();
    const ListView list(Handle(), kList);
    list.AddColumn();
    // Rows go in by ascending index, so that row n stands for m_colors[n]. Sorting the list would
    // break that link.
    for (size_t index = 0; index < m_colors.size(); ++index)
        list.AddItem({ColorName(index).CStr()});
    list.Focus();
    list.Select(0);
    ApplySkinToListView(list);
}

void CColorSchemeDlg::OnNotify(const NMHDR& notification)
{
    if (notification.code == LVN_ITEMACTIVATE)
        ChangeSelected();
}

void CColorSchemeDlg::OnDrawItem(const DRAWITEMSTRUCT& row)
{
    BeginListRow(row, GetTextColor());
    const RECT& rect = row.rect;
    // Before scaling, the swatch runs from 1 to 15 and the name starts 5 further on, at 20.
    const RECT swatch{rect.left + ScaleX(1), rect.top + ScaleY(1), rect.left + ScaleX(15), rect.bottom - ScaleY(1)};
    row.dc.FillRect(swatch, m_colors[row.item]);
    row.dc.DrawText(ColorName(row.item), {swatch.right + ScaleX(5), rect.top, rect.right, rect.bottom}, kListRowText);
}

CRyvString CColorSchemeDlg::GetSoftKeyCap(TSoftKey key)
{
    // The caption and the action of this key are overridden separately, here and in OnSoftKey, and
    // have to agree.
    return key == ERightSoftKey ? Text(TextId::Menu) : COkCancelDlg::GetSoftKeyCap(key);
}

void CColorSchemeDlg::OnSoftKey(TSoftKey key)
{
    if (key == ERightSoftKey)
        ShowMenu();
    else
        COkCancelDlg::OnSoftKey(key);
}

void CColorSchemeDlg::ShowMenu()
{
    CPopupMenu menu;
    menu.AddItem(CPopupMenuItem::Command(kNoImage, Text(TextId::Change), kChange));
    menu.AddItem(CPopupMenuItem::Separator());
    menu.AddItem(CPopupMenuItem::Command(SkinImage::Update, Text(TextId::Default), kDefault));
    menu.AddItem(CPopupMenuItem::Command(SkinImage::OpenFolder, Text(TextId::Load), kLoad));
    menu.AddItem(CPopupMenuItem::Command(SkinImage::SaveAs, Text(TextId::Save), kSave));
    menu.AddItem(CPopupMenuItem::Separator());
    menu.AddItem(CPopupMenuItem::Command(SkinImage::Quit, Text(TextId::Cancel), kCancel));

    switch (ShowPopupMenuAtRight(menu, Handle()).commandId) {
    case kChange: ChangeSelected(); break;
    // Replaces the whole scheme with that of the skin named in the settings, so single changes
    // made here before are lost.
    case kDefault: SetColors(ReadSkinColors(GlobalSettings().SkinName.Get())); break;
    case kLoad: Load(); break;
    case kSave: Save(); break;
    case kCancel: EndDialog(IDCANCEL); break;
    }
}

void CColorSchemeDlg::ChangeSelected()
{
    // The result is negative without a selection, and has to be checked before it serves as an
    // index.
    const int row = GetListViewSelection(GetDlgItem(kList));
    if (row < 0)
        return;
    CColorDlg dialog(m_colors[row]);
    if (dialog.DoModal(Handle()) != IDOK)
        return;
    m_colors[row] = dialog.GetColor();
    // The row paints its swatch from m_colors, so a repaint is enough and the list item itself
    // stays as it is.
    InvalidateRect(GetDlgItem(kList));
}

void CColorSchemeDlg::Load()
{
    if (const auto path = ChooseFile(Handle(), kColorFiles, FileDlgMode::Open))
        SetColors(ReadColorsFile(*path));
}

void CColorSchemeDlg::Save()
{
    // A cancelled choice and a successful write both pass silently. After a failed write the
    // dialog stays open with its colours, so the user can try another place.
    if (const auto path = ChooseFile(Handle(), kColorFiles, FileDlgMode::Save);
        path && !WriteColorsFile(*path, m_colors))
        Notifications().ShowWarning(Text(TextId::FileNotSaved));
}

void CColorSchemeDlg::SetColors(const ColorScheme& colors)
{
    m_colors = colors;
    InvalidateRect(GetDlgItem(kList));
}

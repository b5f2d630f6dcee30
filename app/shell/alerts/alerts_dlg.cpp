/*
 * Shows the alerts in a list, previews the one the user selects and opens a second dialog to edit
 * it. All changes go to m_items, the dialog's own copy: CAlertSettingsDlg works on a reference to
 * one of its items, and the Default command replaces the whole list. Nothing here writes to the
 * options; the caller reads GetItems after DoModal.
 */
#include "app/shell/alerts/alerts_dlg.h"

#include "app/shell/alerts/alerts_manager.h"
#include "app/ui/dialogs/file_dlg.h"
#include "app/ui/global_settings.h"
#include "app/ui/popup_menu_wnd.h"
#include "app/ui/window_helpers.h"

namespace {

enum : int { kChooseFile = 1019, kList = 1177, kOn = 1178, kSoundOn = 1180, kSoundFile = 1182, kPattern = 1185 };
enum MenuCommand { kChange = 0, kDefault = 1, kCancel = 4 };

constexpr int kLongestPattern = 32;

const DialogTemplate kAlertsDialog{166, u"Ryv alerts", {ListRow(kList, LVS_NOCOLUMNHEADER)}};

const DialogTemplate kAlertSettingsDialog{
    167,
    u"Alert settings",
    {
        CheckRow(kOn, TextId::AlertOn),
        CheckRow(kSoundOn, TextId::AlertSoundOn),
        Row(TextId::SoundFileName,
            {EditCell(kSoundFile, ES_READONLY), ButtonCell(kChooseFile, TextId::Change).Weight(0)})
            .LabelAbove(),
        EditRow(kPattern, TextId::VibraCode, ES_NUMBER).LabelAbove(),
    },
};

// Edits one alert in place.
class CAlertSettingsDlg final : private COkCancelDlg {
public:
    // The item is held by reference and must outlive the dialog.
    explicit CAlertSettingsDlg(AlertItem& item) : m_item(item) {}

    int DoModal(HWND parent) { return COkCancelDlg::DoModal(kAlertSettingsDialog, MainModule(), parent); }

private:
    // Store reads the controls into the item; the other direction fills the controls from it.
    bool DoDataExchange(UI::Exchange direction) override
    {
        const CheckBox on(Handle(), kOn), soundOn(Handle(), kSoundOn);
        const Edit pattern(Handle(), kPattern);
        if (direction == UI::Exchange::Store) {
            m_item.on = on.IsChecked();
            m_item.soundOn = soundOn.IsChecked();
            m_item.vibration = PatternFromText(pattern.GetText(kLongestPattern));
            return true;
        }
        on.SetChecked(m_item.on);
        soundOn.SetChecked(m_item.soundOn);
        Edit(Handle(), kSoundFile).SetText(m_item.soundFile);
        pattern.SetLimit(kLongestPattern);
        pattern.SetText(PatternToText(m_item.vibration));
        // Has to follow the SetChecked calls, since it reads the state of the check boxes and not
        // the item.
        UpdateEnabling();
        return true;
    }

    void OnCommand(int code, int id, HWND control) override
    {
        if (id == kOn || id == kSoundOn)
            UpdateEnabling();
        else if (id == kChooseFile)
            ChooseSound();
        else
            COkCancelDlg::OnCommand(code, id, control);
    }

    // The sound switch and the pattern depend on the alert being on; the file and its button need
    // the sound on as well. With the alert off and the sound still checked, all four are disabled.
    void UpdateEnabling()
    {
        const bool on = CheckBox(Handle(), kOn).IsChecked();
        for (const int id : {kSoundOn, kPattern})
            Control(Handle(), id).Enable(on);
        for (const int id : {kSoundFile, kChooseFile})
            Control(Handle(), id).Enable(on && CheckBox(Handle(), kSoundOn).IsChecked());
    }

    void ChooseSound()
    {
        // If no file is chosen, the item and the text both stay as they were.
        if (const auto path = ChooseFile(Handle(), u"*.wav;", FileDlgMode::Open)) {
            m_item.soundFile = *path;
            Edit(Handle(), kSoundFile).SetText(*path);
        }
    }

    AlertItem& m_item;
};

} // namespace

// An empty preview is replaced by PlayTest, which ignores the options. The list is filled up
// because rows serve as indexes into it: with a kAlertEventCount of 3, a stored list of a and b
// becomes a, b, b, and an empty one becomes three default items.
CAlertsDlg::CAlertsDlg(CRyvArray<AlertItem> items, Preview preview)
    : m_items(std::move(items)),
      m_preview(preview ? std::move(preview) : [](const AlertItem& item) { Alerts().PlayTest(item); })
{
    // In a stored list that is too short, the last item stands for those that are missing.
    while (m_items.GetCount() < kAlertEventCount)
        m_items.Add(m_items.IsEmpty() ? AlertItem() : m_items[m_items.GetCount() - 1]);
}

int CAlertsDlg::DoModal(HWND parent)
{
    return COkCancelDlg::DoModal(kAlertsDialog, MainModule(), parent);
}

void CAlertsDlg::OnInitDialog()
{
    COkCancelDlg::OnInitDialog();
    const ListView list(Handle(), kList);
    ClearListView(list);
    list.AddColumn();
    // The rows must stand in the order of the items, since a row number is used directly as an
    // index into m_items.
    for (const TextId name : {TextId::AlertIncomingMessage, TextId::AlertMessageSent, TextId::AlertContactOnline})
        list.AddItem({Text(name).CStr()});
    // Must come before Focus: OnNotify takes a selection in a focused list for the user's and
    // would play the first alert as the dialog opens.
    list.Select(0);
    ApplySkinToListView(list);
    list.Focus();
}

// Activating a row opens its settings. A selection is previewed only after its row number is
// checked, as a list view reports a change to all rows at once with item -1.
void CAlertsDlg::OnNotify(const NMHDR& notification)
{
    if (notification.code == LVN_ITEMACTIVATE)
        ChangeSelected();
    // The row that loses the selection reports as well. The first selection, made before the list has the focus, is
    // not the user's.
    else if (notification.code == LVN_ITEMCHANGED && notification.selected &&
             Control(notification.hwndFrom).HasFocus() && notification.item >= 0 &&
             notification.item < m_items.GetCount())
        m_preview(m_items[notification.item]);
}

// The right soft key opens the menu here, so this caption and OnSoftKey have to change together.
// What the base class does with that key is not reached, which is why the menu has a Cancel
// command.
CRyvString CAlertsDlg::GetSoftKeyCap(TSoftKey key)
{
    return key == ERightSoftKey ? Text(TextId::Menu) : COkCancelDlg::GetSoftKeyCap(key);
}

void CAlertsDlg::OnSoftKey(TSoftKey key)
{
    if (key == ERightSoftKey)
        ShowMenu();
    else
        COkCancelDlg::OnSoftKey(key);
}

void CAlertsDlg::ShowMenu()
{
    CPopupMenu menu;
    menu.AddItem(CPopupMenuItem::Command(kNoImage, Text(TextId::Change), kChange));
    menu.AddItem(CPopupMenuItem::Separator());
    menu.AddItem(CPopupMenuItem::Command(SkinImage::Update, Text(TextId::Default), kDefault));
    menu.AddItem(CPopupMenuItem::Separator());
    menu.AddItem(CPopupMenuItem::Command(SkinImage::Quit, Text(TextId::Cancel), kCancel));

    switch (ShowPopupMenuAtRight(menu, Handle()).commandId) {
    case kChange: ChangeSelected(); break;
    // Only the copy is replaced. The rows show nothing but fixed names, so the list needs no
    // refresh.
    case kDefault: m_items = LoadAlertsPack(GlobalSettings().AlertPackName.Get()); break;
    case kCancel: EndDialog(IDCANCEL); break;
    }
}

void CAlertsDlg::ChangeSelected()
{
    if (AlertItem* item = Selected())
        CAlertSettingsDlg(*item).DoModal(Handle());
}

// Null when no row is selected. The pointer leads into m_items and must not be kept once the list
// is replaced or grows.
AlertItem* CAlertsDlg::Selected()
{
    const int row = GetListViewSelection(GetDlgItem(kList));
    return row < 0 ? nullptr : &m_items[row];
}

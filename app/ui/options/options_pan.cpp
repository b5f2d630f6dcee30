/*
 * Carries out the work that the option panes share: moving data between controls and settings,
 * enabling controls, and telling listeners of changes. Loading is followed by UpdateEnabling, and
 * so are clicks and combo box choices, so a pane describes its dependencies in one place. The
 * Store helpers report whether the setting changed, and the pane decides whether to announce it.
 */
#include "app/ui/options/options_pan.h"

COptionsPan::COptionsPan(const OptionsContext& context, TextId caption, int icon, const DialogTemplate& dialog)
    : m_context(context), m_caption(caption), m_icon(icon), m_dialog(dialog)
{
}

bool COptionsPan::DoDataExchange(UI::Exchange direction)
{
    if (direction == UI::Exchange::Load) {
        Load();
        UpdateEnabling();
    } else {
        Store();
    }
    return true;
}

void COptionsPan::OnCommand(int code, int id, HWND)
{
    if (code == BN_CLICKED || code == CBN_SELCHANGE)
        UpdateEnabling();
    // Enabling is refreshed first. Check boxes send the same code as push buttons, so OnButton
    // receives their ids too.
    if (code == BN_CLICKED)
        OnButton(id);
}

void COptionsPan::NotifySettingsChanged(SettingsChange change) const
{
    for (ISettingsListener* listener : m_context.listeners)
        listener->OnSettingsChanged(change);
}

void COptionsPan::Enable(std::initializer_list<int> ids, bool enable) const
{
    for (const int id : ids)
        Control(Handle(), id).Enable(enable);
}

void COptionsPan::LoadNames(int comboId, const CRyvArray<CRyvString>& names, const Guarded<CRyvString>& current) const
{
    const ComboBox combo(Handle(), comboId);
    combo.Clear();
    for (const CRyvString& name : names)
        combo.Add(name);
    if (!combo.SelectExact(current.Get()))
        combo.Select(0);
}

bool COptionsPan::StoreCheck(int id, std::atomic<bool>& setting) const
{
    const bool checked = IsChecked(id);
    // Writing and comparing in one exchange leaves no gap between reading the old value and
    // setting the new one.
    return setting.exchange(checked) != checked;
}

bool COptionsPan::StoreSelection(int comboId, std::atomic<int>& setting, int firstValue) const
{
    const int selection = ComboBox(Handle(), comboId).GetSelection();
    // A selection of -1 fails the first test and leaves the setting alone. With firstValue 1, row
    // 2 stores 3 and returns true unless 3 was already there.
    return selection >= 0 && setting.exchange(firstValue + selection) != firstValue + selection;
}

bool COptionsPan::StoreName(int comboId, Guarded<CRyvString>& setting) const
{
    // Without this test, a combo box with nothing selected could overwrite the name with its empty
    // text.
    return ComboBox(Handle(), comboId).GetSelection() >= 0 && StoreText(comboId, setting);
}

bool COptionsPan::StoreText(int id, Guarded<CRyvString>& setting) const
{
    CRyvString text = Control(Handle(), id).GetText();
    if (text == setting.Get())
        return false;
    setting.Set(std::move(text));
    return true;
}

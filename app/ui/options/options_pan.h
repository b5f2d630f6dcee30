#pragma once

#include "app/ui/options/options_dlg.h"
#include "app/ui/skinned.h"
#include "common/ui/pan.h"

#include <initializer_list>

// A page of the options dialog. Its Store and Load helpers each tie one control to one setting.
class COptionsPan : public Skinned<UI::CRyvWMUI_SettingsPan> {
public:
    CRyvString GetCaption() override { return Text(m_caption); }
    LayeredIcon GetIcons() override { return {m_icon}; }
    UI::PanTemplate GetTemplate() override { return {MainModule(), m_dialog}; }
    bool DoDataExchange(UI::Exchange direction) final;

protected:
    COptionsPan(const OptionsContext& context, TextId caption, int icon, const DialogTemplate& dialog);

    virtual void Load() = 0;
    virtual void Store() {}
    // After loading, and whenever the user has ticked or chosen something.
    virtual void UpdateEnabling() {}
    virtual void OnButton(int /*id*/) {}

    void OnCommand(int code, int id, HWND control) final;

    const OptionsContext& Context() const { return m_context; }
    CGlobalSettings& Settings() const { return m_context.settings; }
    void NotifySettingsChanged(SettingsChange change) const;

    bool IsChecked(int id) const { return CheckBox(Handle(), id).IsChecked(); }
    void SetChecked(int id, bool checked) const { CheckBox(Handle(), id).SetChecked(checked); }
    void Enable(std::initializer_list<int> ids, bool enable) const;

    // Selects the current name, or else the first.
    void LoadNames(int comboId, const CRyvArray<CRyvString>& names, const Guarded<CRyvString>& current) const;

    // These are true when the setting has changed. A combo box without a selection changes nothing.
    bool StoreCheck(int id, std::atomic<bool>& setting) const;
    bool StoreSelection(int comboId, std::atomic<int>& setting, int firstValue = 0) const;
    bool StoreName(int comboId, Guarded<CRyvString>& setting) const;
    bool StoreText(int id, Guarded<CRyvString>& setting) const;

private:
    const OptionsContext& m_context;
    const TextId m_caption;
    const int m_icon;
    const DialogTemplate& m_dialog;
};

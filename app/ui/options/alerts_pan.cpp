/*
 * Binds the alert settings to one options pane: sound, volume, vibration, the chosen pack and the
 * alerts themselves. Load copies the settings into the controls and Store writes them back, so
 * those edits wait for the storing pass. The button takes another path: its dialog writes the
 * edited alerts to the settings as soon as it is accepted.
 */
#include "app/shell/alerts/alerts_dlg.h"
#include "app/ui/options/panes.h"
#include "app/ui/packs.h"

namespace {

enum : int { kEditAlerts = 1019, kSound = 1027, kVibra = 1028, kNotIfOccupied = 1029, kPack = 1032, kVolume = 1118 };

const DialogTemplate kAlertsPane{
    140,
    {
        CheckRow(kSound, TextId::SoundOn),
        CheckRow(kNotIfOccupied, TextId::DontPlayIfOccupied),
        TrackRow(kVolume, TextId::Volume, 1, 10),
        CheckRow(kVibra, TextId::VibraOn),
        Row({ComboCell(kPack, CBS_SORT)}),
        Row({ButtonCell(kEditAlerts, TextId::EditAlerts).Weight(0), LabelCell(TextId::EditAlertsHint)}),
    },
};

class CAlertsPan : public COptionsPan {
public:
    explicit CAlertsPan(const OptionsContext& context)
        : COptionsPan(context, TextId::Alerts, SkinImage::PrefSounds, kAlertsPane)
    {
    }

private:
    void Load() override
    {
        SetChecked(kSound, Settings().AlertSoundOn);
        SetChecked(kNotIfOccupied, Settings().AlertsSoftMode);
        TrackBar(Handle(), kVolume).SetPos(Settings().AlertVol);
        SetChecked(kVibra, Settings().AlertVibraOn);
        LoadNames(kPack, ListAlertPacks(), Settings().AlertPackName);
    }

    void Store() override
    {
        StoreCheck(kSound, Settings().AlertSoundOn);
        StoreCheck(kNotIfOccupied, Settings().AlertsSoftMode);
        Settings().AlertVol = TrackBar(Handle(), kVolume).GetPos();
        StoreCheck(kVibra, Settings().AlertVibraOn);
        // The pack is read again only when its name has changed. Reloading the same pack would
        // replace alerts that were edited through the button.
        if (StoreName(kPack, Settings().AlertPackName))
            Settings().Alerts.Set(LoadAlertsPack(Settings().AlertPackName.Get()));
    }

    void OnButton(int id) override
    {
        if (id != kEditAlerts)
            return;
        CAlertsDlg dialog(Settings().Alerts.Get());
        if (dialog.DoModal(Parent()) != IDOK)
            return;
        // Reached only on IDOK, so leaving the dialog in another way keeps the current alerts and
        // announces nothing.
        Settings().Alerts.Set(dialog.GetItems());
        NotifySettingsChanged(SettingsChange::AlertItems);
    }

    // Vibration and the pack are left out, so they can still be chosen while the sound is off.
    void UpdateEnabling() override { Enable({kNotIfOccupied, kVolume}, IsChecked(kSound)); }
};

} // namespace

std::unique_ptr<COptionsPan> MakeAlertsPan(const OptionsContext& context)
{
    return std::make_unique<CAlertsPan>(context);
}

/*
 * Edits the look of the program: skin, smilies, language and colours. Installed names are listed
 * each time the pane loads, and Store announces a skin, smiley or language change only when the
 * value differs. Colours bypass Store, since their dialog writes and announces them once accepted.
 */
#include "app/ui/dialogs/color_scheme_dlg.h"
#include "app/ui/options/panes.h"
#include "app/ui/packs.h"

namespace {

enum : int { kEditColors = 1019, kSkin = 1032, kSmileyPack = 1033, kLanguage = 1034, kNoSmilies = 1044 };

const DialogTemplate kInterfacePane{
    143,
    {
        ComboRow(kSkin, TextId::SkinIcons, CBS_SORT).LabelAbove(),
        Row({ButtonCell(kEditColors, TextId::EditColors).Weight(0), LabelCell(TextId::EditColorsHint)}),
        ComboRow(kSmileyPack, TextId::SmileyPack, CBS_SORT).LabelAbove(),
        CheckRow(kNoSmilies, TextId::TurnOffSmilies),
        ComboRow(kLanguage, TextId::InterfaceLanguage, CBS_SORT).LabelAbove(),
    },
};

class CInterfacePan : public COptionsPan {
public:
    explicit CInterfacePan(const OptionsContext& context)
        : COptionsPan(context, TextId::Interface, SkinImage::PrefInterface, kInterfacePane)
    {
    }

private:
    void Load() override
    {
        LoadNames(kSkin, ListSkins(), Settings().SkinName);
        LoadNames(kSmileyPack, ListSmileyPacks(), Settings().SmilePack);
        // The box says smilies are off while the setting says they are in use, so the value is
        // inverted here and again in Store.
        SetChecked(kNoSmilies, !Settings().UseSmile);
        LoadNames(kLanguage, ListLanguages(), Settings().Lang);
    }

    void Store() override
    {
        if (StoreName(kSkin, Settings().SkinName))
            NotifySettingsChanged(SettingsChange::Skin);

        const bool useSmilies = !IsChecked(kNoSmilies);
        // The exchange returns the old value, so switched is true only if the box really changed
        // the setting.
        const bool switched = Settings().UseSmile.exchange(useSmilies) != useSmilies;
        // StoreName must stay on the left: with switched first, the short circuit would skip
        // saving a new pack whenever the box had changed too. One announcement covers both
        // changes.
        if (StoreName(kSmileyPack, Settings().SmilePack) || switched)
            NotifySettingsChanged(SettingsChange::Smilies);

        if (StoreName(kLanguage, Settings().Lang))
            NotifySettingsChanged(SettingsChange::Language);
    }

    void UpdateEnabling() override { Enable({kSmileyPack}, !IsChecked(kNoSmilies)); }

    void OnButton(int id) override
    {
        if (id != kEditColors)
            return;
        CColorSchemeDlg dialog(Settings().Colors.Get());
        if (dialog.DoModal(Handle()) != IDOK)
            return;
        // Applied at once, so the colours stay even if the options dialog is later cancelled.
        Settings().Colors.Set(dialog.GetColors());
        NotifySettingsChanged(SettingsChange::Colors);
    }
};

} // namespace

std::unique_ptr<COptionsPan> MakeInterfacePan(const OptionsContext& context)
{
    return std::make_unique<CInterfacePan>(context);
}

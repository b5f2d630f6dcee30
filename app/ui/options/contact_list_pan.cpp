/*
 * Edits how the contact list is shown: its mode, the online filter, the number of columns and the
 * extra icons. OnInitDialog fills the two combo boxes, Load selects rows in them, and Store turns
 * the rows back into settings and announces the changes that have a notification.
 */
#include "app/ui/options/panes.h"
#include "app/ui/window_helpers.h"

namespace {

enum : int { kMode = 1024, kOnlyOnline = 1025, kColumns = 1026, kNoExtraIcons = 1027 };

const DialogTemplate kContactListPane{
    137,
    {
        ComboRow(kMode, TextId::Mode),
        CheckRow(kOnlyOnline, TextId::ShowOnlyOnline),
        ComboRow(kColumns, TextId::Columns),
        CheckRow(kNoExtraIcons, TextId::DontShowAdditionalIcons),
    },
};

constexpr int kMinColumns = 1;

class CContactListPan : public COptionsPan {
public:
    explicit CContactListPan(const OptionsContext& context)
        : COptionsPan(context, TextId::ContactList, SkinImage::PrefContacts, kContactListPane)
    {
    }

private:
    void OnInitDialog() override
    {
        // The position in this list is the value kept in CLMode: 0 for simple, 1 for groups.
        // Reordering it would change the meaning of stored settings.
        for (const TextId mode : {TextId::ModeSimple, TextId::ModeGroups})
            ComboAddLangString(GetDlgItem(kMode), mode);
        for (int columns = kMinColumns; columns <= CContactListSettings::kMaxColumns; ++columns)
            ComboBox(Handle(), kColumns).Add(CRyvString(columns));
    }

    void Load() override
    {
        ComboBox(Handle(), kMode).Select(Settings().CLMode);
        SetChecked(kOnlyOnline, Settings().CLOnlyOnline);
        // Rows count from 0 but columns from 1, so 3 columns select row 2. Store passes the same
        // offset, which turns row 2 back into 3.
        ComboBox(Handle(), kColumns).Select(Settings().CLColumns - kMinColumns);
        SetChecked(kNoExtraIcons, Settings().CLDontShowIcon);
    }

    void Store() override
    {
        if (StoreSelection(kMode, Settings().CLMode))
            NotifySettingsChanged(SettingsChange::ContactListMode);
        if (StoreCheck(kOnlyOnline, Settings().CLOnlyOnline))
            NotifySettingsChanged(SettingsChange::OnlyOnline);
        if (StoreSelection(kColumns, Settings().CLColumns, kMinColumns))
            NotifySettingsChanged(SettingsChange::Columns);
        // Stored without an announcement, unlike the other three.
        StoreCheck(kNoExtraIcons, Settings().CLDontShowIcon);
    }
};

} // namespace

std::unique_ptr<COptionsPan> MakeContactListPan(const OptionsContext& context)
{
    return std::make_unique<CContactListPan>(context);
}

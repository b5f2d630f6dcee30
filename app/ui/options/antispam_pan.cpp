/*
 * Edits the filter for messages from unlisted senders and the question, answer and confirmation
 * texts of the bot. Two check boxes are handled one by one, while the three texts go through a
 * table that drives both Load and Store. Store writes each setting before announcing it, so a
 * listener that reads the settings finds the new value.
 */
#include "app/ui/options/panes.h"

namespace {

enum : int { kOnlyFromList = 1170, kBot = 1172, kQuestion = 1175, kAnswer = 1177, kConfirmation = 1179 };

const DialogTemplate kAntispamPane{
    165,
    {
        CheckRow(kOnlyFromList, TextId::AcceptOnlyFromList),
        CheckRow(kBot, TextId::EnableAntiSpamBot),
        TextRow(kQuestion, TextId::AntiSpamQuestion, 4),
        EditRow(kAnswer, TextId::AntiSpamAnswer).LabelAbove(),
        TextRow(kConfirmation, TextId::AntiSpamConfirmation, 3),
    },
};

// Ties a text control to its settings member and to the change announced for it. A further text
// needs a row here as well as one in the dialog template.
constexpr struct {
    int id;
    Guarded<CRyvString> CAntispamSettings::*text;
    SettingsChange change;
} kTexts[] = {
    {kQuestion, &CAntispamSettings::AntispamQuestion, SettingsChange::AntispamQuestion},
    {kAnswer, &CAntispamSettings::AntispamAnswer, SettingsChange::AntispamAnswer},
    {kConfirmation, &CAntispamSettings::AntispamConfirm, SettingsChange::AntispamConfirm},
};

class CAntispamPan : public COptionsPan {
public:
    explicit CAntispamPan(const OptionsContext& context)
        : COptionsPan(context, TextId::AntiSpam, SkinImage::PrefAntiSpam, kAntispamPane)
    {
    }

private:
    void Load() override
    {
        SetChecked(kOnlyFromList, Settings().AntispamMsgsFromCL);
        SetChecked(kBot, Settings().AntispamEnable);
        for (const auto& [id, text, change] : kTexts)
            Edit(Handle(), id).SetText((Settings().*text).Get());
    }

    void Store() override
    {
        // These two are announced even when unchanged, so Apply always gives refused senders another try.
        StoreCheck(kOnlyFromList, Settings().AntispamMsgsFromCL);
        NotifySettingsChanged(SettingsChange::AntispamOnlyFromList);
        StoreCheck(kBot, Settings().AntispamEnable);
        NotifySettingsChanged(SettingsChange::AntispamEnable);

        // Each text is announced separately and only if it differs, so editing the answer alone
        // sends AntispamAnswer and nothing for the question.
        for (const auto& [id, text, change] : kTexts) {
            if (StoreText(id, Settings().*text))
                NotifySettingsChanged(change);
        }
    }

    // Disabling does not clear a text; Store still reads all three with the bot off. The list-only
    // box does not depend on the bot and stays enabled.
    void UpdateEnabling() override { Enable({kQuestion, kAnswer, kConfirmation}, IsChecked(kBot)); }
};

} // namespace

std::unique_ptr<COptionsPan> MakeAntispamPan(const OptionsContext& context)
{
    return std::make_unique<CAntispamPan>(context);
}

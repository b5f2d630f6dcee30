/*
 * Edits the event notification flags, all of them check boxes. One table pairs each box with its
 * flag, and Load and Store walk it in opposite directions. Store ignores whether a flag changed
 * and announces nothing, so code that uses these flags must read them itself. UpdateEnabling only
 * reflects how the flags depend on each other and does not alter them.
 */
#include "app/ui/options/panes.h"

namespace {

enum : int {
    kTurnOff = 1057,
    kSignOn = 1058,
    kSignOff = 1059,
    kNoTrayBlinking = 1060,
    kTrayMessages = 1061,
    kNotIfOccupied = 1063,
    kNotIfActive = 1064,
    kLed = 1155,
    kWakeUp = 1165,
};

const DialogTemplate kEventsPane{
    148,
    {
        CheckRow(kTurnOff, TextId::TurnOffEvents),
        LabelRow(TextId::NotifyWhenContacts),
        Row({CheckCell(kSignOn, TextId::SignOn), CheckCell(kSignOff, TextId::SignOff)}),
        LabelRow(TextId::Options),
        CheckRow(kNoTrayBlinking, TextId::DisableTrayBlinking),
        CheckRow(kTrayMessages, TextId::ShowTrayMessages),
        CheckRow(kNotIfOccupied, TextId::DontShowIfOccupied),
        CheckRow(kNotIfActive, TextId::DontShowIfActive),
        CheckRow(kWakeUp, TextId::WakeUpDevice),
        CheckRow(kLed, TextId::UseLedBlinking),
    },
};

// Each row holds a control id and a pointer to an atomic flag in CEventsSettings. A box that is
// added to the template but not here is neither loaded nor stored.
constexpr struct {
    int id;
    std::atomic<bool> CEventsSettings::*flag;
} kFlags[] = {
    {kTurnOff, &CEventsSettings::TurnOff},
    {kSignOn, &CEventsSettings::SignOn},
    {kSignOff, &CEventsSettings::SignOff},
    {kNoTrayBlinking, &CEventsSettings::DontBlinking},
    {kTrayMessages, &CEventsSettings::ShowMsg},
    {kNotIfOccupied, &CEventsSettings::DontShowIfOccupied},
    {kNotIfActive, &CEventsSettings::DontShowIfActive},
    {kWakeUp, &CEventsSettings::WakeUp},
    {kLed, &CEventsSettings::UseBlinking},
};

class CEventsPan : public COptionsPan {
public:
    explicit CEventsPan(const OptionsContext& context)
        : COptionsPan(context, TextId::Events, SkinImage::PrefEvents, kEventsPane)
    {
    }

private:
    void Load() override
    {
        for (const auto& [id, flag] : kFlags)
            SetChecked(id, Settings().*flag);
    }

    void Store() override
    {
        for (const auto& [id, flag] : kFlags)
            StoreCheck(id, Settings().*flag);
    }

    void UpdateEnabling() override
    {
        // The first box is phrased negatively, so its tick disables the rest.
        const bool events = !IsChecked(kTurnOff);
        Enable({kSignOn, kSignOff, kNoTrayBlinking, kTrayMessages}, events);
        // These three need both conditions: with events on but tray messages unticked, they are
        // disabled while the sign-on boxes stay enabled. kLed is in neither list and can be
        // changed even when events are off.
        Enable({kNotIfOccupied, kNotIfActive, kWakeUp}, events && IsChecked(kTrayMessages));
    }
};

} // namespace

std::unique_ptr<COptionsPan> MakeEventsPan(const OptionsContext& context)
{
    return std::make_unique<CEventsPan>(context);
}

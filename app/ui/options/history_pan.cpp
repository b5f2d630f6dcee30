/*
 * Edits whether history is saved, whether that includes contacts outside the list, and how many
 * past messages a chat shows. Values move directly between controls and settings, without
 * announcements.
 */
#include "app/ui/options/panes.h"

namespace {

enum : int { kSave = 1032, kSaveNotInList = 1033, kShowInChat = 1034, kMessageCount = 1056 };

const DialogTemplate kHistoryPane{
    154,
    {
        CheckRow(kSave, TextId::SaveHistory),
        CheckRow(kSaveNotInList, TextId::SaveHistoryNotInList),
        CheckRow(kShowInChat, TextId::ShowHistoryInChat),
        SpinRow(kMessageCount, TextId::MessagesToShow, 1, 20),
    },
};

class CHistoryPan : public COptionsPan {
public:
    explicit CHistoryPan(const OptionsContext& context)
        : COptionsPan(context, TextId::History, SkinImage::History, kHistoryPane)
    {
    }

private:
    void Load() override
    {
        SetChecked(kSave, Settings().HistSaveHist);
        SetChecked(kSaveNotInList, Settings().HistSaveNotInList);
        SetChecked(kShowInChat, Settings().HistShowInMW);
        UpDown(Handle(), kMessageCount).SetPos(Settings().HistMsgCountForShow);
    }

    void Store() override
    {
        StoreCheck(kSave, Settings().HistSaveHist);
        StoreCheck(kSaveNotInList, Settings().HistSaveNotInList);
        StoreCheck(kShowInChat, Settings().HistShowInMW);
        // Written even while the spin control is disabled, so the chosen count is kept for when
        // history is turned on again.
        Settings().HistMsgCountForShow = UpDown(Handle(), kMessageCount).GetPos();
    }

    void UpdateEnabling() override
    {
        Enable({kSaveNotInList, kShowInChat}, IsChecked(kSave));
        // The count needs both ticks. With saving off and showing on, the second box is disabled
        // but keeps its tick, so testing that box alone would wrongly enable the count.
        Enable({kMessageCount}, IsChecked(kSave) && IsChecked(kShowInChat));
    }
};

} // namespace

std::unique_ptr<COptionsPan> MakeHistoryPan(const OptionsContext& context)
{
    return std::make_unique<CHistoryPan>(context);
}

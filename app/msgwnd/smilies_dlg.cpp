#include "app/msgwnd/smilies_dlg.h"

#include <algorithm>

#include "app/shell/alerts/notifications_manager.h"
#include "app/ui/smiley_wnd.h"
#include "app/ui/window_helpers.h"
#include "common/ui/dlg.h"
#include "common/ui/float_list_image_ctrl.h"
#include "common/ui/list_image_ctrl.h"

namespace {

using GridPicker = UI::CRyvWMUI_ListImageCtrl;
using FlowPicker = UI::CRyvWMUI_FloatListImageCtrl;

constexpr int kCellGap = 1;

int g_LastSmiley = 0;

// A picker with a smiley's window in the middle of each cell.
template <class Picker>
class SmileyCells : public Skinned<Picker> {
protected:
    using Skinned<Picker>::Skinned;

    const CSmileyWnd& AddSmiley()
    {
        return *m_smilies.emplace_back(CreateSmileyWnd(this->Handle(), static_cast<int>(m_smilies.size())));
    }

private:
    void LayoutItem(int index, const RECT& cell) override
    {
        const SIZE size = m_smilies[index]->GetSize();
        m_smilies[index]->Move((cell.left + cell.right - size.cx) / 2, (cell.top + cell.bottom - size.cy) / 2);
    }

    std::vector<std::unique_ptr<CSmileyWnd>> m_smilies;
};

class CSmiliesGridCtrl : public SmileyCells<GridPicker> {
public:
    CSmiliesGridCtrl(MLICtrlObserver& observer, SIZE cell)
        : SmileyCells(&observer, Smilies().GetCount(), cell.cx, cell.cy, kCellGap, kCellGap)
    {
    }

private:
    void OnCreate() override
    {
        for (int i = 0; i < Smilies().GetCount(); ++i)
            AddSmiley();
        SmileyCells::OnCreate();
    }
};

class CSmiliesFlowCtrl : public SmileyCells<FlowPicker> {
public:
    explicit CSmiliesFlowCtrl(MFLICtrlObserver& observer) : SmileyCells(&observer, kCellGap, kCellGap) {}

private:
    void OnCreate() override
    {
        SmileyCells::OnCreate();
        for (int i = 0; i < Smilies().GetCount(); ++i) {
            const SIZE size = AddSmiley().GetSize();
            AddItem(size.cx, size.cy);
        }
    }
};

SIZE LargestSmiley()
{
    SIZE largest;
    for (const auto& smiley : Smilies().GetAll())
        largest = {std::max(largest.cx, smiley->width), std::max(largest.cy, smiley->height)};
    return largest;
}

class CSmiliesDlg : public Skinned<UI::CRyvWMUI_BigDlg>, GridPicker::MLICtrlObserver, FlowPicker::MFLICtrlObserver {
public:
    explicit CSmiliesDlg(bool compact) : m_compact(compact) {}

    int DoModal(HWND parent) { return Skinned::DoModal(EmptyDialogTemplate(), MainModule(), parent); }

private:
    void OnInitDialog() override
    {
        Skinned::OnInitDialog();
        if (m_compact)
            m_picker = std::make_unique<CSmiliesFlowCtrl>(static_cast<MFLICtrlObserver&>(*this));
        else
            m_picker = std::make_unique<CSmiliesGridCtrl>(static_cast<MLICtrlObserver&>(*this), LargestSmiley());
        CreateScrollWnd(*m_picker, Handle(), ClientRect());
        SetFocus(*m_picker);
        g_LastSmiley = m_picker->SetSelectImage(g_LastSmiley);
    }

    void OnScreenSizeChanged() override { m_picker->MoveAndResize(ClientRect()); }

    // A tap between the cells leaves nothing selected, and then there is nothing to choose.
    bool DoDataExchange(UI::Exchange direction) override
    {
        if (direction == UI::Exchange::Load || m_picker->GetSelectImage() < 0)
            return false;
        g_LastSmiley = m_picker->GetSelectImage();
        return true;
    }

    CRyvString GetSoftKeyCap(TSoftKey key) override
    {
        return Text(key == ELeftSoftKey ? TextId::Select : TextId::Cancel);
    }
    void OnSoftKey(TSoftKey key) override { EndDialog(key == ELeftSoftKey ? IDOK : IDCANCEL); }

    void OnChooseImage(GridPicker&, int) override { EndDialog(IDOK); }
    void OnChooseImage(FlowPicker&, int) override { EndDialog(IDOK); }
    void OnSelectImage(GridPicker&, int) override {}
    void OnSelectImage(FlowPicker&, int) override {}

    bool m_compact;
    std::unique_ptr<UI::CRyvWMUI_ImagePicker> m_picker;
};

} // namespace

std::optional<int> RunSmiliesDlg(HWND parent, bool compact)
{
    if (Smilies().GetCount() == 0) {
        Notifications().ShowWarning(Text(TextId::SmiliesNotLoaded));
        return std::nullopt;
    }
    return CSmiliesDlg(compact).DoModal(parent) == IDOK ? std::optional(g_LastSmiley) : std::nullopt;
}

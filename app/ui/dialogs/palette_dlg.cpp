/*
 * Offers a fixed grid of 128 colours and shows the red, green and blue values of the selected one.
 * CPaletteCtrl sizes and paints the cells, while CPaletteDlg places it over an empty row of the
 * template and listens to it as its observer. Each selection goes straight into g_selection, an
 * index into kPalette, and GetChosenColor reads the colour from there without needing a dialog
 * object.
 */
#include "app/ui/dialogs/palette_dlg.h"

#include "app/ui/dialogs/color_channels.h"

#include <algorithm>

namespace {

enum : int { kRed = 1040, kGreen = 1041, kBlue = 1042, kGridPlace = 1043 };
constexpr int kChannelEdits[] = {kRed, kGreen, kBlue};

const DialogTemplate kPaletteDialog{
    142,
    {
        SpaceRow(kGridPlace),
        Row({LabelCell(TextId::Red).Weight(0), EditCell(kRed, WS_DISABLED), LabelCell(TextId::Green).Weight(0),
             EditCell(kGreen, WS_DISABLED), LabelCell(TextId::Blue).Weight(0), EditCell(kBlue, WS_DISABLED)}),
    },
};

constexpr int kColumns = 8;
constexpr int kRows = 16;
constexpr int kGap = 1;

// Five steps of each channel, red changing fastest; each pure colour follows the first run of its own channel.
constexpr auto kPalette = [] {
    constexpr uint8_t kSteps[] = {0, 51, 102, 153, 204};
    // The 5 * 5 * 5 mixes and the three pure colours make 128, exactly 8 * 16 cells. Pure red
    // lands at index 5, green at 26 and blue at 127, so a change to the steps also needs a new
    // grid size.
    std::array<COLORREF, kColumns * kRows> colors{};
    auto next = colors.begin();
    for (const uint8_t blue : kSteps) {
        for (const uint8_t green : kSteps) {
            for (const uint8_t red : kSteps)
                *next++ = RGB(red, green, blue);
            if (green == 0 && blue == 0)
                *next++ = RGB(255, 0, 0);
        }
        if (blue == 0)
            *next++ = RGB(0, 255, 0);
    }
    *next = RGB(0, 0, 255);
    return colors;
}();

// An index into kPalette, shared by all runs of the dialog.
int g_selection = 0;

} // namespace

CPaletteCtrl::CPaletteCtrl(MLICtrlObserver* observer) : Skinned(observer, kColumns * kRows, 1, 1, kGap, kGap) {}

void CPaletteCtrl::Create(HWND parent)
{
    // The grid always fits, so it goes without a scroll window's border and bar.
    CRyvWMUI_Wnd::Create(parent, WS_CHILD | WS_VISIBLE | WS_TABSTOP, {});
}

void CPaletteCtrl::FitInto(const RECT& box)
{
    // Gaps also run along the outer edges, so 8 columns have 9 of them.
    const SIZE gaps{(kColumns + 1) * kGap, (kRows + 1) * kGap};
    // A box 100 wide leaves (100 - 9) / 8 = 11 for a cell. The grid is then 8 * 11 + 9 = 97 wide,
    // and half of the 3 left over, rounded down to 1, goes to its left. The minimum of 1 keeps
    // cells from vanishing in a tiny box.
    const SIZE cell{std::max(1, (box.Width() - gaps.cx) / kColumns), std::max(1, (box.Height() - gaps.cy) / kRows)};
    const SIZE grid{kColumns * cell.cx + gaps.cx, kRows * cell.cy + gaps.cy};
    MoveAndResize(box.left + (box.Width() - grid.cx) / 2, box.top + (box.Height() - grid.cy) / 2, grid.cx, grid.cy);
    SetCellSize(cell);
}

void CPaletteCtrl::RedrawImage(int index, const RECT& cell, DC& dc)
{
    dc.RoundRect(cell, {ScaleX(3), ScaleY(3)}, Pen{kPalette[index]}, Brush(kPalette[index]));
    // The picker's thin frame alone gets lost among the colours.
    if (index == GetSelectImage())
        dc.Rectangle(cell.Inflated(-ScaleX(1), -ScaleY(1)), Pen{GetSysColor(COLOR_WINDOW), ScaleX(2)});
}

int CPaletteDlg::DoModal(HWND parent)
{
    return COkCancelDlg::DoModal(kPaletteDialog, MainModule(), parent);
}

COLORREF CPaletteDlg::GetChosenColor()
{
    return kPalette[g_selection];
}

void CPaletteDlg::OnInitDialog()
{
    COkCancelDlg::OnInitDialog();
    // The picker has to exist before OnScreenSizeChanged can fit it into its place.
    m_picker.Create(Handle());
    OnScreenSizeChanged();
    SetFocus(m_picker);
    // The handler is called directly here, so that the channel fields are filled from the start.
    OnSelectImage(m_picker, m_picker.SetSelectImage(g_selection));
}

void CPaletteDlg::OnScreenSizeChanged()
{
    m_picker.FitInto(GetWindowPlacement(GetDlgItem(kGridPlace)));
}

void CPaletteDlg::OnSelectImage(UI::CRyvWMUI_ListImageCtrl&, int index)
{
    // Stored before the fields are filled, since GetChosenColor reads it.
    g_selection = index;
    const ColorChannels channels = SplitColor(GetChosenColor());
    for (size_t i = 0; i < channels.size(); ++i)
        Edit(Handle(), kChannelEdits[i]).SetNumber(channels[i]);
}

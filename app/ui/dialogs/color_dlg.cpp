/*
 * Edits a colour held in m_channels, which the track bars, the number fields and the swatch all
 * show. Input from a track bar or a field goes through SetChannel, which stores the value, moves
 * the track bar and has the swatch repainted. A palette choice replaces all three channels at once
 * and is shown by ShowColor.
 */
#include "app/ui/dialogs/color_dlg.h"

#include "app/ui/dialogs/palette_dlg.h"

namespace {

enum : int { kSwatch = 1037, kPalette = 1039 };

// The order must be that of SplitColor, because one index serves both this table and m_channels:
// for RGB(255, 128, 0) the entry at index 1 shows 128.
constexpr struct ChannelControls {
    TextId label;
    int track;
    int number;
} kChannels[] = {{TextId::Red, 1034, 1014}, {TextId::Green, 1035, 1017}, {TextId::Blue, 1036, 1015}};

constexpr int kChannelDigits = 3;

DialogRow ChannelRow(const ChannelControls& channel)
{
    return Row(channel.label, {TrackCell(channel.track, 0, UINT8_MAX).Weight(3), EditCell(channel.number, ES_NUMBER)});
}

const DialogTemplate kColorDialog{
    141,
    {
        ChannelRow(kChannels[0]),
        ChannelRow(kChannels[1]),
        ChannelRow(kChannels[2]),
        ButtonRow(kPalette, TextId::ChooseFromPalette),
        Row({{.id = kSwatch, .lines = 4}}),
    },
};

} // namespace

int CColorDlg::DoModal(HWND parent)
{
    return COkCancelDlg::DoModal(kColorDialog, MainModule(), parent);
}

void CColorDlg::OnInitDialog()
{
    COkCancelDlg::OnInitDialog();
    for (size_t channel = 0; channel < m_channels.size(); ++channel) {
        const Edit number(Handle(), kChannels[channel].number);
        number.SetLimit(kChannelDigits);
        // Enter in a field shows the number's colour instead of ending the dialog.
        SubclassWindow(number, [this, channel](UINT message, WPARAM key, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_GETDLGCODE)
                return DLGC_WANTCHARS;
            if (message != WM_KEYDOWN || key != VK_RETURN)
                return std::nullopt;
            TakeTypedNumber(channel);
            return 0;
        });
    }
}

// The result is true both ways: no colour is refused.
bool CColorDlg::DoDataExchange(UI::Exchange direction)
{
    if (direction == UI::Exchange::Load) {
        ShowColor();
        return true;
    }
    // OK takes no focus, so a field may hold a number that has not been taken yet.
    for (size_t channel = 0; channel < m_channels.size(); ++channel)
        TakeTypedNumber(channel);
    return true;
}

void CColorDlg::OnCommand(int code, int id, HWND control)
{
    // Of a field's notifications only the loss of focus counts, so half-typed numbers are not
    // taken, nor is the text that ShowColor writes taken back as input.
    for (size_t channel = 0; channel < m_channels.size(); ++channel) {
        if (id == kChannels[channel].track)
            TakeTrackPosition(channel);
        else if (id == kChannels[channel].number && code == EN_KILLFOCUS)
            TakeTypedNumber(channel);
    }
    if (id == kPalette && code == BN_CLICKED)
        ChooseFromPalette();
    COkCancelDlg::OnCommand(code, id, control);
}

Brush CColorDlg::OnCtlColor(DC&, HWND control)
{
    // The swatch has no drawing code of its own; its background brush is the current colour.
    return control == GetDlgItem(kSwatch) ? Brush(GetColor()) : Brush();
}

void CColorDlg::ShowColor()
{
    for (size_t channel = 0; channel < m_channels.size(); ++channel) {
        Edit(Handle(), kChannels[channel].number).SetNumber(m_channels[channel]);
        SetChannel(channel, m_channels[channel]);
    }
}

// The field is left as it was typed.
void CColorDlg::SetChannel(size_t channel, uint8_t value)
{
    m_channels[channel] = value;
    TrackBar(Handle(), kChannels[channel].track).SetPos(value);
    // This only marks the swatch for repainting, which then asks OnCtlColor for the colour.
    InvalidateRect(GetDlgItem(kSwatch));
}

void CColorDlg::TakeTrackPosition(size_t channel)
{
    SetChannel(channel, static_cast<uint8_t>(TrackBar(Handle(), kChannels[channel].track).GetPos()));
    Edit(Handle(), kChannels[channel].number).SetNumber(m_channels[channel]);
}

// An empty field counts as 0, yet stays empty on the screen.
void CColorDlg::TakeTypedNumber(size_t channel)
{
    SetChannel(channel, static_cast<uint8_t>(Edit(Handle(), kChannels[channel].number).GetNumber().value_or(0)));
}

void CColorDlg::ChooseFromPalette()
{
    // Leaving the palette without OK keeps the channels as they are.
    if (CPaletteDlg().DoModal(Handle()) != IDOK)
        return;
    m_channels = SplitColor(CPaletteDlg::GetChosenColor());
    ShowColor();
}

/*
 * Edits a copy of a font: face, size and four style flags, with a sample that follows the choices.
 * OnInitDialog sets the controls from m_font, and from then on TakeChoices reads them back after
 * each change and redraws the sample. The face is the exception, as OnCommand stores it only when
 * the user picks one. ChooseFont returns the edited copy if the dialog ended with OK.
 */
#include "app/ui/dialogs/font_dlg.h"

#include "app/ui/dialogs/ok_cancel_dlg.h"

namespace {

enum : int {
    kSize = 1014,
    kStrikethrough = 1019,
    kFace = 1032,
    kBold = 1049,
    kItalic = 1050,
    kUnderline = 1051,
    kPreview = 1056,
};

const DialogTemplate kFontDialog{
    146,
    {
        ComboRow(kFace, TextId::Font, CBS_SORT),
        ComboRow(kSize, TextId::FontSize),
        Row({CheckCell(kBold, TextId::Bold), CheckCell(kUnderline, TextId::Underline)}),
        Row({CheckCell(kItalic, TextId::Italic), CheckCell(kStrikethrough, TextId::Strikethrough)}),
        LabelRow(TextId::FontSample, kPreview, SS_CENTER),
    },
};

constexpr int kFontSizes[] = {8, 9, 10, 11, 12, 14, 16, 20, 24, 28, 36};
constexpr int kUsualSize = 14;
constexpr size_t kLongestFace = 32;

class CFontDlg : public COkCancelDlg {
public:
    explicit CFontDlg(LOGFONT font) : m_font(std::move(font)) {}

    int DoModal(HWND parent) { return COkCancelDlg::DoModal(kFontDialog, MainModule(), parent); }
    const LOGFONT& GetFont() const { return m_font; }

private:
    void OnInitDialog() override;
    void OnCommand(int code, int id, HWND control) override;

    CheckBox Box(int id) const { return {Handle(), id}; }
    void TakeChoices();

    LOGFONT m_font;
};

void CFontDlg::OnInitDialog()
{
    COkCancelDlg::OnInitDialog();

    const ComboBox faces(Handle(), kFace);
    for (const auto& family : EnumFontFamilies())
        faces.Add(family);
    // For a face that is not installed, the first entry is merely shown; m_font keeps the original
    // name until the user picks another.
    if (!faces.SelectExact(m_font.lfFaceName))
        faces.Select(0);

    const ComboBox sizes(Handle(), kSize);
    // The number goes along as the item's data, so TakeChoices can read it without parsing the
    // text.
    for (const int size : kFontSizes)
        sizes.Add(CRyvString(size), size);
    // A height outside the list, such as 13, is shown as 14. The TakeChoices call below then
    // stores 14, even if the user touches nothing.
    if (!sizes.SelectExact(CRyvString(m_font.lfHeight)))
        sizes.SelectExact(CRyvString(kUsualSize));

    // Weights other than FW_BOLD appear unchecked and are stored as FW_NORMAL.
    Box(kBold).SetChecked(m_font.lfWeight == FW_BOLD);
    Box(kItalic).SetChecked(m_font.lfItalic);
    Box(kUnderline).SetChecked(m_font.lfUnderline);
    Box(kStrikethrough).SetChecked(m_font.lfStrikeOut);
    // Has to come last: it reads all the controls, and would overwrite the size and styles in
    // m_font with unset values if called earlier.
    TakeChoices();
}

void CFontDlg::OnCommand(int code, int id, HWND control)
{
    // The face changes only by the user's hand: one that is not installed here has no entry of its own.
    if (id == kFace && code == CBN_SELCHANGE)
        m_font.lfFaceName = ComboBox(control).GetText(kLongestFace);

    // The face is listed too, because the sample has to be redrawn with it.
    if (id == kFace || id == kSize || id == kBold || id == kItalic || id == kUnderline || id == kStrikethrough)
        TakeChoices();
    else
        COkCancelDlg::OnCommand(code, id, control);
}

void CFontDlg::TakeChoices()
{
    m_font.lfHeight = static_cast<int>(ComboBox(Handle(), kSize).GetSelectedData());
    m_font.lfWeight = Box(kBold).IsChecked() ? FW_BOLD : FW_NORMAL;
    m_font.lfItalic = Box(kItalic).IsChecked();
    m_font.lfUnderline = Box(kUnderline).IsChecked();
    m_font.lfStrikeOut = Box(kStrikethrough).IsChecked();

    // Only the sample's copy is scaled; m_font stays in pixels at 96 dots per inch. At 144, a
    // height of 14 is drawn as 21.
    LOGFONT preview = m_font;
    preview.lfHeight = ScaleY(preview.lfHeight);
    Control(Handle(), kPreview).SetFont(Font(preview));
}

} // namespace

std::optional<LOGFONT> ChooseFont(HWND parent, const LOGFONT& initial)
{
    CFontDlg dialog(initial);
    if (dialog.DoModal(parent) != IDOK)
        return std::nullopt;
    return dialog.GetFont();
}

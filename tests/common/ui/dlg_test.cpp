#include "common/ui/dlg.h"
#include "tests/support/test.h"
#include "tests/support/ui_driver.h"

namespace {

enum class TextId { Name, Unknown };
enum : int { kName = 100, kSwatch };

const DialogTemplate kLayout{1, u"Title", {EditRow(kName, TextId::Name), LabelRow({}, kSwatch)}};

bool BuiltInText(int id, CRyvString& out)
{
    if (id == static_cast<int>(TextId::Name))
        out = u"Your name";
    return id == static_cast<int>(TextId::Name);
}

// Refuses an empty name.
class NameDlg : public UI::CRyvWMUI_BigDlg {
public:
    explicit NameDlg(TCommandButton button = EDoneButton) : m_button(button) {}

    int Run() { return DoModal(kLayout, &texts, nullptr); }

    MUI::CRyvWMMUI_Controller texts{u"", u"", u"English", BuiltInText};
    std::u16string name = u"old";
    COLORREF swatch = RGB(1, 2, 3);
    int resizes = 0;

private:
    bool DoDataExchange(UI::Exchange direction) override
    {
        const Edit edit{*this, kName};
        if (direction == UI::Exchange::Load)
            edit.SetText(name);
        else if (!edit.GetText().empty())
            name = edit.GetText();
        return !edit.GetText().empty();
    }

    TCommandButton GetCommandButton() override { return m_button; }
    CRyvString GetSoftKeyCap(TSoftKey key) override { return key == ERightSoftKey ? u"Leave" : u""; }
    void OnSoftKey(TSoftKey key) override { EndDialog(10 + key); }
    void OnScreenSizeChanged() override { ++resizes; }
    Brush GetBkBrush() override { return Brush{RGB(200, 210, 220)}; }
    Brush OnCtlColor(DC&, HWND control) override { return control == GetDlgItem(kSwatch) ? Brush{swatch} : Brush{}; }

    TCommandButton m_button;
};

TEST(BigDlg, StoresOnlyWhenItEndsWithOk)
{
    const struct {
        NameDlg::TCommandButton button;
        int key;
        int result;
    } cases[] = {
        {NameDlg::EDoneButton, VK_RETURN, IDOK},   {NameDlg::EDoneButton, VK_ESCAPE, IDCANCEL},
        {NameDlg::ECancelButton, VK_RETURN, IDOK}, {NameDlg::ECancelButton, VK_ESCAPE, IDOK},
        {NameDlg::ENoButton, VK_RETURN, IDOK},     {NameDlg::ENoButton, VK_ESCAPE, IDCANCEL},
        {NameDlg::EDoneButton, VK_TSOFT1, 10},     {NameDlg::EDoneButton, VK_TSOFT2, 11},
    };
    UiDriver ui;
    for (const auto& row : cases) {
        NameDlg dialog{row.button};
        ui.InNextModal([&] {
            ui.Type(u"new");
            ui.Key(row.key);
        });
        EXPECT_EQ(dialog.Run(), row.result) << row.button << ' ' << row.key;
        EXPECT_EQ(dialog.name, row.result == IDOK ? u"new" : u"old");
        EXPECT_FALSE(dialog.Handle());
    }
}

TEST(BigDlg, StaysOpenWhenStoringIsRefusedAndACloseRequestCancels)
{
    UiDriver ui;
    NameDlg dialog;
    ui.InNextModal([&] {
        ui.Key(VK_BACK);
        ui.TapText(u"OK");
        PostMessage(dialog, WM_CLOSE);
    });
    EXPECT_EQ(dialog.Run(), IDCANCEL);
}

TEST(BigDlg, ShowsItsModulesTextsAndItsColoursAndFollowsTheScreen)
{
    UiDriver ui;
    NameDlg dialog;
    ui.InNextModal([&] {
        for (const char16_t* text : {u"Title", u"Your name", u"old", u"Leave"})
            EXPECT_TRUE(ui.Shows(text));
        MUI::CRyvWMMUI_Controller::SetWinText(&dialog.texts, dialog, kName, TextId::Unknown);
        EXPECT_FALSE(ui.Shows(u"old"));

        EXPECT_EQ(ui.ColorAt(dialog, {2, 2}), RGB(200, 210, 220));
        dialog.swatch = RGB(9, 8, 7);
        EXPECT_EQ(ui.ColorAt(dialog.GetDlgItem(kSwatch), {5, 5}), RGB(9, 8, 7));

        SendMessage(dialog, WM_SETTINGCHANGE, 1);
        ui.ResizeScreen({320, 240});
        EXPECT_EQ(dialog.resizes, 1);
        ui.TapText(u"Leave");
    });
    EXPECT_EQ(dialog.Run(), 11);
}

} // namespace

// The program's building blocks in one tab dialog, for tests/e2e/test_widgets.py and for looking at.
// What the user chooses becomes the title.

#include "app/ui/global_settings.h"
#include "app/ui/popup_menu_wnd.h"
#include "app/ui/smiley_wnd.h"
#include "app/ui/tab_dlg.h"
#include "app/ui/window_helpers.h"
#include "common/ui/list_image_ctrl.h"
#include "platform/ui/application.h"
#include "tests/support/wait.h"

namespace {

using Grid = UI::CRyvWMUI_ListImageCtrl;

// The ids tie the rows that ControlsPane builds to the controls it looks up later.
enum ControlId { kCheck = 100, kName, kMode, kVolume, kCount, kSpace };

// A pane described by data alone: caption, icon and rows are kept as members and handed out when
// the dialog asks for them.
class Pane : public Skinned<UI::CRyvWMUI_SettingsPan> {
public:
    Pane(TextId caption, int icon, std::vector<DialogRow> rows) : m_caption(caption), m_icon(icon), m_rows(rows) {}

    CRyvString GetCaption() override { return Text(m_caption); }
    CRyvArray<int> GetIcons() override { return {m_icon}; }
    UI::PanTemplate GetTemplate() override { return {MainModule(), {1, m_rows}}; }

private:
    TextId m_caption;
    int m_icon;
    std::vector<DialogRow> m_rows;
};

class ControlsPane : public Pane {
public:
    ControlsPane()
        : Pane(TextId::General, SkinImage::Preferences,
               {CheckRow(kCheck, TextId::DontPlayIfOccupied), EditRow(kName, TextId::UserName),
                ComboRow(kMode, TextId::Mode), TrackRow(kVolume, TextId::Volume, 1, 10),
                SpinRow(kCount, TextId::MessagesToShow, 1, 20)})
    {
    }

    void OnInitDialog() override
    {
        // The order of adding fixes the indices, so the Select(0) below picks ModeSimple and has
        // to come after the loop.
        for (const TextId mode : {TextId::ModeSimple, TextId::ModeGroups})
            ComboAddLangString(GetDlgItem(kMode), mode);
        ComboBox(Handle(), kMode).Select(0);
    }
};

class IconGrid : public Skinned<Grid> {
public:
    // The cell index doubles as the image number, which is why the grid has exactly NamedCount
    // cells.
    explicit IconGrid(MLICtrlObserver* observer)
        : Skinned(observer, SkinImage::NamedCount, IconWidth(), IconHeight(), ScaleX(8), ScaleY(8))
    {
    }

    void RedrawImage(int index, const RECT& cell, DC& dc) override { SkinImages().DrawIcon(index, dc, cell.TopLeft()); }
};

class SmileyGrid : public Skinned<Grid> {
public:
    // Count and cell size are read once, here, so the smileys must have finished loading before
    // the pane is built; main waits for that. The first smiley's size serves for all cells.
    explicit SmileyGrid(MLICtrlObserver* observer)
        : Skinned(observer, Smilies().GetCount(), Smilies().GetSize(0).cx, Smilies().GetSize(0).cy, 8, 8),
          m_windows(Smilies().GetCount())
    {
    }

    void LayoutItem(int index, const RECT& cell) override
    {
        // The child window needs the grid's handle as its parent, so it is made when its cell is
        // first laid out, not in the constructor. Later layouts only move it.
        if (!m_windows[index])
            m_windows[index] = CreateSmileyWnd(Handle(), index);
        m_windows[index]->Move(cell.left, cell.top);
    }

private:
    std::vector<std::unique_ptr<CSmileyWnd>> m_windows;
};

// Fills the pane with one picker and listens to it: the picker gets this pane as its observer and
// reports choices to OnChooseImage.
template <class Picker>
class PickerPane : public Pane, Grid::MLICtrlObserver {
public:
    PickerPane(TextId caption, int icon) : Pane(caption, icon, {}) {}

    void OnInitDialog() override { CreateScrollWnd(m_picker, Handle(), ClientRect()); }
    void OnWindowPosChanged(const WINDOWPOS&) override { m_picker.MoveAndResize(ClientRect()); }
    void OnChooseImage(Grid&, int index) override
    {
        // The title belongs to the parent window, not to this pane; choosing index 3 makes it
        // "Picture 3".
        SetWindowText(Parent(), CRyvString(u"Picture ") + CRyvString(index));
    }
    // Merely selecting a picture leaves the title alone.
    void OnSelectImage(Grid&, int) override {}

private:
    Picker m_picker{this};
};

// Builds a menu with a heading, a submenu, a separator and the commands 2 to 29. Sub 2 and Item 2
// have the same id, so both lead to the title "Command 2".
CPopupMenu LongMenu()
{
    CPopupMenu statuses;
    for (int i = 0; i < 4; ++i)
        statuses.AddItem(CPopupMenuItem::Command(i, CRyvString(u"Sub ") + CRyvString(i), 100 + i, i == 2));

    CPopupMenu menu;
    menu.caption = u"Thirty items";
    menu.AddItem(CPopupMenuItem::StaticText(kNoImage, u"Heading"));
    menu.AddItem(CPopupMenuItem::Submenu(SkinImage::OpenFolder, u"More", statuses));
    menu.AddItem(CPopupMenuItem::Separator());
    for (int i = 2; i < 30; ++i)
        menu.AddItem(CPopupMenuItem::Command(i, CRyvString(u"Item ") + CRyvString(i), i, i == 5));
    return menu;
}

class Gallery : public RyvTabDlg {
    void GetPanes(PaneList& list) override
    {
        list.panes = {std::make_shared<ControlsPane>(),
                      std::make_shared<PickerPane<SmileyGrid>>(TextId::Smilies, SkinImage::Smilies),
                      std::make_shared<PickerPane<IconGrid>>(TextId::Interface, SkinImage::PrefInterface),
                      std::make_shared<Pane>(TextId::Connection, SkinImage::PrefConnection, std::vector<DialogRow>{})};
    }

    CRyvString GetSoftKeyCap(TSoftKey key) override { return key == ELeftSoftKey ? Text(TextId::Menu) : CRyvString(); }

    // Either soft key opens the menu, though only the left one has a cap. The title is set once
    // the menu has returned the chosen command.
    void OnSoftKey(TSoftKey) override
    {
        SetWindowText(Handle(),
                      CRyvString(u"Command ") + CRyvString(ShowPopupMenuAtLeft(LongMenu(), Handle()).commandId));
    }
};

} // namespace

int main()
{
    const Application application(u"Gallery", u"");
    g_HIDPI_LogPixelsX = g_HIDPI_LogPixelsY = GetScreenDpi();
    LoadGlobalSettings(GlobalSettings());
    // Held in a local so that the resources outlive the modal dialog below.
    const CAppResources resources;
    // SmileyGrid takes its count and sizes when DoModal's panes are made, so loading must be over
    // by then. If the wait fails, the program ends with 1.
    if (!testing_support::WaitUntil([] { return !Smilies().IsLoading(); }))
        return 1;
    Gallery().DoModal(nullptr);
    return 0;
}

#include "app/msgwnd/settings_dlg.h"

#include <algorithm>
#include <ranges>

#include "app/ui/dialogs/font_dlg.h"
#include "app/ui/tab_dlg.h"
#include "app/ui/window_helpers.h"

namespace {

using Options = MsgWndOptions;

enum ControlId {
    kShowNames = 1014,
    kShowTime = 1015,
    kFromNewLine = 1053,
    kHeadFont = 1019,
    kSubheadFont = 1023,
    kTextFont = 1020,
    kYourName = 1162,

    kMaxLine = 1128,
    kShowSendButton = 1131,
    kSendOnEnter = 1134,
    kEditFont = 1133,

    kSmiliesNum = 1045,
    kCompactPicker = 1167,
    kShowToolbar = 1134,
    kToolbarSend = 1136,
    kToolbarSmilies = 1138,

    kSendRepliesImmediately = 1153,
    kRepliesInContextMenu = 1155,
    kReplies = 1056,

    kVolumeForScroll = 1145,
    kCaretLeftRight = 1147,
    kCaretUpDown = 1149,
    kLeftSoftKey = 1032,
    kRightSoftKey = 1033,
};

// Ties a control to its option. The option's type tells the kind of control.
struct Binding {
    // For an option that is read whenever it is needed, so that nobody has to be told.
    static constexpr bool kSilent = true;

    int control;
    OptionMember option;
    bool silent = false;
};

struct PaneDescription {
    MsgWndChange change;
    TextId caption;
    DialogTemplate layout;
    std::vector<Binding> bindings;
};

const PaneDescription kFormattingPane{
    MsgWndChange::Formatting,
    TextId::History,
    {147,
     {
         LabelRow(TextId::MessageFormatting),
         CheckRow(kShowNames, TextId::ShowNames),
         CheckRow(kShowTime, TextId::ShowTimestamp),
         CheckRow(kFromNewLine, TextId::MessageFromNewLine),
         ButtonRow(kHeadFont, TextId::ChangeHeadFont),
         ButtonRow(kSubheadFont, TextId::ChangeSubheadFont),
         ButtonRow(kTextFont, TextId::ChangeTextFont),
         EditRow(kYourName, TextId::YourDisplayName),
     }},
    {
        {kShowNames, &Options::showNames},
        {kShowTime, &Options::showTime},
        {kFromNewLine, &Options::msgFromNewLine},
        {kHeadFont, &Options::headFont},
        {kSubheadFont, &Options::head2Font},
        {kTextFont, &Options::textFont},
        {kYourName, &Options::yourName},
    },
};

const PaneDescription kEditorPane{
    MsgWndChange::Editor,
    TextId::Editor,
    {156,
     {
         SpinRow(kMaxLine, TextId::MaxLineCount, 1, 5),
         CheckRow(kShowSendButton, TextId::ShowSendButton),
         CheckRow(kSendOnEnter, TextId::SendOnEnter),
         ButtonRow(kEditFont, TextId::ChangeTextFont),
     }},
    {
        {kMaxLine, &Options::maxLine},
        {kShowSendButton, &Options::showSendButton},
        {kSendOnEnter, &Options::sendOnEnter, Binding::kSilent},
        {kEditFont, &Options::editFont},
    },
};

const PaneDescription kSmiliesPane{
    MsgWndChange::Toolbar,
    TextId::Smilies,
    {157,
     {
         SpinRow(kSmiliesNum, TextId::MaxSmiliesCount, 0, 99),
         CheckRow(kCompactPicker, TextId::CompactSmiliesDialog),
         LabelRow(TextId::SmiliesBar),
         CheckRow(kShowToolbar, TextId::ShowSmiliesBar),
         CheckRow(kToolbarSend, TextId::ShowSendButton),
         CheckRow(kToolbarSmilies, TextId::ShowSmiliesButton),
     }},
    {
        {kSmiliesNum, &Options::smiliesNum},
        {kCompactPicker, &Options::dlgCompactMode, Binding::kSilent},
        {kShowToolbar, &Options::showToolbar},
        {kToolbarSend, &Options::showToolbarSend},
        {kToolbarSmilies, &Options::showToolbarSmilies},
    },
};

const PaneDescription kRepliesPane{
    MsgWndChange::Replies,
    TextId::Replies,
    {161,
     {
         CheckRow(kSendRepliesImmediately, TextId::SendRepliesImmediately),
         CheckRow(kRepliesInContextMenu, TextId::PlacedInContextMenu),
         TextRow(kReplies, TextId::PredefinedReplies, kFillHeight),
     }},
    {
        {kSendRepliesImmediately, &Options::sendRepliesImmediately, Binding::kSilent},
        {kRepliesInContextMenu, &Options::repliesInContextMenu, Binding::kSilent},
        {kReplies, &Options::replies, Binding::kSilent},
    },
};

const PaneDescription kControllingPane{
    MsgWndChange::SoftKeys,
    TextId::Controlling,
    {162,
     {
         LabelRow(TextId::HistoryControlling),
         CheckRow(kVolumeForScroll, TextId::VolumeButtonsScroll),
         LabelRow(TextId::ArrowsMoveCaret),
         Row({CheckCell(kCaretLeftRight, TextId::LeftRight), CheckCell(kCaretUpDown, TextId::UpDown)}),
         LabelRow(TextId::SoftKeys),
         ComboRow(kLeftSoftKey, TextId::LeftKey),
         ComboRow(kRightSoftKey, TextId::RightKey),
     }},
    {
        {kVolumeForScroll, &Options::volumeForScroll, Binding::kSilent},
        {kCaretLeftRight, &Options::caretLeftRight, Binding::kSilent},
        {kCaretUpDown, &Options::caretUpDown, Binding::kSilent},
        {kLeftSoftKey, &Options::leftSoftKey},
        {kRightSoftKey, &Options::rightSoftKey},
    },
};

void Load(HWND control, bool value)
{
    CheckBox(control).SetChecked(value);
}

void Store(HWND control, bool& value)
{
    value = CheckBox(control).IsChecked();
}

void Load(HWND control, int value)
{
    UpDown(control).SetPos(value);
}

void Store(HWND control, int& value)
{
    value = UpDown(control).GetPos();
}

void Load(HWND control, const CRyvString& value)
{
    Edit(control).SetText(value);
}

void Store(HWND control, CRyvString& value)
{
    value = Edit(control).GetText();
}

void Load(HWND control, SoftKeyAction value)
{
    for (const TextId caption : kSoftKeyCaptions)
        ComboAddLangString(control, caption);
    ComboBox(control).Select(static_cast<int>(value));
}

void Store(HWND control, SoftKeyAction& value)
{
    if (const int selection = ComboBox(control).GetSelection(); selection >= 0)
        value = static_cast<SoftKeyAction>(selection);
}

void Load(HWND control, const CRyvArray<CRyvString>& lines)
{
    CRyvString text;
    for (const CRyvString& line : lines)
        text += text.IsEmpty() ? line : u"\r\n" + line;
    Edit(control).SetText(text);
}

void Store(HWND control, CRyvArray<CRyvString>& lines)
{
    lines.Clear();
    for (const auto line : std::views::split(Edit(control).GetText(), std::u16string_view(u"\r\n"))) {
        if (!line.empty())
            lines.Add(std::u16string(line.begin(), line.end()));
    }
}

// A font is stored as soon as it is chosen.
void Load(HWND, const LOGFONT&) {}
void Store(HWND, LOGFONT&) {}

class CMsgWndSettingsPane : public Skinned<UI::CRyvWMUI_SettingsPan> {
public:
    CMsgWndSettingsPane(const PaneDescription& description, Options& settings)
        : m_description(description), m_settings(settings)
    {
    }

    CRyvString GetCaption() override { return Text(m_description.caption); }
    CRyvArray<int> GetIcons() override { return {}; }
    UI::PanTemplate GetTemplate() override { return {MainModule(), m_description.layout}; }

    bool DoDataExchange(UI::Exchange direction) override
    {
        for (const Binding& binding : m_description.bindings) {
            const HWND control = GetDlgItem(binding.control);
            if (direction == UI::Exchange::Load)
                std::visit([&](auto option) { Load(control, m_settings.*option); }, binding.option);
            else
                std::visit([&](auto option) { Store(control, m_settings.*option); }, binding.option);
        }
        return true;
    }

protected:
    void OnCommand(int code, int id, HWND) override
    {
        for (const Binding& binding : m_description.bindings) {
            const auto* font = std::get_if<LOGFONT Options::*>(&binding.option);
            if (font && id == binding.control && code == BN_CLICKED)
                m_settings.** font = ChooseFont(Parent(), m_settings.**font).value_or(m_settings.**font);
        }
    }

private:
    const PaneDescription& m_description;
    Options& m_settings;
};

// The toolbar's buttons can be chosen only while there is a toolbar.
class CMsgSmiliesPane : public CMsgWndSettingsPane {
public:
    explicit CMsgSmiliesPane(Options& settings) : CMsgWndSettingsPane(kSmiliesPane, settings) {}

private:
    bool DoDataExchange(UI::Exchange direction) override
    {
        CMsgWndSettingsPane::DoDataExchange(direction);
        EnableButtonChoices();
        return true;
    }

    void OnCommand(int, int id, HWND) override
    {
        if (id == kShowToolbar)
            EnableButtonChoices();
    }

    void EnableButtonChoices() const
    {
        for (const int id : {kToolbarSend, kToolbarSmilies})
            Control(Handle(), id).Enable(CheckBox(Handle(), kShowToolbar).IsChecked());
    }
};

class CMsgWndSettingsDlg : public RyvTabDlg {
public:
    explicit CMsgWndSettingsDlg(Options& settings) : m_settings(settings) {}

private:
    void GetPanes(PaneList& list) override
    {
        list.panes = {std::make_shared<CMsgWndSettingsPane>(kFormattingPane, m_settings),
                      std::make_shared<CMsgWndSettingsPane>(kEditorPane, m_settings),
                      std::make_shared<CMsgSmiliesPane>(m_settings),
                      std::make_shared<CMsgWndSettingsPane>(kRepliesPane, m_settings),
                      std::make_shared<CMsgWndSettingsPane>(kControllingPane, m_settings)};
    }

    Options& m_settings;
};

bool HasChanged(const PaneDescription& pane, const Options& before, const Options& after)
{
    return std::ranges::any_of(pane.bindings, [&](const Binding& binding) {
        return !binding.silent &&
               std::visit([&](auto option) { return before.*option != after.*option; }, binding.option);
    });
}

} // namespace

void ShowMsgWndSettings(HWND parent, MsgWndOptions& settings, IMsgWndSettingsListener& listener)
{
    const Options before = settings;
    CMsgWndSettingsDlg(settings).DoModal(parent);
    for (const auto* pane : {&kFormattingPane, &kEditorPane, &kSmiliesPane, &kRepliesPane, &kControllingPane}) {
        if (HasChanged(*pane, before, settings))
            listener.OnMsgWndSettingsChanged(pane->change);
    }
}

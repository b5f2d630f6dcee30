/*
 * Lets the user walk through folders and pick a file to open, or type a name to save under.
 * m_levels holds the current path; ShowFolder turns it into rows through ScanFolder and into the
 * folder box through FillFolderCombo, and moving about means changing m_levels and calling
 * ShowFolder again. Accepting goes one of two ways, by m_nameMode: the typed name is taken, or the
 * selected row is opened or chosen. Both end in Choose, which stores the full path in the shared
 * FileDlgMemory, where ChooseFile reads it after the dialog has closed.
 */
#include "app/ui/dialogs/file_dlg.h"

#include "app/ui/popup_menu_wnd.h"
#include "app/ui/skinned.h"
#include "common/ui/dlg.h"
#include "platform/file.h"
#include "platform/time.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

enum : int { kUp = 1019, kList = 1022, kFolder = 1032, kName = 1056, kFilter = 1063 };

const DialogTemplate kFileDialog{
    149,
    {
        Row({ComboCell(kFolder), ButtonCell(kUp, u"^").Weight(0)}),
        ListRow(kList),
        Row({EditCell(kName, ES_READONLY).Weight(2), ComboCell(kFilter)}),
    },
};

enum MenuCommand { kAccept, kUpOneLevel, kRefresh, kShowAllFiles, kListView, kDetailsView, kCancel };

constexpr char16_t kSeparator = u'/';
constexpr std::u16string_view kRoot = u"/";

// Sizes up to and including 1024 stay plain numbers, and a megabyte starts above 1048576, so
// exactly that size reads "1024.00K".
CRyvString SizeText(int64_t size)
{
    constexpr int kKilo = 1024;
    constexpr int kMega = kKilo * kKilo;
    if (size <= kKilo)
        return CRyvString::FromNumber(size);

    // In whole hundredths, so that the user's locale has no say in the decimal point.
    const bool mega = size > kMega;
    // 1536 bytes give 1536 * 100 / 1024 = 150, shown as "1.50K". Multiplying as a double also
    // keeps huge sizes from overflowing.
    const auto hundredths = std::llrint(static_cast<double>(size) * 100 / (mega ? kMega : kKilo));
    char text[32];
    // The padding to two digits matters: 1075 bytes round to 105 hundredths, which must read
    // "1.05K" and not "1.5K".
    std::snprintf(text, sizeof text, "%lld.%02lld%c", hundredths / 100, hundredths % 100, mega ? 'M' : 'K');
    return CRyvString::FromUtf8(text);
}

std::u16string DateText(int64_t unixTime)
{
    constexpr size_t kLongest = 32;
    return platform::FormatTime(platform::ToLocalTime(unixTime), u"%Y/%m/%d %H:%M", kLongest);
}

// The texts that a terminator ends; what follows the last one is dropped.
std::vector<std::u16string> SplitTerminated(std::u16string_view text, char16_t terminator)
{
    std::vector<std::u16string> parts;
    for (size_t end; (end = text.find(terminator)) != text.npos; text.remove_prefix(end + 1))
        parts.emplace_back(text.substr(0, end));
    return parts;
}

class CFileDlg : public Skinned<UI::CRyvWMUI_BigDlg> {
public:
    CFileDlg(CRyvString filterList, FileDlgMode mode)
        : m_filterList(std::move(filterList)), m_saving(mode == FileDlgMode::Save)
    {
    }

    int DoModal(HWND parent) { return CRyvWMUI_BigDlg::DoModal(kFileDialog, MainModule(), parent); }

private:
    void OnInitDialog() override;
    void OnCommand(int code, int id, HWND control) override;
    void OnNotify(const NMHDR& notification) override;

    CRyvString GetSoftKeyCap(TSoftKey key) override { return key == ELeftSoftKey ? AcceptText() : Text(TextId::Menu); }
    void OnSoftKey(TSoftKey key) override { key == ELeftSoftKey ? Accept() : ShowMenu(); }
    TCommandButton GetCommandButton() override { return ECancelButton; }
    void OnCommandButton() override { EndDialog(IDCANCEL); }

    ListView List() const { return {Handle(), kList}; }
    Edit Name() const { return {Handle(), kName}; }
    CRyvString Filter() const { return ComboBox(Handle(), kFilter).GetText(); }
    CRyvString AcceptText() const { return Text(m_nameMode ? TextId::Save : TextId::Open); }
    CRyvString Folder() const;
    const platform::FolderEntry* SelectedEntry() const;

    void ShowView(bool details);
    void ScanFolder();
    void FillFolderCombo();
    void ShowFolder();
    void GoToLevel(size_t level);
    void GoUp();
    void SetNameMode(bool nameMode);
    void OnSelectionChanged();
    void ShowMenu();

    void Accept();
    void AcceptSelection();
    void AcceptTypedName();
    void Choose(const CRyvString& name);

    // Refers to the one shared record, so the view settings changed here outlive the dialog.
    FileDlgMemory& m_memory = GetFileDlgMemory();
    const CRyvString m_filterList;
    const bool m_saving;
    // The current folder, from the root down.
    std::vector<std::u16string> m_levels;
    // The rows: folders, then files.
    std::vector<platform::FolderEntry> m_entries;
    // While saving: accepting takes the typed name, not the selected folder.
    bool m_nameMode = false;
    // True while ScanFolder refills the list. OnSelectionChanged then ignores the notifications
    // that the refill itself causes.
    bool m_scanning = false;
};

void CFileDlg::OnInitDialog()
{
    CRyvWMUI_BigDlg::OnInitDialog();

    const ComboBox filters(Handle(), kFilter);
    for (const auto& mask : SplitTerminated(m_filterList, u';'))
        filters.Add(mask);
    filters.Select(0);

    List().AddColumn(Text(TextId::FileName), ScaleX(120));
    List().AddColumn(Text(TextId::FileSize), ScaleX(55), ListView::Align::Right);
    List().AddColumn(Text(TextId::FileDate), ScaleX(100));
    ShowView(m_memory.detailsView);

    const CRyvString start = m_memory.resultPath.IsEmpty() ? platform::GetHomeFolder() : m_memory.resultPath;
    // For "/home/me/a.ini" the split gives "", "home" and "me": the file name has no slash after
    // it and drops out. The empty text before the first slash is erased next, or Folder() would
    // double the slash.
    m_levels = SplitTerminated(start, kSeparator);
    std::erase(m_levels, u"");
    ShowFolder();

    Name().SetReadOnly(!m_saving);
    // When saving, the field starts with the mask, such as "*.ini". AcceptTypedName refuses it
    // because of the asterisk, so the user has to enter a real name first.
    Name().SetText(m_saving ? Filter() : CRyvString());
    SetFocus(GetDlgItem(m_saving ? kName : kList));
}

void CFileDlg::OnCommand(int code, int id, HWND control)
{
    if (id == IDOK)
        Accept();
    else if (id == kUp && code == BN_CLICKED)
        GoUp();
    else if (id == kFolder && code == CBN_SELCHANGE)
        GoToLevel(ComboBox(control).GetSelection());
    else if (id == kFilter && code == CBN_SELCHANGE)
        ScanFolder();
    else if (id == kName && code == EN_SETFOCUS)
        SetNameMode(true);
    else
        CRyvWMUI_BigDlg::OnCommand(code, id, control);
}

void CFileDlg::OnNotify(const NMHDR& notification)
{
    if (notification.code == LVN_ITEMCHANGED) {
        OnSelectionChanged();
    } else if (notification.code == LVN_ITEMACTIVATE) {
        // A scan selects the first row without leaving name mode, so the row has yet to take effect.
        OnSelectionChanged();
        Accept();
    }
}

CRyvString CFileDlg::Folder() const
{
    // The result starts and ends with a slash, so a file name can be appended directly: "home" and
    // "me" give "/home/me/", and no levels give "/".
    CRyvString folder = kRoot;
    for (const auto& level : m_levels)
        folder += level + kSeparator;
    return folder;
}

const platform::FolderEntry* CFileDlg::SelectedEntry() const
{
    // Gives null without a selection, and also for a row that has no entry behind it. The pointer
    // goes into m_entries and is good only until the next scan.
    const int row = List().GetSelection();
    return row >= 0 && row < std::ssize(m_entries) ? &m_entries[row] : nullptr;
}

void CFileDlg::ShowView(bool details)
{
    m_memory.detailsView = details;
    List().SetView(details ? ListView::View::Report : ListView::View::List);
}

void CFileDlg::ScanFolder()
{
    // The remembered folder may be gone by now. Clearing the levels falls back to the root.
    if (!platform::PathExists(Folder()))
        m_levels.clear();

    const CRyvString filter = Filter();
    m_entries = platform::ListFolder(Folder());
    // The mask applies to files alone, so that folders stay reachable whatever the filter. Names
    // with a leading dot are dropped for folders and files alike unless all files are shown.
    std::erase_if(m_entries, [&](const platform::FolderEntry& entry) {
        const bool hidden = entry.name.starts_with(u'.') && !m_memory.showAllFiles;
        return hidden || !(entry.isFolder || filter.IsEmpty() || platform::MatchesMask(entry.name, filter));
    });
    // Folders come first; within each group names compare by character code, which puts "B" before
    // "a".
    std::ranges::sort(m_entries, [](const auto& left, const auto& right) {
        return left.isFolder != right.isFolder ? left.isFolder : left.name < right.name;
    });

    // Raised before the old rows go and lowered after the first row is selected, so that none of
    // these steps alters the name field or the mode.
    m_scanning = true;
    List().DeleteAllItems();
    for (const auto& [name, isFolder, size, lastWrite] : m_entries) {
        List().AddItem({name, isFolder ? u"" : SizeText(size).CStr(), DateText(lastWrite)}, 0,
                       isFolder ? ListView::Icon::Folder : ListView::Icon::File);
    }
    List().Select(0);
    m_scanning = false;

    // A name that was typed for saving must not turn into that of whichever file comes first.
    if (!m_saving)
        OnSelectionChanged();
}

void CFileDlg::FillFolderCombo()
{
    const ComboBox folders(Handle(), kFolder);
    folders.Clear();
    folders.Add(kRoot);
    std::u16string indent;
    // The indent grows by two spaces a level. For "/home/me" the box holds the root at 0, "home"
    // at 1 and "me" at 2, so an entry's position equals the number of levels to keep, which is
    // what GoToLevel takes.
    for (const auto& level : m_levels)
        folders.Add((indent += u"  ") + level);
    folders.Select(folders.GetCount() - 1);
    Control(Handle(), kUp).Enable(!m_levels.empty());
}

void CFileDlg::ShowFolder()
{
    // The scan has to come first: it may fall back to the root, and the folder box must show the
    // path that was really listed.
    ScanFolder();
    FillFolderCombo();
    // After a move the typed name counts again when saving. Otherwise the next accept could enter
    // the folder that happens to be in the first row.
    SetNameMode(true);
}

void CFileDlg::GoToLevel(size_t level)
{
    // The level is a count of names to keep, 0 being the root. The minimum stops resize from
    // padding the path with empty names, also when a negative selection has turned into a huge
    // size_t.
    m_levels.resize(std::min(level, m_levels.size()));
    ShowFolder();
}

void CFileDlg::GoUp()
{
    if (!m_levels.empty())
        GoToLevel(m_levels.size() - 1);
}

void CFileDlg::SetNameMode(bool nameMode)
{
    // Name mode exists only while saving; when opening, each request for it leaves the flag false.
    m_nameMode = m_saving && nameMode;
    // The left key's caption follows m_nameMode, so it has to be refreshed with it.
    SetSoftKeys();
}

void CFileDlg::OnSelectionChanged()
{
    if (m_scanning)
        return;
    const platform::FolderEntry* entry = SelectedEntry();
    // A file's name goes into the field. A selected folder leaves the field alone while saving, to
    // keep what was typed, and empties it when opening.
    if (entry && !entry->isFolder)
        Name().SetText(entry->name);
    else if (!m_saving)
        Name().SetText({});
    // Selecting a folder makes the left key read "Open" and enter it; a file, or no row at all,
    // goes back to the typed name.
    SetNameMode(!entry || !entry->isFolder);
}

void CFileDlg::ShowMenu()
{
    const auto mark = [](bool on, int image) { return on ? image : kNoImage; };
    CPopupMenu menu;
    const auto add = [&](MenuCommand command, TextId text, int image = kNoImage) {
        menu.AddItem(CPopupMenuItem::Command(image, Text(text), command));
    };
    menu.AddItem(CPopupMenuItem::Command(kNoImage, AcceptText(), kAccept));
    add(kUpOneLevel, TextId::UpOneLevel);
    menu.AddItem(CPopupMenuItem::Separator());
    add(kRefresh, TextId::FileRefresh);
    add(kShowAllFiles, TextId::ShowAllFiles, mark(m_memory.showAllFiles, SkinImage::Tick));
    menu.AddItem(CPopupMenuItem::Separator());
    add(kListView, TextId::ListView, mark(!m_memory.detailsView, SkinImage::RightArrow));
    add(kDetailsView, TextId::DetailsView, mark(m_memory.detailsView, SkinImage::RightArrow));
    menu.AddItem(CPopupMenuItem::Separator());
    add(kCancel, TextId::Cancel);

    switch (const int command = ShowPopupMenuAtRight(menu, Handle()).commandId) {
    case kAccept: Accept(); break;
    case kUpOneLevel: GoUp(); break;
    // Falls through because the new setting shows only after the folder has been scanned again.
    case kShowAllFiles: m_memory.showAllFiles = !m_memory.showAllFiles; [[fallthrough]];
    case kRefresh: ShowFolder(); break;
    case kListView:
    case kDetailsView: ShowView(command == kDetailsView); break;
    case kCancel: EndDialog(IDCANCEL); break;
    }
}

void CFileDlg::Accept()
{
    m_nameMode ? AcceptTypedName() : AcceptSelection();
}

void CFileDlg::AcceptSelection()
{
    const platform::FolderEntry* entry = SelectedEntry();
    if (entry && entry->isFolder) {
        // The entry lies in m_entries, which ShowFolder rebuilds, so its name is copied into the
        // path before that call.
        m_levels.push_back(entry->name);
        ShowFolder();
    } else if (m_saving) {
        // Saving over a listed file takes two steps: this one only returns to the name field, and
        // the next accept takes the name from there.
        SetNameMode(true);
    } else if (entry) {
        Choose(entry->name);
    }
}

void CFileDlg::AcceptTypedName()
{
    CRyvString name = Name().GetText();
    // An empty name or one with wildcards is ignored and the dialog stays open.
    if (name.IsEmpty() || name.View().find_first_of(u"*?") != name.View().npos)
        return;
    // Dropping the asterisk from "*.ini" leaves ".ini". So "notes" becomes "notes.ini", while
    // "notes.ini" stays as typed.
    if (const CRyvString extension = Filter().Substring(1); !name.EndsWith(extension))
        name += extension;
    Choose(name);
}

void CFileDlg::Choose(const CRyvString& name)
{
    // A name that begins with a slash is taken as a full path; others are put in the current
    // folder. A cancelled run never gets here, so the path of the last choice survives it.
    m_memory.resultPath = name.StartsWith(kRoot) ? name : Folder() + name;
    EndDialog(IDOK);
}

} // namespace

FileDlgMemory& GetFileDlgMemory()
{
    static FileDlgMemory memory;
    return memory;
}

std::optional<CRyvString> ChooseFile(HWND parent, const CRyvString& filterList, FileDlgMode mode)
{
    if (CFileDlg(filterList, mode).DoModal(parent) != IDOK)
        return std::nullopt;
    return GetFileDlgMemory().resultPath;
}

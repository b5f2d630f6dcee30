/*
 * Builds the tabbed options dialog from a table of pane factories and runs it modally. The dialog
 * adds itself to the listeners in its own context, which the panes refer to, so it hears of
 * changes its panes announce. A new skin is redrawn at once, while a new language rebuilds the
 * panes through a posted message.
 */
#include "app/ui/options/options_dlg.h"

#include "app/ui/options/panes.h"
#include "app/ui/tab_dlg.h"

namespace {

// The panes are added in this order. Accounts must stay last, because opening on the last pane
// uses the index 9 - 1 = 8.
constexpr decltype(&MakeGeneralPan) kPanes[] = {
    MakeGeneralPan, MakeContactListPan, MakeEventsPan,     MakeAlertsPan,   MakeInterfacePan,
    MakeHistoryPan, MakeAntispamPan,    MakeConnectionPan, MakeAccountsPan,
};

constexpr UINT kRebuildPanesMessage = WM_USER + 1;

class COptionsDlg : public RyvTabDlg, private ISettingsListener {
public:
    COptionsDlg(OptionsContext context, bool openOnLastPane)
        : m_context(std::move(context)), m_openOnLastPane(openOnLastPane)
    {
        // Null entries are dropped because the panes call every listener without a check. The
        // dialog goes last, so the others have handled a change before it redraws.
        std::erase(m_context.listeners, nullptr);
        m_context.listeners.push_back(this);
    }

private:
    void GetPanes(PaneList& panes) override;
    void OnSettingsChanged(SettingsChange change) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    OptionsContext m_context;
    const bool m_openOnLastPane;
};

void COptionsDlg::GetPanes(PaneList& panes)
{
    for (const auto makePane : kPanes)
        panes.panes.push_back(makePane(m_context));
    if (m_openOnLastPane)
        panes.firstPane = std::ssize(kPanes) - 1;
}

void COptionsDlg::OnSettingsChanged(SettingsChange change)
{
    if (change == SettingsChange::Skin)
        Redraw();
    // A pane announces this in the middle of the pass that stores them all; they must live until it is over.
    if (change == SettingsChange::Language)
        PostMessage(Handle(), kRebuildPanesMessage);
}

LRESULT COptionsDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != kRebuildPanesMessage)
        return RyvTabDlg::OnMessage(message, wParam, lParam);

    // The current tab is read before the panes are replaced, so that the user returns to the same
    // page.
    const TabId current = GetCurrentTabId();
    CreatePanes();
    SelectTab(current);
    SetSoftKeys();
    return 0;
}

} // namespace

void ShowOptions(HWND parent, OptionsContext context, bool openOnLastPane)
{
    COptionsDlg(std::move(context), openOnLastPane).DoModal(parent);
}

/*
 * Ties the services, the contact list and the status bar to the main window. OnCreate creates the
 * services and loads the settings, OnInit builds the parts that use them, and the destructor takes
 * everything down, services last. Closing goes through Quit, whose flag tells OnClose that the
 * window may really be destroyed.
 */
#include "app/shell/main_wnd.h"

#include "app/services/built_in_services.h"
#include "app/shell/alerts/notifications_manager.h"
#include "app/shell/tray_icon.h"
#include "app/ui/global_settings.h"

namespace {

constexpr uint16_t kHttpPort = 80;

} // namespace

CMainWnd::~CMainWnd()
{
    if (!Handle())
        return;
    // The handler captures this window, so it is cleared before anything is torn down.
    SetQuitRequestHandler({});
    HideTrayIcon();
    // Queued events are finished while the list and the status bar still exist, and before the
    // settings are saved.
    FinishQueuedEvents();
    SaveGlobalSettings(GlobalSettings());
    m_msgWindow.reset();
    m_statusBar.reset();
    m_contactList.reset();
    AbandonWindow(Handle());

    // The checker was given the settings service, so it has to go before the services do.
    m_versionChecker.reset();
    DestroyBuiltInServices();
    // Messages that came in meanwhile still go to their history files.
    RunPostedWork();
}

void CMainWnd::OnCreate()
{
    CreateBuiltInServices({&m_resourcesService, [] { return GlobalSettings().AntispamMsgsFromCL.load(); }});
    LoadGlobalSettings(GlobalSettings());
}

void CMainWnd::OnInit()
{
    // The inner block ends the wait cursor before the options dialog can open.
    SetQuitRequestHandler([this] { Quit(); });
    {
        const WaitCursor busy;
        m_resources = std::make_unique<CAppResources>();
        Notifications().SetAnswerCallback(std::bind_front(&CMainWnd::OnNotificationAnswer, this));
        m_versionChecker.emplace(*g_SettingsService, CVersionChecker::ConfiguredHost(), kHttpPort, [this](int build) {
            // Goes through the main thread's queue, and is dropped if the window is gone by then.
            PostWindowWork(Handle(), [build] { Notifications().ShowNewVersion(build); });
        });
        StartListening();

        m_contactList = std::make_unique<CCLCtrl>(static_cast<ICLCtrlOwner&>(*this));
        m_contactList->Create(Handle(), {});
        m_statusBar = std::make_unique<CStatusButtonsBar>(static_cast<IStatusBarOwner&>(*this));
        m_statusBar->Create(Handle(), {});
        m_statusBar->AddButton(kAllAccounts, {SkinImage::Offline});
        // Earlier calls return at once while either child is missing, so the layout is done by
        // hand when both exist.
        OnSize();
        SetFocus(*m_contactList);
        m_msgWindow = CreateMsgWindow(Handle(), *this);

        // Comes after StartListening, so that this window's own subscriptions are in place.
        FireServicesLoaded();
        UpdateSoftKeys();
        SHFullScreen(Handle(), GlobalSettings().GlobFullScreen);
    }
    if (g_ProtocolsManager->GetAccountCount() == 0)
        OpenOptions(true);
}

void CMainWnd::OnSize()
{
    if (!m_contactList || !m_statusBar)
        return;
    const RECT client = GetClientRect(Handle());
    // The bar keeps its height and the list takes the rest: 320 pixels with a bar of 20 give the
    // list 300.
    const int barTop = client.bottom - CStatusButtonsBar::Height();
    m_contactList->MoveAndResize({client.left, client.top, client.right, barTop});
    m_statusBar->MoveAndResize({client.left, barTop, client.right, client.bottom});
}

void CMainWnd::OnCommand(int id)
{
    if (id == kLeftSoftKeyCommand) {
        ShowMainMenu();
    } else if (id == kRightSoftKeyCommand) {
        const RECT window = GetWindowRect(Handle());
        m_contactList->ShowContextMenu({window.right, window.bottom}, MenuAlign::BottomRight);
    }
}

// The option has no notice of its own; the window takes it up when the options dialog gives way.
void CMainWnd::OnActivate(bool active)
{
    if (active)
        SHFullScreen(Handle(), GlobalSettings().GlobFullScreen);
}

void CMainWnd::OnClose()
{
    // A close request that did not come from Quit leaves the window open.
    if (!m_quitRequested)
        return;
    HideTrayIcon();
    DestroyWindow(Handle());
}

void CMainWnd::Quit()
{
    // Set first, because SendMessage returns only after the close has been handled.
    m_quitRequested = true;
    SendMessage(Handle(), WM_CLOSE);
}

void CMainWnd::UpdateSoftKeys()
{
    SetSoftKey(kLeftSoftKey, Text(TextId::MainMenu));
    SetSoftKey(kRightSoftKey, m_contactList->GetSelectedLabel());
}

void CMainWnd::OnSettingsChanged(SettingsChange change)
{
    if (change == SettingsChange::TrayIcon) {
        SetTrayIconVisible(Handle(), GlobalSettings().GlobTrayIcon);
    } else if (change == SettingsChange::Language) {
        g_ServicesManager.FireEvent(m_languageEvent, MakeString(GlobalSettings().Lang.Get()), nullptr,
                                    Services::Delivery::Post);
        // The key labels are stored as finished text and have to be set again in the new language.
        UpdateSoftKeys();
    }
}

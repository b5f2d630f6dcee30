/*
 * Creates the top-level window and hands its messages to the virtual methods of the derived class.
 * Init comes first and calls OnCreate from within the window's creation, then OnInit once the
 * window has its title. Run then loops until WM_DESTROY posts the quit message.
 */
#include "app/shell/app_wnd.h"

#include "common/ui/hidpi.h"
#include "platform/ui/application.h"

CAppWnd::~CAppWnd()
{
    AbandonWindow(m_window);
}

bool CAppWnd::Init()
{
    // Values that are already set are kept.
    if (g_HIDPI_LogPixelsX == 0)
        g_HIDPI_LogPixelsX = g_HIDPI_LogPixelsY = GetScreenDpi();

    const auto procedure = [this](HWND window, UINT message, WPARAM wParam, LPARAM) {
        return WndProc(window, message, wParam);
    };
    if (!CreateWindow(nullptr, WS_VISIBLE, {}, procedure))
        return false;
    SetWindowText(m_window, kAppTitle);
    OnInit();
    return true;
}

int CAppWnd::Run()
{
    return RunMessageLoop();
}

void CAppWnd::SetSoftKey(int key, std::u16string_view caption) const
{
    m_menuBar.Enable(key, !caption.empty());
    m_menuBar.SetCaption(key, caption);
}

LRESULT CAppWnd::WndProc(HWND window, UINT message, WPARAM wParam)
{
    switch (message) {
    case WM_CREATE:
        // Stored here, not after CreateWindow returns, because OnCreate and the messages sent
        // during creation may already need the handle.
        m_window = window;
        m_menuBar = SHCreateMenuBar(window, kLeftSoftKeyCommand, kRightSoftKeyCommand);
        SetSoftKey(kLeftSoftKey, {});
        SetSoftKey(kRightSoftKey, {});
        OnCreate();
        break;
    case WM_DESTROY: PostQuitMessage(0); break;
    case WM_SIZE: OnSize(); break;
    case WM_ACTIVATE: OnActivate(wParam != WA_INACTIVE); break;
    case WM_CLOSE: OnClose(); break;
    case WM_COMMAND: OnCommand(LOWORD(wParam)); break;
    }
    return 0;
}

/*
 * Keeps at most one tray icon in g_trayIcon: the first show creates it, later ones give it a new
 * picture, and hiding destroys it.
 */
#include "app/shell/tray_icon.h"

#include "app/services/built_in_services.h"
#include "app/ui/app_resources.h"
#include "app/ui/global_settings.h"
#include "common/ui/hidpi.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"

#include <optional>

namespace {

std::optional<TrayIcon> g_trayIcon;

} // namespace

void ShowTrayIcon(HWND mainWindow)
{
    // With the setting off, an icon that is already there stays until HideTrayIcon.
    if (!GlobalSettings().GlobTrayIcon)
        return;
    StatusInfo status;
    g_ProtocolsManager->GetStatusInfo(kAllAccounts, g_ProtocolsManager->GetStatus(kAllAccounts), status);
    // The callback keeps the window of the call that created the icon.
    if (!g_trayIcon)
        g_trayIcon.emplace([mainWindow] { SetForegroundWindow(mainWindow); });
    g_trayIcon->SetIcon(ComposeTrayIcon(status.icon));
}

void HideTrayIcon()
{
    g_trayIcon.reset();
}

void SetTrayIconVisible(HWND mainWindow, bool visible)
{
    if (visible)
        ShowTrayIcon(mainWindow);
    else
        HideTrayIcon();
}

Bitmap ComposeTrayIcon(const LayeredIcon& layers)
{
    Bitmap icon(SIZE{IconWidth(), IconWidth()});
    // Without a first layer the bitmap is returned with nothing drawn on it.
    if (!layers.IsEmpty() && layers[0] != kNoImage) {
        DC dc(icon);
        SkinImages().DrawIcon(layers, dc, {0, 0});
    }
    return icon;
}

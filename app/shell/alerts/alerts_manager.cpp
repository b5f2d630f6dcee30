/*
 * Decides from the options and the user's status whether an alert may sound and vibrate, then
 * applies the alert's own switches. Both Play by event and PlayTest end in the private Play.
 */
#include "app/shell/alerts/alerts_manager.h"

#include "app/services/built_in_services.h"
#include "app/ui/global_settings.h"
#include "sdk/status.h"

bool IsUserBusy()
{
    // Without a protocols manager the user counts as offline, hence not busy.
    const Status status{g_ProtocolsManager ? g_ProtocolsManager->GetStatus(kAllAccounts) : kStatusOffline};
    return status == Status::Occupied || status == Status::NotAvailable;
}

void CAlertsManager::Play(AlertEvent event)
{
    const CAlertsSettings& options = GlobalSettings();
    const CRyvArray<AlertItem> items = options.Alerts.Get();
    // Soft mode silences only the sound; vibration ignores the status.
    const bool maySound = options.AlertSoundOn && !(options.AlertsSoftMode && IsUserBusy());
    if (!items.IsEmpty())
        Play(items[static_cast<int>(event)], maySound, options.AlertVibraOn);
}

void CAlertsManager::Play(const AlertItem& item, bool maySound, bool mayVibrate)
{
    if (item.on && item.soundOn && maySound)
        m_player.PlayFile(item.soundFile);
    if (item.on && mayVibrate)
        m_vibrator.Vibrate(item.vibration);
}

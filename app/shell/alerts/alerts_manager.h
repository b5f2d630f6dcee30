#pragma once

#include "app/shell/alerts/sound_player.h"
#include "app/shell/alerts/vibrator.h"
#include "app/ui/alert_items.h"

// Whether the global status is Occupied or Not Available.
bool IsUserBusy();

// Sounds and vibrates for an event, as far as the options let it. Main thread only.
class CAlertsManager {
public:
    void Play(AlertEvent event);
    // Whatever the options say.
    void PlayTest(const AlertItem& item) { Play(item, true, true); }

private:
    void Play(const AlertItem& item, bool maySound, bool mayVibrate);

    CSoundPlayer m_player;
    CVibrator m_vibrator;
};

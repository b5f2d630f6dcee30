#pragma once

#include "common/ui/wnd.h"
#include "platform/led.h"

#include <deque>

// Plays vibration patterns one after another, by the timer of its hidden window. Main thread only.
class CVibrator final : private UI::CRyvWMUI_Wnd {
public:
    CVibrator();

    // Bit i, from the least significant, runs the motor during step i. Pauses at either end are left out.
    void Vibrate(uint32_t pattern);

private:
    void OnTimer(int id) override;

    platform::Led m_motor{platform::Led::Kind::Motor};
    std::deque<bool> m_steps;
};

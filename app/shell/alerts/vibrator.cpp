#include "app/shell/alerts/vibrator.h"

#include <bit>

namespace {

constexpr int kStepTimer = 4000;
constexpr std::chrono::milliseconds kStep{250};
// A flood of messages must not keep the motor going for long after it.
constexpr size_t kLongestWait = 64;

} // namespace

CVibrator::CVibrator()
{
    CreateWindow(nullptr, WS_POPUP, {}, Procedure());
}

void CVibrator::Vibrate(uint32_t pattern)
{
    if (pattern == 0 || m_steps.size() > kLongestWait)
        return;
    if (m_steps.empty())
        SetTimer(Handle(), kStepTimer, kStep);
    for (pattern >>= std::countr_zero(pattern); pattern != 0; pattern >>= 1)
        m_steps.push_back(pattern & 1);
    // The pattern's last step switches the motor off, and one more passes before the next pattern starts.
    m_steps.insert(m_steps.end(), 2, false);
}

void CVibrator::OnTimer(int)
{
    m_steps.front() ? m_motor.SwitchOn() : m_motor.Restore();
    m_steps.pop_front();
    if (m_steps.empty())
        KillTimer(Handle(), kStepTimer);
}

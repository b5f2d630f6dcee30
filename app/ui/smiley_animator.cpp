/*
 * Steps all animated smilies from a single timer. Registering a window puts it in the group for
 * its smiley, found by the smiley's address. A tick charges every group with the time that has
 * passed, steps those that are due and sets the timer to the shortest wait left. The first
 * registration creates the animator, and the last removal destroys it.
 */
#include "app/ui/smiley_animator.h"

#include <algorithm>
#include <utility>

using std::chrono::milliseconds;

namespace {

constexpr int kAnimationTimer = 2000;
constexpr milliseconds kShortestDelay{100};

// A hidden window whose timer runs to the step of the group that is due next. The toolbar's smilies exist all day, so
// while none can be seen the timer stands still, and the processor may sleep.
class CSmileyAnimator : public UI::CRyvWMUI_WndBase {
public:
    CSmileyAnimator()
    {
        CreateWindow(nullptr, WS_POPUP, {}, Procedure());
        Wake();
    }

    void Wake()
    {
        // Every paint comes through here, and setting a running timer again would put off the next
        // step each time.
        if (!std::exchange(m_running, true))
            SetTimer(Handle(), kAnimationTimer, m_interval);
    }

    bool IsIdle() const { return m_groups.empty(); }

    void AddWindow(CSmileyWnd& window)
    {
        auto group = FindGroup(window);
        if (group == m_groups.end()) {
            group = m_groups.emplace(group, window.GetSmiley());
            // The time that is running began before this group did.
            m_interval = {};
        }
        group->AddWindow(window);
    }

    void RemoveWindow(CSmileyWnd& window)
    {
        // The window must be registered and still hold its smiley, for the smiley's address is
        // what finds the group.
        const auto group = FindGroup(window);
        group->RemoveWindow(window);
        if (group->IsEmpty())
            m_groups.erase(group);
    }

private:
    std::vector<AnimGroup>::iterator FindGroup(const CSmileyWnd& window)
    {
        return std::ranges::find_if(m_groups, [&](const AnimGroup& group) { return group.Shows(window.GetSmiley()); });
    }

    void OnTimer(int) override
    {
        m_running = std::ranges::any_of(m_groups, &AnimGroup::IsVisible);
        // m_interval stays as it is, so Wake repeats the same wait and the groups are charged for
        // it then.
        if (!m_running)
            return KillTimer(Handle(), kAnimationTimer);

        milliseconds next = milliseconds::max();
        // Hidden groups step along with the visible ones. With 100 and 250 ms left the timer runs
        // for 100, after which the second group has 150 left.
        for (AnimGroup& group : m_groups)
            next = std::min(next, group.Tick(m_interval));
        m_interval = next;
        SetTimer(Handle(), kAnimationTimer, m_interval);
    }

    std::vector<AnimGroup> m_groups;
    milliseconds m_interval{};
    bool m_running = false;
};

std::unique_ptr<CSmileyAnimator> g_animator;

} // namespace

void AnimGroup::AddWindow(CSmileyWnd& window)
{
    m_windows.push_back(&window);
    if (m_frame >= 0)
        window.SetFrame(m_frame);
}

bool AnimGroup::IsVisible() const
{
    return std::ranges::any_of(m_windows, &CSmileyWnd::IsVisible);
}

milliseconds AnimGroup::Tick(milliseconds elapsed)
{
    m_remaining -= elapsed;
    if (m_remaining > milliseconds::zero())
        return m_remaining;

    // The first step leads from -1 to frame 0; with three frames, 2 is followed by 0. The smiley
    // must have frames.
    m_frame = (m_frame + 1) % static_cast<int>(m_smiley->frames.size());
    for (CSmileyWnd* window : m_windows)
        window->SetFrame(m_frame);
    // A delay of 40 ms becomes 100, and one of 0 cannot make the timer spin.
    m_remaining = std::max(m_smiley->frames[m_frame].delay, kShortestDelay);
    return m_remaining;
}

void RegisterSmileyWnd(CSmileyWnd& window)
{
    if (!g_animator)
        g_animator = std::make_unique<CSmileyAnimator>();
    g_animator->AddWindow(window);
}

void WakeSmileyAnimator()
{
    g_animator->Wake();
}

void UnregisterSmileyWnd(CSmileyWnd& window)
{
    g_animator->RemoveWindow(window);
    if (g_animator->IsIdle())
        g_animator.reset();
}

#pragma once

#include "app/ui/smiley_wnd.h"

#include <chrono>
#include <vector>

// All windows that show one smiley. They step together.
class AnimGroup {
public:
    explicit AnimGroup(const CSmiley& smiley) : m_smiley(&smiley) {}

    bool Shows(const CSmiley& smiley) const { return m_smiley == &smiley; }
    bool IsEmpty() const { return m_windows.empty(); }
    bool IsVisible() const;
    void AddWindow(CSmileyWnd& window);
    void RemoveWindow(CSmileyWnd& window) { std::erase(m_windows, &window); }

    // Steps when its time is up, and returns the time until its next step.
    std::chrono::milliseconds Tick(std::chrono::milliseconds elapsed);

private:
    const CSmiley* m_smiley; // Its windows keep it alive.
    std::vector<CSmileyWnd*> m_windows;
    int m_frame = -1;
    std::chrono::milliseconds m_remaining{};
};

// One timer animates every registered window, and exists only while there is one. Main thread only.
void RegisterSmileyWnd(CSmileyWnd& window);
void UnregisterSmileyWnd(CSmileyWnd& window);
// For a registered window that is being painted: the timer stops while all of them are hidden.
void WakeSmileyAnimator();

#pragma once

#include <cstdint>

namespace platform::ui {

// Marks code that may hold pointers to windows; destroyed windows are freed only while there is no such scope.
class HandlerScope {
public:
    HandlerScope();
    ~HandlerScope();

    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;
};

// Ties the loop to Qt's dispatcher on this thread.
void StartEventLoop();
// Drops posted work and waiting input, and forgets that Ryv was quitting.
void ResetEventLoop();
bool IsMainThread();

// Has a waiting loop look at its condition again. Any thread, or a signal handler, may call these two.
void WakeLoop();
void RequestQuit();

// One round of the loop without waiting. True when there is more to do.
bool RunLoopOnce();

// Modal loops are numbered as they start. The innermost running one, or 0.
uint64_t CurrentModalLoop();

} // namespace platform::ui

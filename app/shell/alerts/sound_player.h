#pragma once

#include "common/thread.h"

#include <deque>
#include <optional>
#include <stop_token>

// Plays WAV files one after another, on a thread that runs only while there is something to play. The main thread
// uses it; the lock guards the queue and the flag.
class CSoundPlayer {
public:
    // Ends the sound that is playing and drops the others.
    ~CSoundPlayer();

    // At the volume of the options. A sound that would have to wait for several others is dropped.
    void PlayFile(const CRyvString& path);

private:
    std::optional<CRyvString> TakeNext();
    void Play(const CRyvString& path);

    std::mutex m_lock;
    std::deque<CRyvString> m_queue;
    bool m_playing = false;
    std::stop_source m_stop;
    std::optional<CRyvThread> m_thread;
};

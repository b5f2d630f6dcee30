#pragma once

#include <cstdint>
#include <span>
#include <stop_token>

namespace platform {

// As a WAV file's header gives it.
struct WaveFormat {
    uint16_t tag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSecond = 0;
    uint16_t bitsPerSample = 0;
};

// Plays the samples as a stream of their own, whose volume (up to 0xFFFF) changes no other, and returns when they
// have been heard or a stop is asked for. Silent where no sound server runs, and for a format that it does not take.
void PlayWave(const WaveFormat& format, std::span<const uint8_t> samples, uint16_t volume, std::stop_token stop);

} // namespace platform

/*
 * Plays one sound through PulseAudio, whose library is reached through a table of imported
 * functions. The format is translated and checked first, then a connection made for this sound
 * alone is opened, fed and drained. The calling thread itself drives PulseAudio's main loop, so
 * states change only while a step is being waited for, and no locking is needed. Those waits share
 * one deadline and one stop token, and leaving early drops what has not been heard.
 */
#include "platform/sound.h"

#include "platform/late_library.h"
#include "platform/log.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// How much longer than its sound a server may take before it is given up.
constexpr std::chrono::seconds kServerPatience{10};

// The code below calls PulseAudio through this object's members, so a function that is newly
// needed must get an entry here.
struct Pulse : LateLibrary {
    Pulse() : LateLibrary(u"libpulse.so.0") {}

    RYV_IMPORT(pa_context_connect);
    RYV_IMPORT(pa_context_disconnect);
    RYV_IMPORT(pa_context_get_state);
    RYV_IMPORT(pa_context_new);
    RYV_IMPORT(pa_context_unref);
    RYV_IMPORT(pa_cvolume_set);
    RYV_IMPORT(pa_frame_size);
    RYV_IMPORT(pa_mainloop_dispatch);
    RYV_IMPORT(pa_mainloop_free);
    RYV_IMPORT(pa_mainloop_get_api);
    RYV_IMPORT(pa_mainloop_new);
    RYV_IMPORT(pa_mainloop_poll);
    RYV_IMPORT(pa_mainloop_prepare);
    RYV_IMPORT(pa_operation_get_state);
    RYV_IMPORT(pa_operation_unref);
    RYV_IMPORT(pa_sample_spec_valid);
    RYV_IMPORT(pa_stream_connect_playback);
    RYV_IMPORT(pa_stream_drain);
    RYV_IMPORT(pa_stream_get_state);
    RYV_IMPORT(pa_stream_new);
    RYV_IMPORT(pa_stream_unref);
    RYV_IMPORT(pa_stream_writable_size);
    RYV_IMPORT(pa_stream_write);
    RYV_IMPORT(pa_sw_volume_from_linear);
};

// The deleter is a pointer held at run time because the release functions come from the loaded
// library. It is not called for a null pointer.
template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

pa_sample_format_t SampleFormatOf(const WaveFormat& format)
{
    constexpr struct {
        uint16_t tag, bits;
        pa_sample_format_t format;
    } kFormats[] = {{1, 8, PA_SAMPLE_U8},     {1, 16, PA_SAMPLE_S16LE},     {1, 24, PA_SAMPLE_S24LE},
                    {1, 32, PA_SAMPLE_S32LE}, {3, 32, PA_SAMPLE_FLOAT32LE}, {6, 8, PA_SAMPLE_ALAW},
                    {7, 8, PA_SAMPLE_ULAW}};
    for (const auto& known : kFormats) {
        // The channel limit matters because PlayWave narrows the count to eight bits: without it,
        // 258 channels would pass as 2.
        if (known.tag == format.tag && known.bits == format.bitsPerSample && format.channels <= PA_CHANNELS_MAX)
            return known.format;
    }
    // A pair that is not listed, such as tag 1 with 12 bits, ends here, and PlayWave's validity
    // check then turns it down.
    return PA_SAMPLE_INVALID;
}

// One sound's connection to the server.
class Playback {
public:
    Playback(const Pulse& pulse, std::stop_token stop, Clock::time_point deadline)
        : m_pulse(pulse), m_stop(std::move(stop)), m_deadline(deadline)
    {
    }
    // Runs before the members are released, so the context is disconnected while the stream, the
    // context and the loop still exist.
    ~Playback() { m_pulse.pa_context_disconnect(m_context.get()); }

    bool Open(const pa_sample_spec& layout, uint16_t volume)
    {
        // Without autospawn, a missing server makes this fail instead of starting one.
        if (m_pulse.pa_context_connect(m_context.get(), nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
            !RunUntil([this] { return m_pulse.pa_context_get_state(m_context.get()) == PA_CONTEXT_READY; }))
            return false;

        pa_cvolume volumes;
        // The same level for each channel: 65535 gives 1.0, the full volume, and 32768 about half
        // on the linear scale.
        m_pulse.pa_cvolume_set(&volumes, layout.channels, m_pulse.pa_sw_volume_from_linear(volume / 65535.0));
        m_stream.reset(m_pulse.pa_stream_new(m_context.get(), "Alert", &layout, nullptr));
        // An absolute volume would turn up the speaker of a server that keeps its volumes flat.
        constexpr pa_stream_flags_t kFlags = PA_STREAM_RELATIVE_VOLUME;
        return m_stream &&
               m_pulse.pa_stream_connect_playback(m_stream.get(), nullptr, nullptr, kFlags, &volumes, nullptr) == 0 &&
               RunUntil([this] { return m_pulse.pa_stream_get_state(m_stream.get()) == PA_STREAM_READY; });
    }

    void Play(std::span<const uint8_t> samples, size_t frameSize)
    {
        // RunUntil calls this once per pass, and each call writes what the server has room for.
        // With frames of 4 bytes, room for 4098 and 10,000 bytes left, it writes 4096 and leaves
        // 5904. A tail shorter than a frame counts as finished and is dropped.
        const auto allWritten = [&] {
            const size_t room = m_pulse.pa_stream_writable_size(m_stream.get());
            const size_t count = std::min(room, samples.size()) / frameSize * frameSize;
            // With no free callback PulseAudio copies the bytes, so the caller's samples need not
            // outlive the call.
            if (count > 0)
                m_pulse.pa_stream_write(m_stream.get(), samples.data(), count, nullptr, 0, PA_SEEK_RELATIVE);
            samples = samples.subspan(count);
            return samples.size() < frameSize;
        };
        if (!RunUntil(allWritten))
            return;
        // Written is not yet heard: returning now would disconnect and cut off what the server
        // still has buffered.
        const Owned<pa_operation> drain(m_pulse.pa_stream_drain(m_stream.get(), nullptr, nullptr),
                                        m_pulse.pa_operation_unref);
        if (drain)
            RunUntil([&] { return m_pulse.pa_operation_get_state(drain.get()) != PA_OPERATION_RUNNING; });
    }

private:
    // False when the server has failed, the time has run out or a stop is asked for.
    template <class Condition>
    bool RunUntil(Condition done)
    {
        // The longest that one poll may sleep, so a stop request or the deadline is noticed within
        // about 50 ms even when the server is silent.
        constexpr int kStopCheckMicroseconds = 50'000;
        while (!m_stop.stop_requested() && Clock::now() < m_deadline && IsConnected()) {
            if (done())
                return true;
            m_pulse.pa_mainloop_prepare(m_loop.get(), kStopCheckMicroseconds);
            if (m_pulse.pa_mainloop_poll(m_loop.get()) < 0 || m_pulse.pa_mainloop_dispatch(m_loop.get()) < 0)
                break;
        }
        return false;
    }

    bool IsConnected() const
    {
        // Good includes the states on the way to ready, so this holds while Open waits. A stream
        // that is created but not yet connecting is not good, so RunUntil must not be called
        // between those two steps.
        return PA_CONTEXT_IS_GOOD(m_pulse.pa_context_get_state(m_context.get())) &&
               (!m_stream || PA_STREAM_IS_GOOD(m_pulse.pa_stream_get_state(m_stream.get())));
    }

    const Pulse& m_pulse;
    const std::stop_token m_stop;
    const Clock::time_point m_deadline;
    // Members are destroyed in reverse order, so the stream goes before its context and the
    // context before the loop it runs on.
    Owned<pa_mainloop> m_loop{m_pulse.pa_mainloop_new(), m_pulse.pa_mainloop_free};
    Owned<pa_context> m_context{m_pulse.pa_context_new(m_pulse.pa_mainloop_get_api(m_loop.get()), "Ryv"),
                                m_pulse.pa_context_unref};
    Owned<pa_stream> m_stream{nullptr, m_pulse.pa_stream_unref};
};

} // namespace

void PlayWave(const WaveFormat& format, std::span<const uint8_t> samples, uint16_t volume, std::stop_token stop)
{
    static const Pulse pulse;
    if (!pulse || samples.empty())
        return;
    const pa_sample_spec layout{SampleFormatOf(format), format.samplesPerSecond, static_cast<uint8_t>(format.channels)};
    // This also refuses a rate or channel count of zero, so neither divisor below can be zero.
    if (!pulse.pa_sample_spec_valid(&layout))
        return LogFailure("cannot play a sound", "its format is not supported");

    const size_t frameSize = pulse.pa_frame_size(&layout);
    // 352,800 bytes of 16-bit stereo at 44,100 Hz are 88,200 frames or 2 seconds, which puts the
    // deadline 12 seconds away. A fraction of a second is cut off, and the patience covers it.
    const std::chrono::seconds length(samples.size() / frameSize / layout.rate);
    Playback playback(pulse, std::move(stop), Clock::now() + length + kServerPatience);
    if (playback.Open(layout, volume))
        playback.Play(samples, frameSize);
}

} // namespace platform

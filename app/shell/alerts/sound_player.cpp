/*
 * Queues paths and plays them on a thread of its own, which PlayFile starts when none is at work.
 * The thread takes paths through TakeNext until the queue is empty or a stop is requested.
 * TakeNext clears m_playing under the same lock that PlayFile holds to add a path, so a new path
 * is either seen by the running thread or starts another.
 */
#include "app/shell/alerts/sound_player.h"

#include "app/ui/global_settings.h"
#include "common/file.h"
#include "platform/sound.h"

#include <algorithm>

namespace {

constexpr size_t kLongestQueue = 4;
constexpr int kLoudest = 10;

struct WaveFile {
    platform::WaveFormat format;
    ByteSpan samples;
};

// The plain layout, whose header is 44 bytes long.
std::optional<WaveFile> ReadWaveFile(ByteSpan file)
{
    ByteReader in(file);
    WaveFile wave;
    // Skips to the format fields at offset 20. They end at 36, and 8 more bytes lead to the
    // samples at 44.
    in.Skip(20);
    wave.format.tag = in.U16LE();
    wave.format.channels = in.U16LE();
    wave.format.samplesPerSecond = in.U32LE();
    in.Skip(6); // Bytes a second and bytes a frame follow from the rest.
    wave.format.bitsPerSample = in.U16LE();
    in.Skip(8);
    wave.samples = in.Rest();
    return in.Ok() ? std::optional(wave) : std::nullopt;
}

} // namespace

CSoundPlayer::~CSoundPlayer()
{
    // The stop reaches both TakeNext and the sound being played. The wait keeps the members alive
    // until the thread is done with them.
    m_stop.request_stop();
    if (m_thread)
        m_thread->WaitTermination();
}

void CSoundPlayer::PlayFile(const CRyvString& path)
{
    {
        const std::scoped_lock lock(m_lock);
        if (m_queue.size() < kLongestQueue)
            m_queue.push_back(path);
        if (std::exchange(m_playing, true))
            return;
    }
    // With the flag clear, the previous thread has already made its last call of TakeNext, so this
    // wait is short.
    if (m_thread)
        m_thread->WaitTermination();
    const auto playAll = [this] {
        while (const auto next = TakeNext())
            Play(*next);
    };
    m_thread.emplace(u"Sound", playAll).Resume();
}

std::optional<CRyvString> CSoundPlayer::TakeNext()
{
    const std::scoped_lock lock(m_lock);
    m_playing = !m_queue.empty() && !m_stop.stop_requested();
    if (!m_playing)
        return std::nullopt;
    CRyvString path = std::move(m_queue.front());
    m_queue.pop_front();
    return path;
}

void CSoundPlayer::Play(const CRyvString& path)
{
    const Bytes file = platform::ReadFile(NormalizePath(path)).value_or(Bytes());
    // Multiplies before dividing to keep the precision: 5 of 10 gives 5 * 65535 / 10 = 32767.
    const int volume = std::clamp(GlobalSettings().AlertVol.load(), 0, kLoudest) * UINT16_MAX / kLoudest;
    if (const auto wave = ReadWaveFile(file))
        platform::PlayWave(wave->format, wave->samples, volume, m_stop.get_token());
}

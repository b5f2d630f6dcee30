#include "protos/tuk/session/rate_limiter.h"

#include <algorithm>
#include <set>

namespace tuk {
namespace {

using std::chrono::milliseconds;

// A server whose alert level lies above its maximum would hold a class back for good.
uint32_t Threshold(const RateClass& rates)
{
    return std::min(rates.alertLevel, rates.maxLevel);
}

} // namespace

uint32_t RateLimiter::LevelAfter(const RateClass& rates, uint32_t level, milliseconds elapsed)
{
    // ((window - 1) * level + elapsed) / window, rounded down, is level + (elapsed - level) / window rounded down:
    // the same number, without the product that a window and a level near 2^32 take beyond 64 bits. Neither step can
    // overflow, and the sum lies between 0 and the larger of the level and the elapsed time.
    // The limiter keeps no class without a window; a caller that passes one gets the elapsed time's level.
    const int64_t window = std::max<int64_t>(rates.window, 1);
    const int64_t lead = std::max<int64_t>(elapsed.count(), 0) - level;
    const int64_t steps = lead >= 0 ? lead / window : -((-lead + window - 1) / window);
    return static_cast<uint32_t>(std::min<int64_t>(level + steps, rates.maxLevel));
}

uint32_t RateLimiter::ClassState::LevelAt(Clock::time_point now) const
{
    return LevelAfter(rates, level, std::chrono::duration_cast<milliseconds>(now - previous));
}

RateLimiter::Clock::time_point RateLimiter::ClassState::DueAt() const
{
    // The least whole number of milliseconds that brings the level to the threshold is
    // window * threshold - (window - 1) * level, that is level + window * (threshold - level). Taken on the side of
    // the sign that it has, each product fits in 64 bits unsigned. A class that would keep a frame longer than a pause
    // cannot be kept anyway.
    const uint64_t window = rates.window;
    const uint32_t threshold = Threshold(rates);
    uint64_t needed = 0;
    if (threshold >= level) {
        needed = level + window * (threshold - level);
    } else if (const uint64_t lead = window * (level - threshold); lead < level) {
        needed = level - lead;
    }
    return previous + milliseconds(std::min<uint64_t>(needed, milliseconds(kLongestPause).count()));
}

void RateLimiter::SetClasses(const RateInfoPacket& rates, Clock::time_point now)
{
    m_classes.clear();
    m_classIds.clear();
    for (const RateClass& rateClass : rates.classes) {
        // Without a window there is no average to keep.
        if (rateClass.window != 0)
            m_classes[rateClass.id] = {rateClass, std::min(rateClass.level, rateClass.maxLevel), now};
    }
    for (const RateInfoPacket::Group& group : rates.groups) {
        if (m_classes.contains(group.classId)) {
            for (const SnacId member : group.members)
                m_classIds.emplace(static_cast<uint32_t>(member), group.classId);
        }
    }
}

void RateLimiter::Adopt(const RateClass& notice)
{
    const auto known = m_classes.find(notice.id);
    if (known == m_classes.end() || notice.window == 0)
        return;
    known->second.rates = notice;
    known->second.level = std::min(notice.level, notice.maxLevel);
}

void RateLimiter::Add(Packet packet, bool again)
{
    ByteReader in(packet.data);
    const auto id = packet.channel == FlapChannel::Snac ? std::optional(SnacId{in.U32()}) : std::nullopt;
    // Frames that go again stand at the front, in the order given.
    const auto place = again ? std::ranges::find(m_held, false, &Held::again) : m_held.end();
    m_held.insert(place, {std::move(packet), id, again});
}

void RateLimiter::Remove(const std::function<bool(const Packet&)>& drop)
{
    std::erase_if(m_held, [&](const Held& held) { return drop(held.packet); });
}

std::vector<Packet> RateLimiter::TakeDue(Clock::time_point now)
{
    std::vector<Packet> due;
    // A class whose first frame must wait holds back the rest of its frames too.
    std::set<uint16_t> waiting;
    for (auto held = m_held.begin(); held != m_held.end();) {
        if (const auto classId = ClassIdOf(held->id)) {
            ClassState* const state = &m_classes.at(*classId);
            if (waiting.contains(state->rates.id) || now < state->DueAt()) {
                waiting.insert(state->rates.id);
                ++held;
                continue;
            }
            state->level = state->LevelAt(now);
            state->previous = now;
        }
        due.push_back(std::move(held->packet));
        held = m_held.erase(held);
    }
    return due;
}

std::optional<RateLimiter::Clock::time_point> RateLimiter::NextDue() const
{
    std::optional<Clock::time_point> next;
    for (const Held& held : m_held) {
        const auto classId = ClassIdOf(held.id);
        const auto due = classId ? m_classes.at(*classId).DueAt() : Clock::time_point::min();
        if (!next || due < *next)
            next = due;
    }
    return next;
}

std::optional<uint32_t> RateLimiter::LevelOf(SnacId id) const
{
    const auto classId = ClassIdOf(id);
    return classId ? std::optional(m_classes.at(*classId).level) : std::nullopt;
}

std::optional<uint16_t> RateLimiter::ClassIdOf(std::optional<SnacId> id) const
{
    const auto classId = id ? m_classIds.find(static_cast<uint32_t>(*id)) : m_classIds.end();
    return classId == m_classIds.end() ? std::nullopt : std::optional(classId->second);
}

} // namespace tuk

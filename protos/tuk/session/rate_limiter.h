#pragma once

#include "protos/tuk/wire/service.h"

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <unordered_map>

namespace tuk {

// Holds back the frames that the server would count against a rate class until the class can take them. It keeps the
// levels as the server does: each SNAC of a class moves the class's level to
// ((window - 1) * level + milliseconds since the class's previous SNAC) / window, at most its maximum. A frame goes
// when sending it keeps its class at or above the alert level, well clear of the levels at which the server drops
// SNACs or cuts us off. Frames of one class leave in the order given, except that a frame that goes again, after the
// server refused it, goes ahead of those that go for the first time; a frame that no class counts goes at once.
// No frame waits longer than kLongestPause after the one before it in its class: numbers that ask for more describe a
// class that cannot be kept, and it is sent one frame a pause. It lives on the account's thread and is told the time,
// so that it never waits.
class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr std::chrono::seconds kLongestPause{60};

    // Nothing is held back until the server has told its classes.
    void SetClasses(const RateInfoPacket& rates, Clock::time_point now);
    // The server's word on a class outweighs our reckoning.
    void Adopt(const RateClass& notice);

    void Add(Packet packet, bool again = false);
    // Takes out what `drop` picks of the frames held back; the others keep their order.
    void Remove(const std::function<bool(const Packet&)>& drop);
    // What may leave at `now`, in the order in which it must be written. It is counted as sent then.
    std::vector<Packet> TakeDue(Clock::time_point now);
    // When the first frame still held back may go; nothing when none is. After TakeDue it lies ahead of the time given.
    std::optional<Clock::time_point> NextDue() const;
    size_t HeldCount() const { return m_held.size(); }

    // The level of the class that counts this SNAC, as it stands after its last SNAC; nothing for a SNAC that none
    // counts.
    std::optional<uint32_t> LevelOf(SnacId id) const;

    static uint32_t LevelAfter(const RateClass& rates, uint32_t level, std::chrono::milliseconds elapsed);

private:
    struct ClassState {
        RateClass rates;
        uint32_t level = 0;
        Clock::time_point previous;

        uint32_t LevelAt(Clock::time_point now) const;
        Clock::time_point DueAt() const;
    };

    struct Held {
        Packet packet;
        std::optional<SnacId> id; // a frame of another channel is counted by no class
        bool again = false;
    };

    // Nothing for a frame that no class counts.
    std::optional<uint16_t> ClassIdOf(std::optional<SnacId> id) const;

    std::map<uint16_t, ClassState> m_classes;
    std::unordered_map<uint32_t, uint16_t> m_classIds; // by SnacId
    std::deque<Held> m_held;
};

} // namespace tuk

#pragma once

#include "sdk/records.h"

#include <deque>
#include <optional>

// The requests of strangers that the anti-spam bot refused, kept until each stranger has answered its question. Anybody
// can write once and never again, so only the newest are kept. It belongs to its account's thread.
class HeldRequests {
public:
    static constexpr size_t kMaxHeldRequests = 100;

    bool Contains(ContactId stranger) const;
    // As the newest, in place of one held for the same stranger; the oldest goes when there are too many.
    void Hold(ContactId stranger, MessageRecord request);
    std::optional<MessageRecord> Take(ContactId stranger);
    size_t Size() const { return m_requests.size(); }

private:
    struct Held {
        ContactId stranger;
        MessageRecord request;
    };

    // Oldest first.
    std::deque<Held> m_requests;
};

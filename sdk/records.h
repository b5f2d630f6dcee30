#pragma once

#include "common/array.h"
#include "common/string.h"
#include "common/time.h"

#include <cstdint>

// Given out by the protocols manager, anew at every start. 0 stands for all accounts together.
using AccountId = uint32_t;
// An item of the contact list: a contact has the top bit set, a group does not. 0 is none.
using ContactId = uint32_t;

// An index into the skin's pictures, which include those that plug-ins register.
inline constexpr int kNoImage = -1;
// Skin pictures drawn one over another.
using LayeredIcon = CRyvArray<int>;

enum class MessageKind : uint32_t {
    Ordinary = 0,
    // The server kept it while the user was away.
    Offline = 1,
    Service = 2,
};

// An instant message as the bus carries it.
struct MessageRecord {
    ContactId contact = 0;
    // 0 in what a plug-in delivers.
    uint32_t id = 0;
    MessageKind kind = MessageKind::Ordinary;
    // With none, the receiver picks one by the kind.
    int icon = kNoImage;
    CRyvTime time;
    CRyvString text;
    // The second line of a service notice.
    CRyvString extraText;
    // A stranger's request that the anti-spam bot refused, offered to it again after the sender's next messages. It
    // passes once the sender has answered right, and is neither a first message nor an answer.
    bool heldBack = false;
};

// What an account tells of a message of the user's that did not reach its contact whole.
struct DeliveryFailure {
    uint32_t messageId = 0;
    // Why, in the user's language; empty where nobody said.
    CRyvString reason;
    // The UTF-16 units of the message's text, from its start, that the server confirmed: 0 where none of it arrived.
    // What did not arrive begins there.
    int arrivedLength = 0;
    // The connection ended before the server answered, so what is not confirmed may have arrived all the same.
    bool uncertain = false;
};

enum class LineKind : uint32_t { Incoming = 0, Outgoing = 1, Service = 2, Separator = 3 };

inline constexpr uint32_t kNoMessageId = 0xFFFFFFFF;

// A line of the message log. A service line has its two texts in `name` and `timeText`.
struct MessageLine {
    LineKind kind = LineKind::Incoming;
    uint32_t id = kNoMessageId;
    int stateIcon = kNoImage;
    CRyvString name;
    CRyvString timeText;
    CRyvString text;
};

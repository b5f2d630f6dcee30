#pragma once

#include "common/string.h"
#include "sdk/bus.h"
#include "sdk/records.h"
#include "sdk/shared_data.h"

#include <cstdint>
#include <optional>

// A payload that is one value.
template <class T>
struct ValuePayload final : Services::CSharedData {
    using Value = T;

    explicit ValuePayload(T initial = {}) : value(std::move(initial)) {}

    T value;
};

using IntPayload = ValuePayload<uintptr_t>;
using StringPayload = ValuePayload<CRyvString>;
using MessagePayload = ValuePayload<MessageRecord>;
using DeliveryFailurePayload = ValuePayload<DeliveryFailure>;

// The value in a payload of type P; null when the payload is missing or of another type.
template <class P>
typename P::Value* ValueOf(Services::CSharedData* payload)
{
    auto* typed = dynamic_cast<P*>(payload);
    return typed ? &typed->value : nullptr;
}

inline Services::Payload MakeInt(uintptr_t value)
{
    return Services::MakePayload<IntPayload>(value);
}

inline Services::Payload MakeString(CRyvString value)
{
    return Services::MakePayload<StringPayload>(std::move(value));
}

// The id or number in an IntPayload; 0 for anything else.
inline uint32_t IntOf(Services::CSharedData* payload)
{
    const uintptr_t* value = ValueOf<IntPayload>(payload);
    return value ? static_cast<uint32_t>(*value) : 0;
}

// The text in a StringPayload; empty for anything else.
inline CRyvString StringOf(Services::CSharedData* payload)
{
    const CRyvString* value = ValueOf<StringPayload>(payload);
    return value ? *value : CRyvString();
}

// Asks for more than an int. `send` makes the waiting call with the payload that it is given, and the handler fills
// that ValuePayload<T>. A handler that is late keeps the payload alive and may still write to it, so the value is
// taken only when the answer came in time.
template <class T, class Send>
std::optional<T> Ask(T initial, Send send)
{
    const auto payload = Services::MakePayload<ValuePayload<T>>(std::move(initial));
    const int result = send(Services::Payload(payload));
    if (result == Services::kNoAnswer || result == Services::kUnknownId)
        return std::nullopt;
    return std::move(payload->value);
}

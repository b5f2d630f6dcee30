#pragma once

#include "common/string.h"

#include <cstdint>
#include <ctime>

// An instant, to the second, shown in the local time zone.
class CRyvTime {
public:
    // Now.
    CRyvTime();
    explicit CRyvTime(uint32_t unixTime) : m_unixTime(unixTime) {}

    // The month counts from 1. Fields out of range are carried over; the result is kept within 1970 to 2106.
    static CRyvTime FromUtc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    uint32_t GetUnixTime() const { return m_unixTime; }
    std::tm GetLocal() const;

    // By strftime's directives, with English names. Empty when the result would be longer than 254 characters.
    CRyvString ToString(std::u16string_view format) const;

    auto operator<=>(const CRyvTime&) const = default;

private:
    uint32_t m_unixTime;
};

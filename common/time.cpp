#include "common/time.h"

#include "platform/time.h"

#include <algorithm>
#include <chrono>

namespace {

CRyvTime Clamped(int64_t unixTime)
{
    return CRyvTime(static_cast<uint32_t>(std::clamp<int64_t>(unixTime, 0, UINT32_MAX)));
}

} // namespace

CRyvTime::CRyvTime() : CRyvTime(Clamped(std::time(nullptr))) {}

CRyvTime CRyvTime::FromUtc(int year, int month, int day, int hour, int minute, int second)
{
    namespace chrono = std::chrono;
    const auto firstOfMonth = chrono::year(year) / chrono::January / 1 + chrono::months(int64_t{month} - 1);
    const int64_t days = chrono::sys_days(firstOfMonth).time_since_epoch().count() + day - 1;
    return Clamped(((days * 24 + hour) * 60 + minute) * 60 + second);
}

std::tm CRyvTime::GetLocal() const
{
    return platform::ToLocalTime(m_unixTime);
}

CRyvString CRyvTime::ToString(std::u16string_view format) const
{
    constexpr size_t kLongest = 254;
    return platform::FormatTime(GetLocal(), format, kLongest);
}

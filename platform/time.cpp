#include "platform/time.h"

#include "platform/code_page.h"

#include <locale.h>
#include <time.h>

#include <mutex>

namespace platform {
namespace {

// These calls reload the C library's time-zone state, which they share.
std::mutex g_zoneLock;

} // namespace

std::tm ToLocalTime(int64_t unixTime)
{
    const std::time_t seconds = unixTime;
    std::tm fields{};
    const std::scoped_lock lock(g_zoneLock);
    localtime_r(&seconds, &fields);
    return fields;
}

std::u16string FormatTime(const std::tm& fields, std::u16string_view format, size_t longest)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    // A UTF-16 unit takes at most three bytes of UTF-8, so a text that does not fit here is too long anyway.
    std::string text(3 * longest + 1, '\0');
    {
        const std::scoped_lock lock(g_zoneLock);
        text.resize(strftime_l(text.data(), text.size(), ToUtf8(format).c_str(), &fields, cLocale));
    }
    std::u16string result = FromUtf8(text);
    return result.size() <= longest ? result : std::u16string();
}

} // namespace platform

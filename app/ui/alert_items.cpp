/*
 * Reads the list of an alert pack into one item for each event, and converts vibration patterns
 * between text and bits. The loaders find the pack's folder, hand the file's text to ParseAlertSet
 * and fall back on the built-in items if it gives nothing. The parser consumes its view from the
 * front through TakeUpTo.
 */
#include "app/ui/alert_items.h"

#include "app/services/program_files.h"
#include "app/ui/packs.h"
#include "common/file.h"

#include <algorithm>

namespace {

constexpr std::string_view kHeader = "[RyvAlerts]\r\n";
constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
constexpr size_t kPatternSteps = 32;
constexpr size_t kLongestWord = 255;

CRyvArray<AlertItem> DefaultAlerts()
{
    return {{.on = true, .vibration = 0b1111}, {.on = true, .vibration = 0}, {.on = true, .vibration = 0b11}};
}

// Cuts off the text before `end`, which may be npos.
std::string_view TakeUpTo(std::string_view& text, size_t end)
{
    // The size taken is used rather than `end`, since remove_prefix must not go past the text.
    const std::string_view taken = text.substr(0, end);
    text.remove_prefix(taken.size());
    return taken;
}

} // namespace

// The first character is bit 0, and anything but '0' counts as on: "1011" gives 1 + 4 + 8 = 13.
// Steps past the 32nd are dropped, as the pattern has no bits for them.
uint32_t PatternFromText(std::u16string_view text)
{
    uint32_t pattern = 0;
    for (size_t step = 0; step < std::min(text.size(), kPatternSteps); ++step) {
        if (text[step] != u'0')
            pattern |= 1u << step;
    }
    return pattern;
}

// Zeros after the last '1' are lost: "0100" becomes 2 and comes back as "01". Testing at the end
// lets 0 give "0" rather than an empty text.
CRyvString PatternToText(uint32_t pattern)
{
    CRyvString text;
    do {
        text += pattern & 1 ? u'1' : u'0';
        pattern >>= 1;
    } while (pattern != 0);
    return text;
}

std::optional<CRyvArray<AlertItem>> ParseAlertSet(std::string_view text, const CRyvString& folder)
{
    if (!text.starts_with(kHeader))
        return std::nullopt;
    text.remove_prefix(kHeader.size());

    // An entry is "event=sound code". Its place tells the event, whatever it is called.
    CRyvArray<AlertItem> items;
    while (items.GetCount() < kAlertEventCount) {
        TakeUpTo(text, text.find('='));
        TakeUpTo(text, 1);
        const std::string_view sound = TakeUpTo(text, text.find_first_of(kWhiteSpace));
        TakeUpTo(text, text.find_first_not_of(kWhiteSpace));
        const std::string_view code = TakeUpTo(text, text.find_first_of(kWhiteSpace));
        // A text that ends too early leaves an empty code, so a single missing entry rejects the
        // whole list.
        if (code.empty() || code.size() > kLongestWord || sound.size() > kLongestWord)
            return std::nullopt;
        items.Add({.on = true,
                   .soundOn = true,
                   .soundFile = folder + NormalizePath(DecodePackText(sound)),
                   .vibration = PatternFromText(DecodePackText(code))});
    }
    return items;
}

CRyvArray<AlertItem> LoadAlertsFile(const CRyvString& path)
{
    // The folder keeps its separator. Without one in the path, npos + 1 wraps to 0 and the folder
    // is empty.
    const CRyvString folder = path.View().substr(0, path.View().rfind(GetPathSeparator()) + 1);
    return ParseAlertSet(ReadWholeFile(path), folder).value_or(DefaultAlerts());
}

CRyvArray<AlertItem> LoadAlertsPack(const CRyvString& packName)
{
    return LoadAlertsFile(AlertPackFolder(packName) + GetAlertsFileName());
}

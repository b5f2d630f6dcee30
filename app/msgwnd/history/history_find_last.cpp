#include "app/msgwnd/history/history_open.h"

#include <algorithm>

namespace rhf {

std::optional<std::vector<Extent>> OpenHistory::FindLast(size_t count)
{
    const uint64_t end = CountedEnd();
    if (m_headerResult != HistoryResult::Done || end != m_size || m_namesLeadNowhere)
        return std::nullopt;
    const uint64_t allRecords = end - m_recordsStart;
    constexpr uint64_t kLongest = RhfRecord::kLongestOwn;

    // Enough for the last lines of a chat, behind the room that a record may need.
    constexpr uint64_t kFirstWindow = kLongest + 16 * 1024;
    for (uint64_t window = std::min(kFirstWindow, allRecords);; window = std::min(2 * window, allRecords)) {
        const uint64_t windowStart = end - window;
        const ByteSpan bytes = Read(windowStart, window);
        if (bytes.size() != window)
            return std::nullopt;

        // Every offset from which whole records run on to the end, the last first.
        std::vector<bool> reachesEnd(window + 1);
        reachesEnd[window] = true;
        std::vector<Extent> found;
        for (uint64_t at = window; at-- > 0;) {
            if (bytes[at] != 0 || window - at < RhfRecord::kHeadSize || bytes[at + 1] != 1)
                continue;
            const uint64_t size = RecordSize(bytes.subspan(at, RhfRecord::kHeadSize));
            if (size > kLongest || size > window - at || !IsWholeRecord(bytes.subspan(at, size)))
                continue;
            // The walk from the front, were it to come upon this record, would go another way than the records
            // found here.
            if (!reachesEnd[at + size])
                return std::nullopt;
            reachesEnd[at] = true;
            found.push_back({at, at + size});
        }

        // Records that follow one another are the file's own. Anything else may be a text made to look like them.
        for (size_t i = 0; i < found.size(); ++i) {
            if (found[i].end != (i == 0 ? window : found[i - 1].start))
                return std::nullopt;
        }
        std::ranges::reverse(found);
        // A record that lacks its fields gives no line, so it counts for none of the last lines.
        const auto unreadable = [&](Extent extent) {
            return !ParseRecord(bytes.subspan(extent.start, extent.end - extent.start));
        };
        if (windowStart == m_recordsStart) {
            if (found.empty() ? window != 0 : found.front().start != 0)
                return std::nullopt;
            std::erase_if(found, unreadable);
        } else {
            // A record that began before the window cannot reach further into it than the longest that we write,
            // so from there on no record can hide in another's text.
            if (found.empty() || found.front().start >= kLongest)
                return std::nullopt;
            std::erase_if(found, [&](Extent extent) { return extent.start < kLongest || unreadable(extent); });
            if (found.size() < count)
                continue;
        }
        if (found.size() > count)
            found.erase(found.begin(), found.end() - count);
        for (Extent& extent : found)
            extent = {windowStart + extent.start, windowStart + extent.end};
        return found;
    }
}

} // namespace rhf

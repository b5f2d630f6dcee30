/*
 * Splits message text into plain text, smilies and links. Smilies are found first and links must
 * fit between them; both go into one map sorted by position, and TokenizeMessage fills the gaps
 * with text. Neighbouring pieces of text are always merged, also when ConvertSmiliesToText turns
 * smilies back, so two text segments never follow each other.
 */
#include "app/msgwnd/log/tokenizer.h"

#include <map>

#include "platform/unicode.h"

namespace {

using Kind = SegmentRecord::Kind;

// The smilies and links found so far. They do not overlap, and are keyed by where they end.
using FoundSegments = std::map<size_t, SegmentRecord>;

constexpr std::u16string_view kLinkPrefixes[] = {u"http://", u"www."};

bool Overlaps(const FoundSegments& found, TextRange range)
{
    // The first segment that ends after the range starts is the only one to check: those before it
    // end too early, and those after it start later still. One that ends just where the range
    // starts does not overlap it.
    const auto next = found.upper_bound(range.start);
    return next != found.end() && next->second.range.start < range.end;
}

void FindSmilies(std::u16string_view text, const ILogHost& host, FoundSegments& found)
{
    const int limit = host.GetSmileyLimit();
    // Goes through the pack smiley by smiley, not through the text from left to right. Once the
    // limit is reached, the codes of later smilies stay text, even if they stand earlier in the
    // message.
    for (int smiley = 0; smiley < host.GetSmileyCount() && std::ssize(found) < limit; ++smiley) {
        for (const std::u16string_view code : host.GetSmileyCodes(smiley)) {
            for (size_t at = text.find(code); at != text.npos && std::ssize(found) < limit;
                 at = text.find(code, at + code.size())) {
                const TextRange range{at, at + code.size()};
                if (!Overlaps(found, range))
                    found[range.end] = {range, Kind::Smiley, smiley};
            }
        }
    }
}

void FindLinks(std::u16string_view text, std::u16string_view prefix, FoundSegments& found)
{
    for (size_t at = text.find(prefix); at != text.npos;) {
        size_t end = at + prefix.size();
        // A prefix that so much as touches another segment starts no link.
        const auto next = found.lower_bound(at);
        if (next == found.end() || next->second.range.start > end) {
            // A link stops at a space, a comma or the next segment, so a smiley code found within
            // an address cuts it short.
            const size_t limit = next == found.end() ? text.size() : next->second.range.start;
            while (end < limit && text[end] != u',' && !platform::IsSpace(text[end]))
                ++end;
            found[end] = {{at, end}, Kind::Link};
        }
        at = text.find(prefix, end);
    }
}

void AppendText(std::vector<SegmentRecord>& segments, TextRange range)
{
    if (range.IsEmpty())
        return;
    // Extending the last segment is right only because callers append ranges in order and without
    // gaps.
    if (!segments.empty() && segments.back().kind == Kind::Text)
        segments.back().range.end = range.end;
    else
        segments.push_back({range, Kind::Text});
}

} // namespace

std::u16string NormalizeLineEnds(std::u16string_view text)
{
    // For a text of nothing but line ends the search gives npos, and npos + 1 wraps to 0, which
    // leaves an empty text.
    text = text.substr(0, text.find_last_not_of(u"\r\n") + 1);

    std::u16string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // An LF after a CR completes a pair and is copied. Any other LF becomes a pair and takes a
        // CR right after it along, so "a\n\rb" gives "a\r\nb".
        if (text[i] != u'\n' || result.ends_with(u'\r')) {
            result += text[i];
            continue;
        }
        result += u"\r\n";
        // Reading one further stays within the text, because its last character is not an LF after
        // the trimming above.
        if (text[i + 1] == u'\r')
            ++i;
    }
    return result;
}

std::vector<SegmentRecord> TokenizeMessage(std::u16string_view text, const ILogHost& host)
{
    FoundSegments found;
    FindSmilies(text, host, found);
    for (const std::u16string_view prefix : kLinkPrefixes)
        FindLinks(text, prefix, found);

    std::vector<SegmentRecord> segments;
    size_t covered = 0;
    // The map is ordered by segment ends, which for segments that do not overlap is also the order
    // of their starts.
    for (const auto& [end, segment] : found) {
        AppendText(segments, {covered, segment.range.start});
        segments.push_back(segment);
        covered = end;
    }
    AppendText(segments, {covered, text.size()});
    return segments;
}

void ConvertSmiliesToText(std::vector<SegmentRecord>& segments, size_t count)
{
    std::vector<SegmentRecord> converted;
    for (const SegmentRecord& segment : segments) {
        const bool convert = segment.kind == Kind::Smiley && count > 0;
        if (convert)
            --count;
        if (convert || segment.kind == Kind::Text)
            AppendText(converted, segment.range);
        else
            converted.push_back(segment);
    }
    segments = std::move(converted);
}

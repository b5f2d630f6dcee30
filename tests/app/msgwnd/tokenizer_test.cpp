/*
 * Checks how line ends are unified and how a message is cut into text, smilies and links. Outline
 * turns the segments into one marked string, so an expectation shows their kinds and borders at
 * once, and FakeLogHost supplies the smiley limit.
 */
#include "app/msgwnd/log/tokenizer.h"

#include <gtest/gtest.h>

#include "tests/app/msgwnd/fake_log_host.h"

namespace {

// Smilies in braces, links in brackets, and a bar between two text segments.
std::string Outline(std::u16string_view text, const std::vector<SegmentRecord>& segments)
{
    std::string outline;
    // No expectation below contains a bar, so neighbouring pieces of text have to come out as one
    // segment.
    bool afterText = false;
    for (const auto& [range, kind, smiley] : segments) {
        const std::string piece = CRyvString(text.substr(range.start, range.Length())).ToUtf8();
        if (kind == SegmentRecord::Kind::Text)
            outline += (afterText ? "|" : "") + piece;
        else
            outline += kind == SegmentRecord::Kind::Link ? "[" + piece + "]" : "{" + piece + "}";
        afterText = kind == SegmentRecord::Kind::Text;
    }
    return outline;
}

// "\n\r" is one break just like "\r\n", a lone "\r" is none, and breaks at the end are dropped
// however many there are.
TEST(Tokenizer, LineEndsBecomeCrLf)
{
    const struct {
        std::u16string text, expected;
    } cases[] = {{u"a\nb", u"a\r\nb"}, {u"a\n\rb", u"a\r\nb"}, {u"a\r\nb", u"a\r\nb"}, {u"\n\na", u"\r\n\r\na"},
                 {u"a\r\n\r\n", u"a"}, {u"a\rb", u"a\rb"},     {u"\r\n\n", u""},       {u"", u""}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(NormalizeLineEnds(text), expected);
}

// The limit is not spent in text order. With 1, ";) ;) :)" keeps just the ":)" at its end; with 2,
// ";) :) ;)" keeps ":)" and the first ";)".
TEST(Tokenizer, FindsSmiliesAndLinks)
{
    const struct {
        std::u16string_view text;
        int limit;
        std::string expected;
    } cases[] = {
        {u"a :-) b;)", 10, "a {:-)} b{;)}"},
        {u";) :) ;)", 2, "{;)} {:)} ;)"},
        {u";) ;) :)", 1, ";) ;) {:)}"},
        {u":)", 0, ":)"},
        {u"see www.a.b, or http://c.d/e", 10, "see [www.a.b], or [http://c.d/e]"},
        {u"http://www.a.b\r\nx", 10, "[http://www.a.b]\r\nx"},
        {u"HTTP://a WWW.b", 10, "HTTP://a WWW.b"},
        {u":)www.a.b", 10, "{:)}www.a.b"},
        {u"www.:) www.a:)", 10, "www.{:)} [www.a]{:)}"},
    };
    FakeLogHost host;
    for (const auto& [text, limit, expected] : cases) {
        host.smileyLimit = limit;
        EXPECT_EQ(Outline(text, TokenizeMessage(text, host)), expected);
    }
}

// Of the four smilies the first three become text and join what surrounds them, but the link
// before the third must not grow by it.
TEST(Tokenizer, EarliestSmiliesMeltIntoTheTextAroundThem)
{
    const std::u16string_view text = u":):) a www.b:) c :)";
    auto segments = TokenizeMessage(text, FakeLogHost());
    ConvertSmiliesToText(segments, 3);
    EXPECT_EQ(Outline(text, segments), ":):) a [www.b]:) c {:)}");
}

} // namespace

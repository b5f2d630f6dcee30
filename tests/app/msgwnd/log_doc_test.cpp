#include "app/msgwnd/log/log_doc.h"

#include <gtest/gtest.h>

#include <random>

#include "common/ui/hidpi.h"
#include "tests/app/msgwnd/fake_log_host.h"

namespace {

using enum TCaretMove;

constexpr LogFormat kInline{};
constexpr LogFormat kFromNewLine{.msgFromNewLine = true};
constexpr LogFormat kWithTime{.showTime = true};
constexpr LogFormat kBare{.showNames = false};

std::string Describe(POINT point)
{
    return std::to_string(point.x) + "," + std::to_string(point.y) + " ";
}

// The log is 200 px wide. A name starts at x 21; behind "A :" the text starts at x 56.
class LogDoc : public testing::Test {
protected:
    LogDoc()
    {
        g_HIDPI_LogPixelsX = g_HIDPI_LogPixelsY = 96;
        Restart(kInline);
    }

    void Restart(LogFormat format, int width = 200)
    {
        doc.Clear();
        doc.SetFormat(format);
        doc.Layout({0, 0, width, 0});
    }

    void Add(std::u16string_view text, std::u16string_view name = u"A", LineKind kind = LineKind::Incoming,
             uint32_t id = 0)
    {
        MessageLine line;
        line.kind = kind;
        line.id = id;
        line.stateIcon = 1;
        line.name = name;
        line.timeText = u"(t)";
        line.text = text;
        doc.AddRecord(line);
    }

    // Every piece of text that is drawn, as "x,y text", with bars between them.
    std::string Picture()
    {
        host.drawn.clear();
        host.icons.clear();
        doc.Draw(host);
        std::string picture;
        for (auto [text, at, color] : host.drawn) {
            std::erase(text, u'\r');
            picture += (picture.empty() ? "" : "|") + Describe(at) + CRyvString(text).ToUtf8();
        }
        return picture;
    }

    std::string Selected() const
    {
        std::u16string text;
        doc.AppendSelectedText(text);
        return CRyvString(text).ToUtf8();
    }

    // Where the caret stands after each move.
    std::string Walk(const std::vector<TCaretMove>& moves)
    {
        std::string path;
        for (const TCaretMove move : moves) {
            const CaretPlace place = doc.MoveCaret(move);
            path += place.IsInside() ? Describe(place.point) : (place.IsPastEnd() ? "end" : "start");
        }
        return path;
    }

    FakeLogHost host;
    CMsgLogDoc doc{host, kInline};
};

TEST_F(LogDoc, BreaksLines)
{
    const struct {
        LogFormat format;
        std::u16string name, text;
        std::string expected;
    } cases[] = {
        {kInline, u"A", u"hi", "21,2 A|31,2  :|56,2 hi"},
        {kInline, u"A", u"one two three four", "21,2 A|31,2  :|56,2 one two three |0,16 four"},
        {kInline, u"A", u"fifteen-letters x", "21,2 A|31,2  :|0,16 fifteen-letters x"},
        {kInline, u"A", u"a\n\nb", "21,2 A|31,2  :|56,2 a |0,16  |0,30 b"},
        {kFromNewLine, u"A", u"1234567890123456789   x", "21,2 A|0,16 1234567890123456789   |0,30 x"},
        {kFromNewLine, u"A", u"a 1234567890123456789012", "21,2 A|0,16 a |0,30 1234567890123456789|0,44 012"},
        {kFromNewLine, u"A", u"123456789012345678😀😀", "21,2 A|0,16 123456789012345678😀|0,30 😀"},
        {kFromNewLine, u"A", u"123456789012345 ab:)c", "21,2 A|0,16 123456789012345 |0,40 ab|40,40 c"},
        {kWithTime, u"A", u"hi", "21,2 A|36,2 (t)|66,2  :|91,2 hi"},
        {kWithTime, u"seventeen-letters", u"hi", "21,2 seventeen-letters|21,14 (t)|51,14  :|76,14 hi"},
        {kInline, u"seventeen-letters", u"hi", "21,2 seventeen-letters|21,14  :|46,14 hi"},
        {kInline, u"nineteen-letters-xy", u"", "21,2 nineteen-letters-|21,14 xy|41,14  :"},
        {kBare, u"A", u"hi", "21,1 hi"},
    };
    for (const auto& [format, name, text, expected] : cases) {
        Restart(format);
        Add(text, name);
        EXPECT_EQ(Picture(), expected);
    }
}

// In 200 px a row of a notice or a header holds 17 characters, and it may reach the right edge. Notices come as a
// title and a quote in the time font.
TEST_F(LogDoc, NoticesAndHeadersBreakAtWords)
{
    const struct {
        LineKind kind;
        LogFormat format;
        std::u16string name, time;
        std::string expected;
        int width = 200;
    } cases[] = {
        {LineKind::Service, kInline, u"abcdefgh ijklmnop", u"", "21,2 abcdefgh ijklmnop", 191},
        {LineKind::Service, kInline, u"abcdefgh ijklmnop", u"", "21,2 abcdefgh |21,14 ijklmnop", 190},
        {LineKind::Service, kInline, u"The message was not delivered", u" «hi»",
         "21,2 The message was |21,14 not delivered|151,14  |21,26 «hi»"},
        {LineKind::Service, kInline, u"Сообщение, возможно, не доставлено", u"",
         "21,2 Сообщение, |21,14 возможно, не |21,26 доставлено"},
        {LineKind::Service, kInline, u"Not sent: gone", u" «…before it was sent»",
         "21,2 Not sent: gone|161,2  |21,14 «…before it was |21,26 sent»"},
        {LineKind::Service, kInline, u"ab cdefghijklmnopqrstu", u"", "21,2 ab |21,14 cdefghijklmnopqrs|21,26 tu"},
        {LineKind::Service, kInline, u"Refused: too\nlong", u"", "21,2 Refused: too |21,14 long"},
        {LineKind::Service, kInline, u"ab 🚀🚀🚀🚀🚀🚀🚀🚀🚀🚀🚀🚀🚀🚀🚀🚀🚀🚀", u"", "21,2 ab |21,14 🚀🚀🚀🚀🚀🚀🚀🚀🚀🚀🚀🚀🚀🚀🚀🚀🚀|21,26 🚀"},
        {LineKind::Incoming, kInline, u"Anna Maria Petrova", u"", "21,2 Anna Maria |21,14 Petrova|91,14  :|116,14 hi"},
        {LineKind::Incoming, kWithTime, u"Ann", u"Dec 30 12:05:04 2026",
         "21,2 Ann|56,2 Dec 30 |21,14 12:05:04 2026|151,14  :|176,14 hi"},
        {LineKind::Incoming, kWithTime, u"Anna Maria Ivanova", u"12:05",
         "21,2 Anna Maria |21,14 Ivanova|96,14 12:05|146,14  :|171,14 hi"},
    };
    for (const auto& [kind, format, name, time, expected, width] : cases) {
        Restart(format, width);
        doc.AddRecord({.kind = kind, .stateIcon = 1, .name = name, .timeText = time, .text = u"hi"});
        EXPECT_EQ(Picture(), expected) << CRyvString(name).ToUtf8();
    }
}

TEST_F(LogDoc, DrawsOnlyWhatIsVisible)
{
    for (int i = 0; i < 100; ++i)
        Add(u"x");
    host.visible = {0, 19 * 50, 200, 19 * 51};
    EXPECT_EQ(Picture(), "21,952 A|31,952  :|56,952 x");
}

TEST_F(LogDoc, OldestSmiliesGiveWayToNewOnes)
{
    Restart(kFromNewLine);
    host.smileyLimit = 3;
    Add(u":)");
    Add(u":);)");
    Add(u":):)");
    EXPECT_EQ(Picture(), "21,2 A|0,16 :)|21,35 A|0,59 :)|21,78 A");
    doc.MoveSmileyWindows(10);
    EXPECT_EQ(host.smilies, (std::list<POINT>{{21, 40}, {1, 83}, {21, 83}}));

    doc.DropSmilies();
    EXPECT_TRUE(host.smilies.empty());
    EXPECT_EQ(doc.GetRect().bottom, 3 * 30 + 2 * 3);
}

TEST_F(LogDoc, AcknowledgementMarksTheNewestSentMessageWithItsId)
{
    Add(u"a", u"I", LineKind::Outgoing, 7);
    Add(u"b", u"I", LineKind::Outgoing, 7);
    Add(u"c", u"A", LineKind::Incoming, 7);
    doc.SetMessageState(7, 2);
    Picture();
    EXPECT_EQ(host.icons, (std::vector{1, 2, 1}));
}

TEST_F(LogDoc, EachPieceOfAWrappedLinkOpensAllOfIt)
{
    Add(u"a www.example.org/a/long/path b");
    EXPECT_FALSE(doc.OpenLinkAt({60, 8}));
    EXPECT_TRUE(doc.OpenLinkAt({100, 20}));
    EXPECT_TRUE(doc.OpenLinkAt({30, 35}));
    EXPECT_FALSE(doc.OpenLinkAt({95, 35}));
    EXPECT_EQ(host.opened, std::vector<std::u16string>(2, u"http://www.example.org/a/long/path"));
}

TEST_F(LogDoc, SelectionGivesTheTextBetweenTwoPoints)
{
    Add(u"first\nrow:)");
    Add(u"second", u"B");
    const struct {
        POINT a, b;
        std::string expected;
    } cases[] = {
        {{0, 0}, {199, 39}, " A : first\r\nrow:)"},
        {{0, 20}, {200, 60}, "row:)\r\n\r\nB : second"},
        {{87, 50}, {12, 30}, "ow:)\r\n\r\nB : sec"},
        {{62, 3}, {80, 14}, "i"},
        {{80, 14}, {62, 15}, "i"},
        {{76, 2}, {21, 15}, "A : fi"},
        {{60, 8}, {60, 8}, ""},
    };
    for (const auto& [a, b, expected] : cases) {
        doc.Select(a, b);
        EXPECT_EQ(Selected(), expected);
    }
}

TEST_F(LogDoc, WholeTextFollowsTheFormat)
{
    const struct {
        LogFormat format;
        std::u16string expected;
    } cases[] = {{kInline, u" A: x\r\n\r\n\r\n\r\n B(t)\r\n"},
                 {kWithTime, u" A (t): x\r\n\r\n\r\n\r\n B(t)\r\n"},
                 {kFromNewLine, u" A\r\nx\r\n\r\n\r\n\r\n B(t)\r\n"},
                 {kBare, u" x\r\n\r\n\r\n\r\n B(t)\r\n"}};
    for (const auto& [format, expected] : cases) {
        Restart(format);
        Add(u"x");
        Add(u"", u"", LineKind::Separator);
        Add(u"unseen", u"B", LineKind::Service);
        std::u16string text;
        doc.AppendAllText(text);
        EXPECT_EQ(text, expected);
    }
}

TEST(Quote, MarksEachLine)
{
    EXPECT_EQ(QuoteText(u"x\r\ny"), u"> x\r\n> y");
    EXPECT_EQ(QuoteText(u"\r\ny\r\n"), u"> \r\ny\r\n");
}

TEST(FindText, HonoursCaseAndWholeWords)
{
    EXPECT_EQ(FindText(u"Привет", u"пРИ", {}), 0u);
    EXPECT_EQ(FindText(u"Cat cat", u"cat", {.matchCase = true}), 4u);
    EXPECT_EQ(FindText(u"concat cats cat, x", u"cat", {.wholeWord = true}), 12u);
    EXPECT_EQ(FindText(u"ca", u"cat", {}), std::nullopt);
}

TEST_F(LogDoc, FindVisitsEveryMatchAndWraps)
{
    Add(u"bo\nBO", u"Bob");
    Add(u"none");
    Add(u"bO");
    std::string visited;
    for (int i = 0; i < 5; ++i) {
        const int top = doc.Find(u"bo", {}).value_or(-1);
        visited += std::to_string(top) + " " + Selected() + "|";
    }
    EXPECT_EQ(visited, "2 Bo|2 bo|16 BO|54 bO|2 Bo|");

    doc.ResetFind();
    EXPECT_EQ(doc.Find(u"bo", {}), 2);
    EXPECT_EQ(Selected(), "Bo");
    EXPECT_EQ(doc.Find(u"absent", {}), std::nullopt);
    EXPECT_EQ(Selected(), "");
}

TEST_F(LogDoc, CaretWalksByCharactersRowsAndEntries)
{
    Add(u"a\n😀:)");
    Add(u"", u"", LineKind::Separator);
    Add(u"b", u"B");
    const struct {
        POINT from;
        std::vector<TCaretMove> moves;
        std::string expected;
    } cases[] = {
        {kBeforeAll, std::vector(10, NextChar), "31,2 56,2 66,2 0,26 10,26 30,26 21,49 31,49 56,49 66,49 "},
        {kAfterAll, std::vector(11, PrevChar), "56,49 31,49 21,49 30,26 10,26 0,26 66,2 56,2 31,2 21,2 start"},
        {kAfterAll, {EntryUp, EntryUp, EntryUp}, "21,49 21,2 start"},
        {kBeforeAll, {EntryDown, EntryDown}, "21,49 end"},
        {kBeforeAll, {LineEnd, LineStart}, "66,2 21,2 "},
        {{12, 20}, {Current, LineStart, LineEnd}, "10,26 0,26 30,26 "},
        {{150, 44}, {Current}, "30,26 "},
    };
    for (const auto& [from, moves, expected] : cases) {
        doc.PlaceCaret(from);
        EXPECT_EQ(Walk(moves), expected);
    }

    doc.Clear();
    EXPECT_EQ(Walk({Current, NextChar, EntryUp}), "1,1 endstart");
}

// Whatever the text and the width, selecting a message or a notice gives it back whole, and the caret gets through.
TEST_F(LogDoc, NoLayoutLosesText)
{
    const std::u16string pieces[] = {u"a", u"word", u" ", u"\r\n", u":)", u"www.x.y", u"😀", u"\r", u"\t", u","};
    std::mt19937 random(1);
    for (int round = 0; round < 300; ++round) {
        std::u16string text = u"<";
        for (int i = 0; i < 30; ++i)
            text += pieces[random() % std::size(pieces)];
        text += u">";
        // A row of one character has two stops of the caret.
        const auto expectWhole = [&](const std::u16string& expected) {
            doc.Select(kBeforeAll, kAfterAll);
            ASSERT_EQ(Selected(), CRyvString(expected).ToUtf8());
            doc.PlaceCaret(kBeforeAll);
            size_t steps = 0;
            while (doc.MoveCaret(NextChar).IsInside())
                ASSERT_LT(++steps, 2 * expected.size());
        };
        const LogFormat format = round % 2 ? kBare : LogFormat{false, false, true};
        const int width = random() % 150;
        Restart(format, width);
        Add(text);
        expectWhole((round % 2 ? u"  " : u" \r\n") + text);

        Restart(format, width);
        Add(u"", text, LineKind::Service);
        expectWhole(u" " + text + u"(t)");
    }
}

} // namespace

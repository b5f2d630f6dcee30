/*
 * Checks how outgoing frames are paced by the rate classes that a server announces, first on a
 * bare RateLimiter and then through a whole account. The bare tests feed frames with Add, pass
 * made-up times to TakeDue and read back NextDue and LevelOf, so nothing sleeps and the due times
 * can be worked out by hand. The account tests run on PacedAccount, whose clock is a counter moved
 * by the test, and take apart the bytes written to the scripted network to see which messages
 * left, in what order and by which route, and which are reported as undelivered.
 */
#include "protos/tuk/account.h"
#include "protos/tuk/session/rate_limiter.h"
#include "protos/tuk/wire/fields.h"
#include "tests/protos/tuk/tuk_test.h"
#include "tests/support/wait.h"

#include <algorithm>

namespace {

using std::chrono::milliseconds;
using Clock = RateLimiter::Clock;

// Times in the bare tests are offsets from this one instant, and PacedAccount's clock starts from
// it too. Only differences count, so its actual value does not affect a result.
const Clock::time_point kStart = Clock::now();

// The classes that a real server announced for messages and for most else.
const RateClass kMessages{.id = 3,
                          .window = 20,
                          .clearLevel = 5100,
                          .alertLevel = 5000,
                          .limitLevel = 4000,
                          .disconnectLevel = 3000,
                          .level = 6000,
                          .maxLevel = 6000};
// The wide window makes a frame cheap: from 6000 it takes the level to 6000 * 79 / 80 = 5925,
// where one in kMessages takes it to 5700.
const RateClass kGeneral{.id = 1,
                         .window = 80,
                         .clearLevel = 2500,
                         .alertLevel = 2000,
                         .limitLevel = 1500,
                         .disconnectLevel = 800,
                         .level = 6000,
                         .maxLevel = 6000};

// The groups name classes 3 and 1 whatever classes are passed, so a test that passes only one of
// them leaves the other group without a class. An id in neither group is not paced.
RateInfoPacket Rates(std::vector<RateClass> classes = {kMessages, kGeneral})
{
    return {classes, {{3, {SnacId::OutgoingMessage}}, {1, {SnacId::SetStatus, SnacId::ClientResponse}}}};
}

// A frame told by the byte that ends it.
Packet Frame(SnacId id, uint8_t mark)
{
    return Snac(id, Bytes{mark});
}

// Reads the last byte of each packet, so a packet needs at least one byte of data.
std::string Marks(const std::vector<Packet>& packets)
{
    std::string marks;
    for (const Packet& packet : packets)
        marks += static_cast<char>(packet.data.back());
    return marks;
}

// The new level is (level * (window - 1) + elapsed) / window, rounded down and cut to maxLevel:
// 5173 with a window of 20 and 200 ms gives (98287 + 200) / 20 = 4924. An elapsed time below zero
// counts as none, so -50 gives 95000 / 20 = 4750 and not 4747.
TEST(RateLimit, LevelIsTheAverageOverTheWindowUpToTheMaximum)
{
    const struct {
        uint32_t window, level;
        int elapsed;
        uint32_t expected;
    } cases[] = {
        {20, 6000, 0, 5700},     {20, 5173, 200, 4924},     {20, 5000, 5000, 5000},
        {20, 6000, 60000, 6000}, {80, 2000, 100, 1976},     {1, 10, 7, 7},
        {20, 5000, -50, 4750},   {20, 6000, 1 << 30, 6000}, {20, 0xFFFFFFFF, 0, 6000},
    };
    for (const auto& [window, level, elapsed, expected] : cases) {
        const RateClass rates{.window = window, .maxLevel = 6000};
        EXPECT_EQ(RateLimiter::LevelAfter(rates, level, milliseconds(elapsed)), expected)
            << window << " " << level << " " << elapsed;
    }
}

// A frame may go when the level after it is at least alertLevel; clearLevel has no part in the due
// times. From 5144 the fourth message needs 20 * 5000 - 19 * 5144 = 2264 ms. It leaves the level
// at exactly 5000, hence 5000 ms more for the fifth.
TEST(RateLimit, ABurstGoesUntilTheAlertLevelAndThenOneAtATime)
{
    RateLimiter limiter;
    limiter.SetClasses(Rates(), kStart);
    for (const char mark : std::string("abcdef"))
        limiter.Add(Frame(SnacId::OutgoingMessage, mark));

    // 6000, 5700, 5415, 5144: a fourth would leave 4886.
    const struct {
        int at;
        std::string leaving;
        int nextDue;
    } steps[] = {{0, "abc", 2264}, {2263, "", 2264}, {2264, "d", 7264}, {7263, "", 7264}, {9000, "e", 12366}};
    // The step at 9000 asks late: 6736 ms have passed since "d", so the level becomes (95000 +
    // 6736) / 20 = 5086 and the next wait is 100000 - 96634 = 3366 ms, counted from 9000. The
    // first frame uses up the elapsed time, so a late call still lets only one go.
    for (const auto& [at, leaving, nextDue] : steps) {
        EXPECT_EQ(Marks(limiter.TakeDue(kStart + milliseconds(at))), leaving) << at;
        EXPECT_EQ(limiter.NextDue(), kStart + milliseconds(nextDue)) << at;
    }
    EXPECT_EQ(limiter.LevelOf(SnacId::OutgoingMessage), 5086u);
    EXPECT_EQ(Marks(limiter.TakeDue(kStart + milliseconds(60000))), "f");
    EXPECT_EQ(limiter.NextDue(), std::nullopt);
}

TEST(RateLimit, EachClassKeepsItsOrderAndHoldsBackNoOther)
{
    RateLimiter limiter;
    // Before the server has told its classes nothing waits.
    for (const char mark : std::string("12345"))
        limiter.Add(Frame(SnacId::OutgoingMessage, mark));
    EXPECT_EQ(Marks(limiter.TakeDue(kStart)), "12345");

    // The five frames already gone are not counted against the class: it starts from its announced
    // 6000 and still lets three go.
    limiter.SetClasses(Rates(), kStart);
    const std::pair<SnacId, char> frames[] = {
        {SnacId::OutgoingMessage, 'a'}, {SnacId::OutgoingMessage, 'b'}, {SnacId::OutgoingMessage, 'c'},
        {SnacId::OutgoingMessage, 'd'}, {SnacId::SetStatus, 'S'},       {SnacId::OutgoingMessage, 'e'},
        {SnacId::ClientResponse, 'R'},  {SnacId::LocationInfo, 'L'},
    };
    for (const auto& [id, mark] : frames)
        limiter.Add(Frame(id, mark));
    limiter.Add({FlapChannel::SignOff, Bytes{'F'}});
    // "S" and "R" pass the held "d" because they belong to class 1. "L" has an id in no group and
    // "F" carries no SNAC id, so neither is paced. Those that leave together keep the order in
    // which they were added.
    EXPECT_EQ(Marks(limiter.TakeDue(kStart)), "abcSRLF");
    EXPECT_EQ(limiter.HeldCount(), 2u);
    EXPECT_EQ(Marks(limiter.TakeDue(kStart + milliseconds(2264))), "d");
    EXPECT_EQ(Marks(limiter.TakeDue(kStart + milliseconds(7264))), "e");
}

TEST(RateLimit, TheServersWordSetsTheLevel)
{
    RateLimiter limiter;
    limiter.SetClasses(Rates(), kStart);
    limiter.Add(Frame(SnacId::OutgoingMessage, 'a'));
    EXPECT_EQ(Marks(limiter.TakeDue(kStart + milliseconds(1000))), "a");

    RateClass notice = kMessages;
    notice.level = 4500;
    // Adopt replaces the level but keeps the time of the last message, from which the next wait is
    // counted. The limiter's own sum had been (114000 + 1000) / 20 = 5750.
    limiter.Adopt(notice);
    EXPECT_EQ(limiter.LevelOf(SnacId::OutgoingMessage), 4500u);
    limiter.Add(Frame(SnacId::OutgoingMessage, 'b'));
    // 20 * 5000 - 19 * 4500 milliseconds after the last message.
    EXPECT_EQ(limiter.NextDue(), kStart + milliseconds(1000 + 14500));

    // A class that the server never announced, or one without a window, changes nothing.
    for (const RateClass& stray : {RateClass{.id = 9, .window = 20, .level = 1}, RateClass{.id = 3, .level = 1}})
        limiter.Adopt(stray);
    EXPECT_EQ(limiter.LevelOf(SnacId::OutgoingMessage), 4500u);
}

// Without a window there is no average to keep, so all thirty messages go at once. An alertLevel
// of 9000 can never be reached under a maximum of 6000, so the maximum is used instead and a frame
// waits 80 * 6000 - 79 * 6000 = 6000 ms.
TEST(RateLimit, AClassThatCannotBeKeptHoldsNothingForGood)
{
    RateLimiter limiter;
    RateClass noWindow = kMessages;
    noWindow.window = 0;
    RateClass alertAboveMax = kGeneral;
    alertAboveMax.alertLevel = 9000;
    limiter.SetClasses(Rates({noWindow, alertAboveMax}), kStart);
    for (int i = 0; i < 30; ++i)
        limiter.Add(Frame(SnacId::OutgoingMessage, 'm'));
    limiter.Add(Frame(SnacId::SetStatus, 'a'));
    limiter.Add(Frame(SnacId::SetStatus, 'b'));
    EXPECT_EQ(Marks(limiter.TakeDue(kStart)), std::string(30, 'm'));
    // Each waits until it would leave the level at the maximum.
    EXPECT_EQ(limiter.NextDue(), kStart + milliseconds(6000));
    EXPECT_EQ(Marks(limiter.TakeDue(kStart + milliseconds(6000))), "a");
    EXPECT_EQ(limiter.NextDue(), kStart + milliseconds(12000));
}

// Numbers that no sound server sends, in the reply and in a later notice. Whatever they are, the limiter keeps to its
// word: nothing overflows, a due time lies ahead of the time asked at, and no frame waits for good.
TEST(RateLimit, NoNumbersHoldAFrameLongerThanAPause)
{
    constexpr uint32_t kTop = 0xFFFFFFFF;
    // By its own numbers this class would ask for 2400 * 4,000,000,000 ms before the first frame,
    // some three hundred years, so only the limit of kLongestPause brings the frame out.
    const RateClass unkeepable{.id = 3,
                               .window = 2400,
                               .clearLevel = 4'000'000'000,
                               .alertLevel = 4'000'000'000,
                               .level = 0,
                               .maxLevel = 4'000'000'000};
    const struct {
        RateClass announced, notice;
    } cases[] = {
        {unkeepable, unkeepable},
        {{.id = 3, .window = kTop, .alertLevel = kTop, .level = kTop, .maxLevel = kTop}, {.id = 3, .window = kTop}},
        {{.id = 3, .window = kTop, .alertLevel = 1, .level = 0, .maxLevel = kTop},
         {.id = 3, .window = kTop, .alertLevel = kTop, .level = kTop, .maxLevel = kTop}},
        {{.id = 3, .window = 1, .alertLevel = kTop, .maxLevel = kTop}, {.id = 3, .window = 1, .level = kTop}},
        {{.id = 3, .window = 2, .clearLevel = kTop, .alertLevel = kTop, .limitLevel = kTop, .maxLevel = kTop},
         {.id = 3, .window = 0, .level = kTop}},
        {{.id = 3, .window = 20, .alertLevel = kTop, .level = kTop, .maxLevel = 6000},
         {.id = 3, .window = kTop - 1, .alertLevel = kTop - 1, .level = 1, .maxLevel = kTop}},
        {{.id = 3, .window = kTop, .clearLevel = 0, .alertLevel = kTop, .limitLevel = kTop, .maxLevel = 1},
         {.id = 3, .window = kTop, .alertLevel = 7, .level = kTop, .maxLevel = 7}},
    };
    for (const auto& [announced, notice] : cases) {
        SCOPED_TRACE(testing::Message() << announced.window << " " << announced.alertLevel << " " << announced.level
                                        << " " << announced.maxLevel);
        RateLimiter limiter;
        limiter.SetClasses(Rates({announced}), kStart);
        for (const char mark : std::string("abcd"))
            limiter.Add(Frame(SnacId::OutgoingMessage, mark));

        // Each time asked at is the due time last given, so each lets a frame go, unless the notice came between.
        std::string sent;
        // previous is when a frame last left, or the start. The longest pause is measured from
        // there, not from the time asked at.
        Clock::time_point now = kStart, previous = kStart;
        // Four frames need at most a few steps. The bound of eight ends the loop even if the
        // limiter never lets the rest go, and the check of sent then fails.
        for (int step = 0; step < 8 && limiter.HeldCount() != 0; ++step) {
            // This holds for as long as exactly two frames have left. A notice that holds the
            // third one back is therefore adopted again on the next step, and such a step may let
            // nothing go.
            const bool told = sent.size() == 2;
            if (told)
                limiter.Adopt(notice);
            const std::string leaving = Marks(limiter.TakeDue(now));
            EXPECT_TRUE(step == 0 || told || !leaving.empty()) << step;
            if (!leaving.empty())
                previous = now;
            sent += leaving;
            if (const auto next = limiter.NextDue()) {
                EXPECT_GT(*next, now);
                EXPECT_LE(*next, previous + RateLimiter::kLongestPause);
                now = *next;
            }
        }
        EXPECT_EQ(sent, "abcd");
        EXPECT_THAT(limiter.LevelOf(SnacId::OutgoingMessage),
                    testing::Optional(testing::Le(std::max(announced.maxLevel, notice.maxLevel))));
    }

    const RateClass widest{.window = kTop, .maxLevel = kTop};
    // The product kTop * (kTop - 1) is just below 2^64, too large for a signed 64-bit integer.
    // Divided by the window it gives exactly kTop - 1.
    EXPECT_EQ(RateLimiter::LevelAfter(widest, kTop, milliseconds(0)), kTop - 1);
    // Here it is the elapsed time that would overflow if it were added to the product before being
    // limited.
    EXPECT_EQ(RateLimiter::LevelAfter(widest, kTop, milliseconds::max()), kTop);
    EXPECT_EQ(RateLimiter::LevelAfter({.window = 2, .maxLevel = kTop}, kTop, milliseconds(kTop)), kTop);
    // A window of 0 gives what a window of 1 would, the elapsed time alone, and no division by
    // zero.
    EXPECT_EQ(RateLimiter::LevelAfter({.window = 0, .maxLevel = kTop}, kTop, milliseconds(5)), 5u);
}

size_t FrameCount(const Bytes& stream)
{
    ReceiveBuffer frames;
    frames.Append(stream);
    size_t count = 0;
    while (frames.Next())
        ++count;
    return count;
}

// An account of the test's own, with a class that lets one message go and then one a second, and the contact 7 in
// its list. Its clock moves only when told, however slow the machine.
struct PacedAccount {
    // Logs in over two connections: the first Hello comes with the redirect, the second from the
    // server it leads to. What the login wrote and reported is dropped at the end, so a test finds
    // only its own frames and events.
    PacedAccount()
    {
        Run([&] {
            // The clock is replaced before the account goes online, so that no real time gets into
            // the limiter's sums.
            account.SetClock([&] { return kStart + elapsed.load(); });
            account.SetStatus(static_cast<int>(Status::Online));
        });
        rig.Receive(Join({server::Hello(), server::Redirect()}));
        Run([] {});
        // One class, id 3, with a window of 2, an alert level of 1000 (03E8) and a level and
        // maximum of 2000 (07D0), for the single id 0004 0006. The first message takes the level
        // to 2000 / 2 = 1000 and may go; the next needs 2 * 1000 - 1000 = 1000 ms.
        const Bytes rates = FromHex("0001 0003 00000002 000003E8 000003E8 000001F4 000001F4 000007D0 000007D0 00000000"
                                    "00 0003 0001 00040006");
        rig.Receive(Join({server::Hello(), server::SnacFrame(SnacId::RateInfo, rates)}));
        rig.Receive(Join({server::List({Group(u"A", 1), Contact(u"7", 1, 1)}), server::OwnStatus(0)}));
        rig.network.TakeSent();
        rig.host.Events().Clear();
    }

    // Query hands back the task's result, so the task has run when this returns and callers may
    // capture locals by reference. ASSERT_TRUE only leaves this function, which must return void
    // for it; the calling test goes on after a failure.
    void Run(std::function<void()> task)
    {
        ASSERT_TRUE(account.Query([&] {
            task();
            return true;
        }));
    }

    void Write(const char16_t* text, uint32_t id = 0)
    {
        Run([&] { account.SendMessageToContact({.contact = rig.Contact(u"7"), .id = id, .text = text}); });
    }

    // Moves the clock on by a second, and waits for the frame that it lets go.
    Bytes NextSecond()
    {
        // Only the test writes elapsed, so the load and the store need not be one atomic step. The
        // account notices the new time by itself a little later, hence the wait.
        elapsed = elapsed.load() + std::chrono::seconds(1);
        Bytes sent;
        EXPECT_TRUE(WaitUntil([&] {
            sent = rig.network.TakeSent();
            return !sent.empty();
        }));
        return sent;
    }

    // Members are destroyed in reverse order, so the account goes first, while the counter that
    // its clock reads and the rig that it uses still exist.
    std::atomic<Clock::duration> elapsed{};
    AccountRig rig;
    OscarAccount account{&g_ServicesManager, rig.account, rig.host.Events().Id()};
};

TEST(RateLimit, AHeldMessageTakesItsSequenceNumberAsItLeaves)
{
    PacedAccount paced;
    for (const char16_t* text : {u"one", u"two", u"three"})
        paced.Write(text);
    paced.Run([&] { paced.account.SetStatus(static_cast<int>(Status::Away)); });

    // "one" uses up what the class allows at once, so "two" and "three" are held. The status has
    // an id in no class here and passes them.
    Bytes sent = paced.rig.network.TakeSent();
    EXPECT_EQ(FrameCount(sent), 2u);
    for (int second = 0; second < 2; ++second) {
        const Bytes more = paced.NextSecond();
        sent.insert(sent.end(), more.begin(), more.end());
    }
    EXPECT_EQ(FrameCount(sent), 4u);

    std::vector<std::string> order;
    std::vector<uint16_t> sequences;
    ByteReader in(sent);
    while (const auto header = FlapHeader::Unpack(in)) {
        const ByteSpan data = in.Bytes(header->dataLength);
        sequences.push_back(header->sequence);
        ByteReader snac(data);
        const auto id = SnacHeader::Unpack(snac)->id;
        const auto named = [&](std::string_view text) { return !std::ranges::search(data, AsBytes(text)).empty(); };
        // Whatever is not a status and holds neither "one" nor "two" counts as "three".
        order.push_back(id == SnacId::SetStatus ? "status" : named("one") ? "one" : named("two") ? "two" : "three");
    }
    EXPECT_THAT(order, ElementsAre("one", "status", "two", "three"));
    ASSERT_EQ(sequences.size(), 4u);
    // Numbers given out at the time of writing would fail here: "two" was written before the
    // status but leaves after it.
    for (size_t i = 1; i < sequences.size(); ++i)
        EXPECT_EQ(sequences[i], SequenceAfter(sequences[i - 1]));

    // The server's notice puts the level back at the maximum, so the next message need not wait.
    paced.rig.Receive(server::SnacFrame(SnacId::RateNotice, FromHex("0004 0003 00000002 000003E8 000003E8 000001F4"
                                                                    "000001F4 000007D0 000007D0 00000000 00")));
    // With the level of 1000 that "three" left behind, this one would have to wait another second.
    paced.Write(u"four");
    EXPECT_EQ(FrameCount(paced.rig.network.TakeSent()), 1u);
}

// Each message frame that the account wrote: its request id, its text, and as "text on channel N", with ", kept" where
// it asks the server to keep it.
struct Went {
    uint32_t requestId = 0;
    CRyvString text;
    std::string route;
};

std::vector<Went> Pieces(const Bytes& stream)
{
    std::vector<Went> pieces;
    ReceiveBuffer frames;
    frames.Append(stream);
    while (const auto frame = frames.Next()) {
        ByteReader in(frame->data);
        const auto header = SnacHeader::Unpack(in).value();
        if (header.id != SnacId::OutgoingMessage)
            continue;
        // After the SNAC header come an 8-byte cookie, the channel and the contact's name behind
        // its length byte. The rest is TLVs, of which number 6 asks for the message to be kept.
        in.Skip(8);
        const uint16_t channel = in.U16();
        in.Skip(in.U8());
        const CTlvChain tlvs = ParseTlvs(in.Rest());
        // The text is read by the parser for incoming messages: Relayed turns the frame round as
        // if 7 had sent it. The 16 bytes cut off are the FLAP header of 6 and the SNAC header of
        // 10.
        const Bytes relayed = server::Relayed("7", {frame->channel, frame->data});
        const auto message = IncomingMessagePacket::Unpack(ByteReader(ByteSpan(relayed).subspan(16))).value();
        pieces.push_back(
            {header.requestId, message.text,
             message.text.ToUtf8() + " on channel " + std::to_string(channel) + (tlvs.Find(6) ? ", kept" : "")});
    }
    return pieces;
}

std::vector<std::string> Messages(const Bytes& stream)
{
    std::vector<std::string> routes;
    for (const Went& piece : Pieces(stream))
        routes.push_back(piece.route);
    return routes;
}

// What was held back when its contact left goes where the server keeps it for him, and so does what the server
// refused, which goes ahead of what has not gone yet.
TEST(RateLimit, HeldMessagesGoInOrderWhereTheServerKeepsThemWhenTheirContactHasLeft)
{
    PacedAccount paced;
    paced.rig.Receive(
        server::Arrival("7", server::UserInfo(0, {Capability("caTukRelay"), Capability("caUTF8support")}, 11)));
    for (uint32_t id = 1; const char16_t* text : {u"one", u"two", u"three"})
        paced.Write(text, id++);
    // Only "one" has left, on channel 2 while the contact was online. Its request id is what ties
    // the refusal below to it.
    Bytes sent = paced.rig.network.TakeSent();
    ByteReader in(sent);
    FlapHeader::Unpack(in);
    const uint32_t refused = SnacHeader::Unpack(in).value().requestId;

    // The departure stands before the refusal in the same delivery, so the contact is already
    // known to be gone when the refused message has to find a new route.
    paced.rig.Receive(
        Join({server::Departure("7"), server::SnacFrame(SnacId::MessagingError, FromHex("0004"), refused)}));
    // The refused message takes a turn in its class again, so three messages need three seconds.
    for (int second = 0; second < 3; ++second) {
        const Bytes more = paced.NextSecond();
        sent.insert(sent.end(), more.begin(), more.end());
    }
    EXPECT_THAT(Messages(sent), ElementsAre("one on channel 2", "one on channel 1, kept", "two on channel 1, kept",
                                            "three on channel 1, kept"));
    EXPECT_THAT(paced.rig.Undelivered(), IsEmpty());
}

// When the connection ends, the server never got what was held back, and what left without its answer may not have
// reached it; what it took is never told.
TEST(RateLimit, MessagesUnfinishedWhenTheConnectionEndsAreTold)
{
    // The connection ends either because the account goes offline itself or because the network
    // reports that the socket closed.
    const std::function<void(PacedAccount&)> endings[] = {
        [](PacedAccount& paced) { paced.Run([&] { paced.account.SetStatus(static_cast<int>(Status::Offline)); }); },
        [](PacedAccount& paced) { paced.rig.network.Report(paced.rig.network.Latest(), socket_events::kClose, 0); },
    };
    const std::string held = ": The connection ended before it was sent";
    for (const auto& end : endings) {
        for (const bool taken : {false, true}) {
            SCOPED_TRACE(testing::Message() << (&end - endings) << (taken ? " taken" : ""));
            PacedAccount paced;
            paced.Write(u"one", 1);
            paced.Write(u"two", 2);
            paced.Write(u"three", 3);
            const std::vector<Went> went = Pieces(paced.rig.network.TakeSent());
            ASSERT_EQ(went.size(), 1u);
            EXPECT_EQ(went[0].route, "one on channel 1, kept");
            if (taken)
                paced.rig.Receive(server::SnacFrame(SnacId::ServerAck, {}, went[0].requestId));
            end(paced);
            // Ending the connection must not push out what the limiter still holds.
            EXPECT_THAT(paced.rig.network.TakeSent(), IsEmpty());
            std::vector<std::string> told{"2" + held, "3" + held};
            // Without an acknowledgement the first message may or may not have arrived, so it is
            // reported too, ahead of the held ones and marked uncertain.
            if (!taken)
                told.insert(told.begin(), "1: The connection ended before the server confirmed it, uncertain");
            EXPECT_THAT(paced.rig.Undelivered(), testing::ElementsAreArray(told));
        }
    }
}

// A message of four pieces, of which the server takes the first two. Told as it went, it sends nothing more of itself.
TEST(RateLimit, AMessageTakenInPartIsToldWithHowMuchArrivedAndSendsNoMore)
{
    CRyvString text;
    for (int i = 0; text.GetLength() < 6001; ++i)
        text += CRyvString(u"word") + CRyvString::FromNumber(i) + u" ";
    const struct {
        const char* what;
        int taken;
        std::optional<uint16_t> refusal; // else the connection ends
        std::string told;
        // The piece after those taken still waits in the rate classes.
        bool held = false;
    } cases[] = {
        {"the first refused", 0, 0x0010, "1: Your own privacy lists keep it from the contact"},
        {"the third refused", 2, 0x000A, "1: Refused by the contact's client, N arrived"},
        {"the connection ends", 1, std::nullopt,
         "1: The connection ended before the server confirmed it, N arrived, "
         "uncertain"},
        {"the connection ends with the rest held", 1, std::nullopt,
         "1: The connection ended before it was sent, N arrived", true},
    };
    for (const auto& [what, taken, refusal, told, held] : cases) {
        SCOPED_TRACE(what);
        PacedAccount paced;
        paced.Write(text.CStr(), 1);
        std::vector<Went> went = Pieces(paced.rig.network.TakeSent());
        int arrived = 0;
        for (int piece = 0; piece < taken; ++piece) {
            ASSERT_EQ(went.size(), 1u);
            paced.rig.Receive(server::SnacFrame(SnacId::ServerAck, {}, went[0].requestId));
            arrived += went[0].text.GetLength();
            // Moving the clock lets the next piece out. In the held case it stands still after the
            // last acknowledgement, so that piece stays in the limiter and went ends up empty.
            went = held && piece + 1 == taken ? Pieces(paced.rig.network.TakeSent()) : Pieces(paced.NextSecond());
        }
        ASSERT_EQ(went.size(), held ? 0u : 1u);
        if (refusal) {
            paced.rig.Receive(
                server::SnacFrame(SnacId::MessagingError, ByteWriter().U16(*refusal).Data(), went[0].requestId));
            // What waits behind it never leaves: the next frame is the next message.
            paced.Write(u"next", 2);
            // The refused piece used up what the class allows at this moment, so the new message
            // waits for the next second.
            EXPECT_THAT(Messages(paced.rig.network.TakeSent()), IsEmpty());
            EXPECT_THAT(Messages(paced.NextSecond()), ElementsAre("next on channel 1, kept"));
        } else {
            paced.rig.network.Report(paced.rig.network.Latest(), socket_events::kClose, 0);
        }
        std::string expected = told;
        // The N in an expected text becomes the number of characters acknowledged, and n + 2 steps
        // over the comma and the space. The first case has no N and stays as it is.
        if (const size_t n = expected.find(", N "); n != expected.npos)
            expected.replace(n + 2, 1, std::to_string(arrived));
        EXPECT_THAT(paced.rig.Undelivered(), ElementsAre(expected));
    }
}

} // namespace

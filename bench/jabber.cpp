/*
 * Measures the XMPP side in three ways: the stream parser's speed against bare expat on the same
 * text, the growth of its heap on a long stream, and the time a session needs to take in a roster.
 * The text is generated by Items, Presences and Stream. Parse feeds it in pieces, much as a
 * connection would deliver it.
 */
#include "bench/support/ratio.h"
#include "protos/jabber/xml/xml_stream_parser.h"
#include "tests/protos/jabber/played_session.h"

#include <expat.h>
#include <malloc.h>

using namespace jabber;

namespace {

constexpr size_t kReadSize = 4096;

std::string Items(int count)
{
    std::string items;
    for (int i = 0; i < count; ++i) {
        items += "<item jid='contact" + std::to_string(i) + "@ryv.test' name='Контакт " + std::to_string(i) +
                 "' subscription='both'><group>Group " + std::to_string(i % 20) + "</group></item>";
    }
    return items;
}

std::string Presences(int count)
{
    std::string presences;
    for (int i = 0; i < count; ++i) {
        presences += "<presence from='contact" + std::to_string(i) +
                     "@ryv.test/home' to='alice@ryv.test/pda'><show>away</show><status>Back soon</status>"
                     "<c xmlns='http://jabber.org/protocol/caps' node='http://ryv.test/caps' ver='1'/></presence>";
    }
    return presences;
}

// A login and then rounds of presences and messages.
std::string Stream(int rounds)
{
    std::string stream = std::string(PlayedSession::kHeader) + RosterReply("ryv_1", Items(1000));
    // Each round is two presences and a message, so 100,000 rounds make the 300,000 stanzas named
    // in the memory ratio.
    for (int i = 0; i < rounds; ++i) {
        stream += Presences(2) + "<message type='chat' from='bob@ryv.test/home' to='alice@ryv.test' id='m1'>"
                                 "<body>Привет! Is 1 &lt; 2 &amp; is lunch at noon, as it was yesterday?</body>"
                                 "<x xmlns='jabber:x:event'><composing/><delivered/></x></message>";
    }
    return stream;
}

void Parse(std::string_view stream, const XmlStreamParser::Callback& onStanza)
{
    XmlStreamParser parser([](const XmlNode&) {}, onStanza);
    std::string buffer;
    for (size_t at = 0; at < stream.size(); at += kReadSize) {
        buffer += stream.substr(at, kReadSize);
        // Feed tells how much it has used, and only that is dropped. If it uses 4,000 of 4,096
        // bytes, the other 96 stay in front of the next piece.
        buffer.erase(0, parser.Feed(buffer).value());
    }
}

// Expat builds no tree here: its handlers do nothing.
void ParseWithExpat(benchmark::State& state)
{
    const std::string stream = Stream(10'000);
    for (auto _ : state) {
        const XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetElementHandler(
            parser, [](void*, const char*, const char**) {}, [](void*, const char*) {});
        XML_SetCharacterDataHandler(parser, [](void*, const char*, int) {});
        for (size_t at = 0; at < stream.size(); at += kReadSize) {
            // The last piece may be shorter than the read size. The final flag stays false because
            // the stream's outer element is never closed, and expat would report an unfinished
            // document.
            if (!XML_Parse(parser, &stream[at], static_cast<int>(std::min(kReadSize, stream.size() - at)), false))
                state.SkipWithError("expat refuses the stream");
        }
        XML_ParserFree(parser);
    }
}
BENCHMARK(ParseWithExpat)->UseRealTime();

void ParseStream(benchmark::State& state)
{
    const std::string stream = Stream(10'000);
    for (auto _ : state)
        Parse(stream, [](const XmlNode& stanza) { benchmark::DoNotOptimize(&stanza); });
}
BENCHMARK(ParseStream)->UseRealTime();

// The figure is the most that the heap has grown by at ten messages along the stream.
void ParserHeap(benchmark::State& state)
{
    const auto heap = [] {
        const auto info = mallinfo2();
        // glibc counts large blocks that it maps separately in hblkhd, so uordblks alone would
        // miss them.
        return static_cast<double>(info.uordblks + info.hblkhd);
    };
    // Built before the first reading of the heap, so the text itself is not taken for growth.
    const std::string stream = Stream(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const double before = heap();
        double most = before;
        int64_t messages = 0;
        Parse(stream, [&](const XmlNode& stanza) {
            // Samples every 100th message of 1,000 and every 10,000th of 100,000. It is done
            // inside the callback because the parser still holds its memory there; it is gone once
            // Parse returns.
            if (stanza.name == "message" && ++messages % (state.range(0) / 10) == 0)
                most = std::max(most, heap());
        });
        state.SetIterationTime(most - before);
    }
}
BENCHMARK(ParserHeap)->Arg(1'000)->Arg(100'000)->UseManualTime()->Iterations(1);

// From the first byte of the roster until the program has been told every status.
void TakeInRoster(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // A new session each time, so the statuses counted below come from this round alone.
        PlayedSession session;
        session.Connect();
        // The reply needs the id that Authenticate returns, and Authenticate needs the connection.
        // The whole text is ready before the clock starts.
        const std::string burst = RosterReply(session.Authenticate(), Items(count)) + Presences(count);
        const auto start = std::chrono::steady_clock::now();
        session.Exchange(burst);
        // Read before the check, so neither that nor the login is part of the time.
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (std::ssize(session.host.Events().All(events::kContactStatusChanged)) != count)
            state.SkipWithError("statuses are missing");
    }
}
BENCHMARK(TakeInRoster)->Arg(1'000)->Arg(10'000)->UseManualTime();

const bench::Ratio kParsing("XMPP: parsing a stream / expat", "ParseStream", "ParseWithExpat", 3);
const bench::Ratio kMemory("XMPP: the parser's heap, 300,000 stanzas / 3,000", "ParserHeap/100000", "ParserHeap/1000",
                           1.5, bench::Ratio::Unit::Bytes);
// Ten times the contacts: work in proportion gives about 10, and work that grows with the square
// would give about 100.
const bench::Ratio kRoster("XMPP: a roster of 10,000 with presences / 1,000", "TakeInRoster/10000", "TakeInRoster/1000",
                           15);

} // namespace

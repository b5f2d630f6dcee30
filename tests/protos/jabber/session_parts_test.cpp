/*
 * Checks the parts of a Jabber session one at a time, with no account and no server: the SASL
 * answers, the table of requests that await a reply, the zlib stream and the keep-alive thread.
 * SASL texts travel as base64, so two helpers encode the challenge and decode the answer, which
 * lets the tests compare plain text.
 */
#include "common/base64.h"
#include "protos/jabber/session/keep_alive.h"
#include "protos/jabber/session/pending_iq_table.h"
#include "protos/jabber/session/sasl.h"
#include "protos/jabber/session/stream_compression.h"
#include "tests/support/test.h"

#include <gmock/gmock.h>

#include <atomic>
#include <regex>

using namespace jabber;

namespace {

// Both value() calls throw when there is no answer or no readable base64, which fails the test at
// once.
std::string Decoded(const std::optional<std::string>& text)
{
    return std::string(AsChars(DecodeBase64(text.value()).value()));
}

std::string DigestAnswer(std::string_view challenge)
{
    return Decoded(SaslDigestMd5({"u", "d", "p"}).Respond(EncodeBase64(AsBytes(challenge))));
}

TEST(Sasl, PlainKeepsBothSeparatorsWithoutAPassword)
{
    // The length 6 is spelled out because the expected text holds NUL characters, at which a plain
    // C string would end: u@d, NUL, u, NUL.
    EXPECT_EQ(Decoded(SaslPlain({"u", "d", ""}).InitialResponse()), std::string("u@d\0u\0", 6));
}

TEST(Sasl, DigestIsTheWorkedExampleOfItsStandard)
{
    const DigestMd5Fields example{"chris",          "elwood.innosoft.com", "secret",
                                  "OA6MG9tEQGm2hh", "OA6MHXh6VqTrRk",      "imap/elwood.innosoft.com"};
    EXPECT_EQ(DigestMd5Response(example, "AUTHENTICATE"), "d388dad90d4bbd760a152321f2143af7");
    EXPECT_EQ(DigestMd5Response(example, ""), "ea40f60335c427b5527b84dbabcdfffd");
}

TEST(Sasl, DigestFindsRealmAndNonceAmongAnyPairs)
{
    const struct {
        std::string_view challenge;
        std::string realm, nonce;
    } cases[] = {
        {R"(realm="r",nonce="a=b,c",qop="auth",charset=utf-8)", "r", "a=b,c"},
        {R"(charset=utf-8, nonce="n" ,nonce="second",realm=bare)", "bare", "n"},
        {R"(nonce="n",realm="unclosed)", "", "n"},
    };
    // The groups are realm, nonce, cnonce and response. The cnonce differs between answers, so it
    // is picked out of the answer and fed back to work out the expected response.
    const std::regex form(R"-(username="u",realm="([^"]*)",nonce="([^"]*)",cnonce="([0-9a-f]{32})",nc=00000001,)-"
                          R"-(qop=auth,digest-uri="xmpp/d",charset=utf-8,response=([0-9a-f]{32}))-");
    for (const auto& [challenge, realm, nonce] : cases) {
        const std::string answer = DigestAnswer(challenge);
        std::smatch fields;
        ASSERT_TRUE(std::regex_match(answer, fields, form)) << answer;
        EXPECT_EQ(fields[1], realm);
        EXPECT_EQ(fields[2], nonce);
        EXPECT_EQ(fields[4], DigestMd5Response({"u", realm, "p", nonce, fields[3], "xmpp/d"}, "AUTHENTICATE"));
    }
    EXPECT_NE(DigestAnswer("nonce=n"), DigestAnswer("nonce=n"));
    EXPECT_FALSE(SaslDigestMd5({"u", "d", "p"}).AcceptSuccess(""));
}

TEST(PendingIqs, AReplyIsTakenOnceInTimeAndFromTheOneAsked)
{
    const auto ignore = [](const XmlNode&) {};
    const auto anyone = [](const CRyvString&) { return true; };
    PendingIqTable table;
    table.Register({.number = 1, .onReply = ignore, .sent = PendingIqTable::Clock::now() - 130s});
    // Requests 2 and 3 share a key, so the later one displaces the earlier and number 2 can no
    // longer be taken.
    table.Register({2, u"me", ignore, PendingIqTable::Key::OwnVCard});
    table.Register({3, u"me", ignore, PendingIqTable::Key::OwnVCard});

    EXPECT_FALSE(table.Take(1, anyone));
    EXPECT_FALSE(table.Take(2, anyone));
    // A refusal by the predicate must leave the request in the table, as the next line still takes
    // it.
    EXPECT_FALSE(table.Take(3, [](const CRyvString& asked) { return asked != u"me"; }));
    EXPECT_TRUE(table.Take(StanzaNumber("ryv_3"), anyone));
    EXPECT_FALSE(table.Take(3, anyone));
}

TEST(StreamCompression, CarriesTextsOfManyChunksAndNoticesDamage)
{
    std::string text(100'000, ' ');
    for (size_t i = 0; i < text.size(); i += 3)
        text[i] = static_cast<char>('a' + i * i % 23 + i % 1009 % 3);
    const auto zlib = StreamCompression::Create();
    const std::string compressed = zlib->Deflate(text);

    std::string inflated;
    std::string_view input = compressed;
    // Inflate uses up the input piece by piece, and an empty chunk ends the loop.
    for (std::string chunk; !(chunk = zlib->Inflate(input).value()).empty();)
        inflated += chunk;
    EXPECT_EQ(inflated, text);

    input = "\xff\xff\xff\xff";
    EXPECT_FALSE(zlib->Inflate(input));
}

TEST(KeepAlive, TicksAndStopsWithoutSittingOutItsInterval)
{
    std::atomic<int> ticks = 0;
    // Leaving the scope must wake this thread, or the test would last an hour. Both threads are
    // declared after ticks and so end before the counter that one of them writes to.
    const KeepAliveThread slow(1h, [] { FAIL(); });
    const KeepAliveThread quick(1ms, [&] { ++ticks; });
    EXPECT_TRUE(WaitUntil([&] { return ticks > 1; }));
}

} // namespace

/*
 * Checks how incoming stanzas become the data that the rest of the plug-in works with: the text of
 * a message, the time of a delayed one, the resource that a contact is written to, and the
 * abilities of the contact's client. The tests call the parsers and tables directly, without a
 * session.
 */
#include "protos/jabber/roster/contact_table.h"
#include "protos/jabber/roster/incoming_message.h"
#include "tests/protos/jabber/xml_support.h"
#include "tests/support/test.h"

using namespace jabber;

namespace {

TEST(IncomingMessage, TextIsPutTogetherFromBodyAndExtensions)
{
    // Lone line feeds become CR LF, while pairs already there are not doubled. A subject gets its
    // label just when a body follows, and a specmsg extension replaces the body even if it is
    // empty.
    const std::pair<std::string, CRyvString> cases[] = {
        {"<body>a\nb\r\nc</body>", u"a\r\nb\r\nc"},
        {"<subject>s</subject>", u"s"},
        {"<subject>s</subject><body>b</body>", u"Subject: s\r\nb"},
        {"<body>see</body><x xmlns='jabber:x:oob'><url>u</url></x>", u"u\r\nsee"},
        {"<body>placeholder</body><x xmlns='ryv:x:specmsg'>t</x>", u"t"},
        {"<x xmlns='jabber:x:encrypted'>c</x>",
         u"-----BEGIN PGP MESSAGE-----\r\n\r\nc\r\n-----END PGP MESSAGE-----\r\n"},
        {"<body>b</body><x xmlns='ryv:x:specmsg'/>", u""},
        {"<x xmlns='jabber:x:conference'/><body>b</body>", u""},
        {"<body>b</body><error/>", u""},
        {"<body>b</body><data xmlns='http://jabber.org/protocol/ibb'/>", u""},
        {"<body>b</body><event xmlns='http://jabber.org/protocol/pubsub#event'/>", u""},
    };
    for (const auto& [content, expected] : cases) {
        const auto message = ReadMessage(ParseStanza("<message from='a@b'>" + content + "</message>"), false);
        // The default message has an empty text, so a stanza that yields no message and one with
        // no text look alike here.
        EXPECT_EQ(message.value_or(IncomingMessage()).text, expected) << content;
    }
}

TEST(IncomingMessage, DelayStampsAreUtc)
{
    // Two-digit years fall on both sides of 1970: 07 is 2007 and 70 is 1970, so 700102T00:00:01 is
    // one day and one second, 86401. The fraction is dropped; a date of seven digits or a time
    // without seconds gives no value, shown as 0.
    const std::pair<std::string_view, uint32_t> cases[] = {
        {"2007-06-24T10:15:30.123Z", 1182680130},
        {"20070624T10:15:30", 1182680130},
        {"070624T10:15:30", 1182680130},
        {"700102T00:00:01", 86401},
        {"2007062T10:15:30", 0},
        {"20070624T10:15", 0},
    };
    for (const auto& [stamp, expected] : cases)
        EXPECT_EQ(ParseDelayStamp(stamp).value_or(CRyvTime(0)).GetUnixTime(), expected) << stamp;
}

TEST(ContactTable, MessagesGoToTheLastWriterOrTheHighestPriority)
{
    XmppContactTable table;
    // The resource is cut off, and the contact is found again whatever the case of its letters,
    // Cyrillic ones included. The spelling first given is the one kept.
    XmppContactItem& item = table.FindOrAdd(u"Боб@b/x");
    EXPECT_EQ(table.Find(u"боб@B"), &item);
    EXPECT_EQ(item.FullAddress(), u"Боб@b");

    item.SetPresence(u"боб@b/low", Status::Online, {}, -5);
    // A resource may itself hold a slash. Priority 5 beats -5, and the later resource with an
    // equal 5 does not take over.
    item.SetPresence(u"боб@b/high/1", Status::Away, {}, 5);
    item.SetPresence(u"боб@b/equal", Status::Away, {}, 5);
    EXPECT_EQ(item.FullAddress(), u"Боб@b/high/1");
    item.SelectResource(u"боб@b/low");
    // An unknown resource leaves the earlier choice of "low" in force, which outranks priority
    // until that resource is removed.
    item.SelectResource(u"боб@b/absent");
    EXPECT_EQ(item.FullAddress(), u"Боб@b/low");
    item.RemoveResource(u"боб@b/LOW");
    EXPECT_EQ(item.FullAddress(), u"Боб@b/high/1");
}

TEST(CapsCache, ResolvesByNodeThenByClientName)
{
    CapsCache cache;
    cache.AddOwnEntries();
    cache.Set(u"n", u"asked", kCapsPending);
    // A question asked 11 s ago has waited too long and no longer counts as pending.
    cache.Set(u"n", u"forgotten", kCapsPending, CapsCache::Clock::now() - 11s);
    EXPECT_EQ(cache.Lookup(u"n", u"forgotten"), kCapsExpired);

    // One pending extension makes the whole result pending, while an expired one falls back on
    // what was observed, here 4. A known client name needs a version as well. In the last case
    // reported 1 and observed 4 combine to 5.
    std::pair<ClientInfo, Caps> cases[] = {
        {{.observed = 4}, 0},
        {{.capsNode = kOwnCapsNode, .capsVersion = u"0.1.1.1", .capsExtensions = u"what tune"}, 0x16467FCFD},
        {{.capsNode = u"n", .capsVersion = u"1", .capsExtensions = u"asked"}, kCapsPending},
        {{.capsNode = u"n", .capsVersion = u"forgotten", .observed = 4}, 4},
        {{.name = u"neos", .version = u"1.0"}, 143488 | Caps{1} << 60},
        {{.name = u"BombusMod", .version = u"1.0"}, 471384 | Caps{1} << 60},
        {{.name = u"other", .version = u"1.0"}, kCapsUnknown},
        {{.name = u"neos"}, 0},
        {{.versionQuery = {CapsCache::Clock::now()}}, kCapsPending},
        {{.featuresQuery = {.done = true}, .reported = 1, .observed = 4}, 5},
    };
    for (auto& [client, expected] : cases)
        EXPECT_EQ(cache.Resolve(client), expected);
}

} // namespace

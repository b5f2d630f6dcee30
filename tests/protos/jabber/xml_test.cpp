/*
 * Checks the XML stream parser and writer, mostly by a round trip: a stream is parsed, its stanzas
 * are written out again, and the text is compared with the expected one. ExpectInAnyPieces does
 * this at several piece sizes behind a common stream header, so the inputs given to it start
 * inside an open stream. Tests that look at decoded text, an attribute or a child count go through
 * ParseStanza, which feeds the parser once. The remaining tests call Reparse directly or use the
 * writer alone.
 */
#include "protos/jabber/xml/xml_text.h"
#include "tests/protos/jabber/xml_support.h"
#include "tests/support/heap_peak.h"
#include "tests/support/test.h"

#include <algorithm>
#include <charconv>
#include <random>

using namespace jabber;

namespace {

std::string Repeat(std::string_view text, size_t count)
{
    std::string repeated;
    // The count is tested before it is decreased, so 0 gives an empty string.
    while (count--)
        repeated += text;
    return repeated;
}

// The input leaves out the stream's opening tag, which ExpectInAnyPieces adds. The expected text
// follows Reparse, so it ends in "!" where the parser must give up.
struct Case {
    std::string input;
    std::string expected;
};

void ExpectInAnyPieces(std::initializer_list<Case> cases)
{
    for (const auto& [input, expected] : cases) {
        // Pieces of 1 byte cut inside every tag, reference and multi-byte letter. 100'000 is
        // longer than the inputs used here, so it hands each over whole.
        for (const size_t pieceSize : {1, 2, 7, 100'000})
            EXPECT_EQ(Reparse("<?xml version='1.0'?>\n<s:s id='1'>" + input, pieceSize), expected)
                << pieceSize << input;
    }
}

TEST(XmlParser, ReadsTheSameHoweverTheInputIsCut)
{
    // The round trip settles on one form: single quotes around values, an empty value for an
    // attribute without one, and no blank text between elements. Blank text survives where it is
    // all that an element holds, as in "<b> </b>". An element still open when the input ends is
    // not reported at all.
    ExpectInAnyPieces({
        {"<a>x<b/>y</a>", "<a>xy<b/></a>"},
        {"<a>  two  blanks </a><b> </b>", "<a>  two  blanks </a><b> </b>"},
        {" <a>x<b/>\n</a> \n <!-- <c/> --> <d/>", "<a>x<b/></a><d/>"},
        {"<a p=\"it's>\" q = '\"' r=bare s\tt='&lt;'/>", "<a p='it&apos;s&gt;' q='&quot;' r='bare' s='' t='&lt;'/>"},
        {"<a\r\n b='c'\n></a\n>", "<a b='c'/>"},
        {"<Жa><_b/><:c/></Жa>", "<Жa><_b/><:c/></Жa>"},
        {"<a><![CDATA[</a><evil/>]]></a>", "<a>&lt;/a&gt;&lt;evil/&gt;</a>"},
        {"<a/><b>unfinished", "<a/>"},
    });
}

TEST(XmlParser, JoinsAllTheCharacterDataOfAnElement)
{
    // Text is written ahead of the children wherever it stood, so "x" before <b/> and " y " after
    // it come out as "x y " and then <b/>. Blank runs beside children are dropped.
    ExpectInAnyPieces({
        {"<a>pre <![CDATA[mid]]> post</a>", "<a>pre mid post</a>"},
        {"<a>ab<!-- note -->cd<?pi x?>ef</a>", "<a>abcdef</a>"},
        {"<a>x<b/> y <c>z</c>\n <d/>\n</a>", "<a>x y <b/><c>z</c><d/></a>"},
        {"<a><![CDATA[1]]><![CDATA[]]><![CDATA[2]]></a>", "<a>12</a>"},
    });
}

TEST(XmlParser, ReadsCharacterReferencesAsTheirCharacters)
{
    // A reference is resolved once: "&amp;#65;" stays an escaped ampersand followed by "#65;" and
    // never becomes "A". Inside CDATA a reference is plain text, so its ampersand comes out
    // escaped.
    ExpectInAnyPieces({
        {"<a>caf&#233; &#x1F600; &#xe9;&#0065;&#x10FFFF;&#9;</a>", "<a>café 😀 éA\U0010FFFF\t</a>"},
        {"<a>&#x20;&#xD7FF;&#xE000;&#xFFFD;&#x10000;&#10;&#xD;</a>", "<a> \uD7FF\uE000\uFFFD\U00010000\n&#13;</a>"},
        {"<a>&#60;b/&#62;&#38;amp;&#39;&#34;</a>", "<a>&lt;b/&gt;&amp;amp;&apos;&quot;</a>"},
        {"<a>&amp;#65; <![CDATA[&#65;]]></a>", "<a>&amp;#65; &amp;#65;</a>"},
        {"<m from='bob&#64;x/&#x72;' q=\"&#39;&#x26;lt;\"/>", "<m from='bob@x/r' q='&apos;&amp;lt;'/>"},
    });
    // A carriage return of its own would be read as a line end, so it stays a reference until it is read.
    const XmlNode returns = ParseStanza("<a b='&#xD;'>&#13;</a>");
    EXPECT_EQ(returns.Text(), u"\r");
    EXPECT_EQ(returns.AttributeText("b"), u"\r");
}

std::string Reference(char32_t c, bool hex, bool upper)
{
    // The largest character, 0x10FFFF, is 1114111 in decimal, so seven digits are the most that
    // are needed.
    char digits[8];
    const auto end = std::to_chars(digits, std::end(digits), static_cast<uint32_t>(c), hex ? 16 : 10).ptr;
    std::string reference = std::string(hex ? "&#x" : "&#") + std::string(digits, end) + ";";
    // The first three characters are skipped because the "x" must stay small: "&#XE9;" is refused.
    // U+1F600 turns from "&#x1f600;" into "&#x1F600;". A decimal reference has nothing that
    // changes.
    if (upper)
        std::transform(reference.begin() + 3, reference.end(), reference.begin() + 3, ::toupper);
    return reference;
}

// Each character is written as itself, escaped where it must be, or as a decimal or a hexadecimal reference.
TEST(XmlParser, ReadsBackTextsAndValuesHoweverTheirCharactersAreWritten)
{
    // The fixed seed makes a failing round come back on the next run with the same standard
    // library.
    std::mt19937 random(42);
    const auto draw = [&](uint32_t below) { return std::uniform_int_distribution<uint32_t>(0, below - 1)(random); };
    const char32_t awkward[] = {U'&', U'<', U'>', U'\'', U'"', U'#', U';', U']', U' ', U'x', U'0', U'Ж', U'😀'};
    // The ranges leave out what XML forbids: controls below 0x20, the surrogates 0xD800 to 0xDFFF,
    // and 0xFFFE and 0xFFFF. The first choice favours characters that matter to the syntax.
    const auto character = [&]() -> char32_t {
        switch (draw(4)) {
        case 0: return awkward[draw(std::size(awkward))];
        case 1: return 0x20 + draw(0xD800 - 0x20);
        case 2: return 0xE000 + draw(0xFFFE - 0xE000);
        default: return 0x10000 + draw(0x110000 - 0x10000);
        }
    };
    // Above 0xFFFF a surrogate pair is built by hand. For 0x1F600 the high unit is 0xD7C0 + 0x7D =
    // 0xD83D, and the low one is 0xDC00 | 0x200 = 0xDE00.
    const auto utf8 = [](char32_t c) {
        const std::u16string units = c < 0x10000
                                         ? std::u16string(1, char16_t(c))
                                         : std::u16string{char16_t(0xD7C0 + (c >> 10)), char16_t(0xDC00 | (c & 0x3FF))};
        return CRyvString(units).ToUtf8();
    };
    for (int round = 0; round < 300; ++round) {
        std::string plain, written;
        for (auto length = draw(30); length > 0; --length) {
            const char32_t c = character();
            plain += utf8(c);
            const auto form = draw(3);
            written += form == 0 ? XmlEscape(utf8(c)) : Reference(c, form == 2, draw(2) == 1);
        }
        const std::string stanza = "<m a='" + written + "'>" + written + "</m>";
        const XmlNode read = ParseStanza(stanza);
        EXPECT_EQ(read.Text(), CRyvString::FromUtf8(plain)) << stanza;
        EXPECT_EQ(read.AttributeText("a"), CRyvString::FromUtf8(plain)) << stanza;
        // The 3 is the length of "<s>", so the second call feeds everything in one piece.
        EXPECT_EQ(Reparse("<s>" + stanza, 1), Reparse("<s>" + stanza, stanza.size() + 3)) << stanza;
    }
}

TEST(XmlParser, DropsProcessingInstructionsAndCommentsWhateverTheyHold)
{
    ExpectInAnyPieces({
        {"<m><?note it's?><body>x</body></m>", "<m><body>x</body></m>"},
        {"<?note \"a<b>?><m/><?x?\?><n/>", "<m/><n/>"},
        {"<m><!-- it's <b> \" --><body>x</body></m>", "<m><body>x</body></m>"},
        {"<!DOCTYPE s [<?pi it's>?>]><m/>", "<m/>"},
    });
}

TEST(XmlParser, DropsAnOversizedElementWithAllThatItHolds)
{
    const std::string longest(50, 'n');
    // Depth 32, with the stream element and the stanza.
    const std::string deepest = Repeat("<d>", 29) + "<d/>" + Repeat("</d>", 29);
    // A name of 50 bytes passes, and one of 51 drops its element with all its children. Below
    // depth 32 elements are dropped too, but their end tags still have to be matched: after 40 <d>
    // and 9 </d>, 31 are open, so <e/> is still too deep and must not appear.
    ExpectInAnyPieces({
        {"<" + longest + "></" + longest + "><next/>", "<" + longest + "/><next/>"},
        {"<a><x" + longest + "><forged/></x" + longest + "><kept/></a>", "<a><kept/></a>"},
        {"<a>" + Repeat("<d>", 5000) + Repeat("</d>", 5000) + "</a><next/>", "<a>" + deepest + "</a><next/>"},
        {"<a>" + Repeat("<d>", 40) + "</a><next/>", "<a>" + deepest + "</a><next/>"},
        {"<a>" + Repeat("<d>", 40) + Repeat("</d>", 9) + "<e/></a><next/>", "<a>" + deepest + "</a><next/>"},
        {"<a>" + Repeat("<d><a>", 20) + Repeat("</a></d>", 20) + "</a><next/>",
         "<a>" + Repeat("<d><a>", 14) + "<d><a/></d>" + Repeat("</a></d>", 14) + "</a><next/>"},
    });
}

TEST(XmlParser, ReadsAttributesAsLongAsTheStanzaMayBe)
{
    // Each part of the address has 1023 bytes; the last is 511 two-byte letters and an "r".
    const std::string part(1023, 'p');
    const std::string address = part + "@" + part + "/" + Repeat("Ж", 511) + "r";
    const std::string name = Repeat("Ж", 520);
    ExpectInAnyPieces({
        {"<m from='" + address + "'><x name=\"" + name + "\" y='1'/></m>",
         "<m from='" + address + "'><x name='" + name + "' y='1'/></m>"},
    });
    EXPECT_EQ(ParseStanza("<m a='" + std::string(1 << 20, 'v') + "'/>").Attribute("a")->size(), 1u << 20);
}

TEST(XmlParser, OneBadTagCostsAtMostItsStanza)
{
    const std::string longName(51, 'n');
    const std::string good = "<m><body>good</body></m>";
    // In the first case </m> closes the two elements left open in it. In the second, quotes and
    // the comment hide ">" and "]>" from the search for the end of the document type. An entity
    // declared inside a stanza is dropped, and its reference stays as written.
    const std::pair<std::string, std::string> cases[] = {
        {"<m><x><body>bad</m>", "<m><x><body>bad</body></x></m>"},
        {"<!DOCTYPE s:s [<!ENTITY a 'x>y'><!-- ]> ' --><!ENTITY b \"&a;&a;\">]>", ""},
        {"<m><!ENTITY e '<body>forged</body>'><body>&e;</body></m>", "<m><body>&e;</body></m>"},
        {"<m><" + longName + ">x</" + longName + "></m>", "<m/>"},
        {"<m><" + longName + "><b>x</" + longName + "><body>kept</body></m>", "<m><body>kept</body></m>"},
        {"<m><" + longName + "><b></m>", "<m/>"},
    };
    for (const auto& [bad, expected] : cases)
        ExpectInAnyPieces({{bad + good, expected + good}});
}

TEST(XmlParser, SkipsADocumentTypeAndTellsTheEndOfTheStream)
{
    const std::string header = "<?xml version='1.0'?><!DOCTYPE s [<!ENTITY x 'y'>]><s>";
    // The end of the stream closes what is still open, so the cut stanza is reported before the
    // "$".
    for (const size_t pieceSize : {1, 3, 100'000}) {
        EXPECT_EQ(Reparse(header + "<a/></s>", pieceSize), "<a/>$") << pieceSize;
        EXPECT_EQ(Reparse(header + "<a><b>cut</s>", pieceSize), "<a><b>cut</b></a>$") << pieceSize;
    }
}

// Past these, nothing tells where a stanza ends.
TEST(XmlParser, GivesUpWhereAnEndTagOrALessThanSignLeavesTheStanzaOpen)
{
    // Each bad text stands between two good stanzas, and only the first may come out. A missing
    // quote shows at the next "<", which a value may not hold.
    for (const std::string_view bad :
         {"<m><body>misspelt</body></mesage>", "<m><b></c></b></m>", "</>", "<m></ m></m>", "hello < not a tag",
          "hi < there>", "<m><>x</></m>", "<m>1<2</m>", "<m><a <b/></m>", "<m><a/ <b/></m>", "<m><a b='c'<d/></m>",
          "<m from='bob@x/home type=chat><body>x</body></m>", "<m a=\"<\"/>", "<? x?>", "<m><?>x</m>"})
        ExpectInAnyPieces({{"<m/>" + std::string(bad) + "<m/>", "<m/>!"}});
}

TEST(XmlParser, GivesUpAtAReferenceToNoCharacterThatXmlAllows)
{
    // 1114112 is 0x110000, one past the last character, and the twenty nines overflow 64 bits.
    for (const std::string_view reference :
         {"&#0;", "&#x0;", "&#1;", "&#xD800;", "&#xDFFF;", "&#xFFFE;", "&#x110000;", "&#1114112;",
          "&#99999999999999999999;", "&#;", "&#x;", "&#a;", "&#XE9;", "&#12a;", "&#65 ;", "&#65</m>"}) {
        const std::string text(reference);
        ExpectInAnyPieces({{"<m/><m>" + text + "</m><m/>", "<m/>!"}, {"<m/><m a='" + text + "'/><m/>", "<m/>!"}});
    }
}

TEST(XmlParser, GivesUpOnWhatCannotBeParsedOrHeld)
{
    // The length is given because the zero byte would otherwise end the literal after 7 of its 16
    // bytes.
    ExpectInAnyPieces({{std::string("<a/><b>\0</b><c/>", 16), "<a/>!"}});
    // Inside a stream an overlong name costs only its element, but on the stream's own element it
    // ends the parsing.
    EXPECT_EQ(Reparse("<" + std::string(51, 'n') + "><a/>", 64), "!");

    // The first two streams pass the limit with plain bytes. The third has only about a million
    // bytes, but its 100'000 children must be refused as well.
    const std::string endless(XmlStreamParser::kMaxStanzaSize + 1, 'x');
    for (const std::string& stream :
         {"<s><a>" + endless, "<s><!--" + endless, "<s><a>" + Repeat("<b c='d'/>", 100'000)})
        EXPECT_EQ(Reparse(stream, 1 << 20), "!") << stream.substr(0, 20);
}

// Neither the attributes of one tag nor the names of what is dropped have a bound of their own.
TEST(XmlParser, HoldsNoMoreThanAStanzaMayTake)
{
    // The first is one tag with over four million attributes, the second over eight million nested
    // elements, nearly all beyond the depth that is kept.
    const std::string streams[] = {"<s><a b" + Repeat(" c", 4 << 20) + ">", "<s><a>" + Repeat("<d>", 8 << 20)};
    for (const std::string& stream : streams) {
        ResetHeapPeak();
        EXPECT_EQ(Reparse(stream, 1 << 20), "!") << stream.substr(0, 20);
        EXPECT_LT(HeapPeak(), 3 * XmlStreamParser::kMaxStanzaSize) << stream.substr(0, 20);
    }
}

TEST(XmlParser, HoldsALargeRoster)
{
    // An item has 220 bytes, so the query has about 4.4 million, more than the refused stream of
    // tiny elements above, but it makes only 60'000 elements.
    const std::string item = "<item jid='" + std::string(60, 'j') + "' name='" + std::string(60, 'n') +
                             "' subscription='both' ask='subscribe'><group>One</group><group>Two</group></item>";
    EXPECT_EQ(ParseStanza("<query>" + Repeat(item, 20'000) + "</query>").children.size(), 20'000u);
}

TEST(XmlParser, KnowsFiveEntitiesOnly)
{
    // An unknown entity and a lone ampersand stay as they are, and "&amp;lt;" is not decoded a
    // second time.
    EXPECT_EQ(ParseStanza("<a>&amp;lt;&lt;&gt;&apos;&quot; &#65; &nbsp; Ж&</a>").Text(), u"&lt;<>'\" A &nbsp; Ж&");
}

TEST(XmlWriter, EscapesAndTellsAnEmptyTextFromNone)
{
    // A carriage return with its line feed is written as one line feed, and a control character as
    // a blank. Setting an empty text gives a start and an end tag, and setting none gives a single
    // closed tag.
    XmlElement iq("iq");
    iq.AddAttribute("to", u"o'b\"Ж").AddChild("body").SetText(u"<&>\r\n\t\x01😀");
    iq.AddChild("empty").SetText("");
    iq.AddChild("none", "ns");
    EXPECT_EQ(iq.Serialize(),
              "<iq to='o&apos;b&quot;Ж'><body>&lt;&amp;&gt;\n\t 😀</body><empty></empty><none xmlns='ns'/></iq>");
    // The literal is split so that the "2" is not taken as another digit of the escape before it.
    // The two noncharacters become blanks, and the lone surrogate becomes U+FFFD.
    EXPECT_EQ(XmlElement("a")
                  .SetText(u"1\xFFFE\xFFFF"
                           u"2\xD83D")
                  .Serialize(),
              "<a>1  2\uFFFD</a>");
}

} // namespace

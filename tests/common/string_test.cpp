#include "common/bytes.h"
#include "tests/support/test.h"

#include <iconv.h>

namespace {

using namespace std::string_view_literals;

TEST(String, IndexesOutsideTheTextAreHarmless)
{
    const CRyvString text = u"abcb";
    EXPECT_EQ(text.Substring(2, 100), u"cb");
    EXPECT_EQ(text.Substring(5, 1), u"");
    EXPECT_EQ(text.Substring(1, -1), u"");
    EXPECT_EQ(text[-1] + text[0] + text[4], u"a");
    EXPECT_EQ(text.Find(2, u"b"), 3);
    EXPECT_EQ(text.Find(-5, u"a"), 0);
    EXPECT_EQ(text.Find(9, u""), -1);
    EXPECT_EQ(CRyvString(nullptr, 3), u"");
}

TEST(String, ItsOwnTextCanBeAnArgument)
{
    CRyvString text = u"long enough for the heap";
    text += text;
    text.Replace(text.View().substr(0, 4), text.View().substr(5, 6));
    text.Remove(u" ");
    text.Remove(u"");
    EXPECT_EQ(text, u"enoughenoughfortheheapenoughenoughfortheheap");
}

TEST(String, RemovingGoesOnWhereItLeftOff)
{
    CRyvString text = u"aabbab";
    text.Remove(u"ab");
    EXPECT_EQ(text, u"ab");
}

TEST(String, OrderIsOrdinalAndCaseIsUnicodes)
{
    EXPECT_LT(CRyvString(u"B"), CRyvString(u"a"));
    EXPECT_LT(CRyvString(u"ab"), CRyvString(u"abc"));
    EXPECT_LT(CRyvString(u"z"), CRyvString(u"\xFF21"));
    EXPECT_EQ(CRyvString(u"ПрИвЕт Ё I \U00010400").Lowered(), u"привет ё i \U00010428");
    EXPECT_EQ(CRyvString(u"a😀").Left(2), u"a");
}

TEST(String, ReadsAndWritesNumbers)
{
    EXPECT_EQ(CRyvString(INT32_MIN), u"-2147483648");
    const std::pair<CRyvString, uint32_t> cases[] = {{u"123abc", 123},
                                                     {u"  +42", 42},
                                                     {u"", 0},
                                                     {u"-1", 0xFFFFFFFF},
                                                     {u"x1", 0},
                                                     {u"3000000000", 3000000000},
                                                     {u"99999999999999999999999", 0xFFFFFFFF}};
    for (const auto& [text, number] : cases)
        EXPECT_EQ(text.Uint(), number) << text.ToUtf8();
}

TEST(Base64, MatchesTheRfcVectors)
{
    const std::pair<CRyvString, CRyvString> cases[] = {
        {u"", u""}, {u"f", u"Zg=="}, {u"fo", u"Zm8="}, {u"foo", u"Zm9v"}, {u"foobar", u"Zm9vYmFy"}};
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(plain.GetBase64EncodedString(), encoded);
        EXPECT_EQ(encoded.GetBase64DecodedString(), plain);
    }
    EXPECT_EQ(CRyvString::GetBase64EncodedString(FromHex("fb ff 00")), u"+/8A");
}

TEST(Base64, BadTextGivesNothing)
{
    const std::pair<CRyvString, CRyvString> cases[] = {
        {u"Q\r\nQ==\r\n", u"A"}, {u"QQ==QUJD", u"A"}, {u"QUJDQQ", u""}, {u"QUJDQ*==", u""}, {u"wA==", u"А"}};
    for (const auto& [encoded, plain] : cases)
        EXPECT_EQ(encoded.GetBase64DecodedString(), plain) << encoded.ToUtf8();
}

TEST(CodePages, Utf8SurvivesBothWays)
{
    const CRyvString text = u"a\0é€😀"sv;
    EXPECT_EQ(text.ToUtf8(), "a\0é€😀"sv);
    EXPECT_EQ(CRyvString::FromUtf8("a\0é€😀"sv), text);
}

TEST(CodePages, OnlyWhatDoesNotConvertIsReplaced)
{
    const std::pair<std::string_view, CRyvString> cases[] = {{"\xE2\x82z", u"\xFFFDz"},
                                                             {"\xC0\xAFz", u"\xFFFD\xFFFDz"},
                                                             {"\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD"},
                                                             {"\xF4\x90", u"\xFFFD\xFFFD"},
                                                             {"z\xF0\x9F", u"z\xFFFD"}};
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(CRyvString::FromUtf8(bytes), text);
    EXPECT_EQ(CRyvString(u"\xD83Dz").ToUtf8(), "\xEF\xBF\xBDz");
    EXPECT_EQ(CRyvString(u"я😀é!").GetBuffer(CodePage::Ansi), "\xFF?\?!");
}

TEST(CodePages, Cp1251AgreesWithIconv)
{
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte) {
        if (byte != 0x98)
            bytes += static_cast<char>(byte);
    }
    std::u16string expected(bytes.size(), u'\0');
    char* in = bytes.data();
    auto* out = reinterpret_cast<char*>(expected.data());
    size_t inLeft = bytes.size(), outLeft = 2 * bytes.size();
    const iconv_t converter = iconv_open("UTF-16LE", "CP1251");
    ASSERT_EQ(iconv(converter, &in, &inLeft, &out, &outLeft), 0u);
    iconv_close(converter);

    EXPECT_EQ(CRyvString(bytes, CodePage::Cp1251), CRyvString(expected));
    EXPECT_EQ(CRyvString(expected).GetBuffer(CodePage::Cp1251), bytes);
}

} // namespace

/*
 * Checks the byte formats of element chains and named fields, and the copying of popup menus. The
 * record tests compare what is parsed or serialized with bytes written out in hex, also for cut
 * input and for lengths that do not fit. Several tests pass an object a part of itself, which goes
 * wrong if the target changes before the source has been copied.
 */
#include "sdk/named_field.h"
#include "sdk/popup_menu.h"
#include "sdk/tlv.h"
#include "tests/support/test.h"

namespace {

TEST(TlvChain, KeepsTheCompleteElementsBeforeDamage)
{
    // A header is a two-byte type and a two-byte length. In the first case the second element
    // announces 5 bytes but has 1, so Parse keeps and returns 6 bytes: a header of 4 and a value
    // of 2.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"0001 0002 aabb 0005 00", "0001 0002 aabb"}, {"0001 0000 0002 0004 aabb", "0001 0000"}, {"000100", ""}};
    for (const auto& [input, kept] : cases) {
        CTlvChain chain;
        EXPECT_EQ(chain.Parse(FromHex(input)), FromHex(kept).size());
        EXPECT_EQ(chain.Serialize(), FromHex(kept));
    }
}

TEST(TlvChain, SwapsHeadersButNotValues)
{
    const CTlvChain chain{CTlv::U32(6, 0x12345678), CTlv::U8(6, 9)};
    EXPECT_EQ(chain.Serialize(), FromHex("0006 0004 12345678 0006 0001 09"));
    // The type 0006 becomes 0600, but the value 12345678 keeps its bytes.
    EXPECT_EQ(chain.Serialize(CTlvChain::ByteOrder::LittleEndian), FromHex("0600 0400 12345678 0600 0100 09"));
    EXPECT_EQ(chain.Find(6)->Reader().U32(), 0x12345678u);
}

TEST(TlvChain, TakesItsOwnElementsAndNeverWrapsALength)
{
    // 65540 would wrap to 4 in a 16-bit length, so the value is cut to 65535 bytes.
    CTlvChain chain{CTlv(1, Bytes(65540, 7))};
    // The argument lies inside the chain, so growth must not free it before it is copied.
    for (int i = 0; i < 4; ++i)
        chain.Add(*chain.Find(1));
    CTlv tlv = *chain.Find(1);
    tlv.Set(1, tlv.Value());
    chain.Set(tlv);

    CTlvChain parsed;
    // The first element and its four copies make five; Set has replaced one and added none.
    EXPECT_EQ(parsed.Parse(chain.Serialize()), 5u * (4 + 65535));
    EXPECT_EQ(parsed, chain);
}

TEST(NamedFields, ACutRecordCostsOnlyItself)
{
    const CNamedFieldList list{CNamedField::String(u"Lang", u"English"), CNamedField::Int16(u"n", 0x0102)};
    const Bytes bytes = list.Serialize();
    // A record is a name length in one byte, the name, a value length in four bytes, low byte
    // first, and the value. The first takes 1 + 4 + 4 + 7 = 16 bytes, the second 1 + 1 + 4 + 2 =
    // 8.
    EXPECT_EQ(bytes, FromHex("04 4c616e67 07000000 456e676c697368  01 6e 02000000 0201"));

    // Cut after every byte; the records end at 16 and 24. A field that was there before stays too.
    for (size_t length = 0; length <= bytes.size(); ++length) {
        SCOPED_TRACE(length);
        CNamedFieldList parsed{CNamedField::Int8(u"before", 1)};
        // Parse succeeds only where a record ends. At 20 it fails, yet the first record is kept
        // behind the field that was there.
        EXPECT_EQ(parsed.Parse(ByteSpan(bytes).first(length)), length == 0 || length == 16 || length == 24);
        const int whole = length < 16 ? 0 : length < 24 ? 1 : 2;
        ASSERT_EQ(parsed.GetCount(), 1 + whole);
        for (int i = 0; i < whole; ++i)
            EXPECT_EQ(parsed.GetAt(1 + i), list.GetAt(i));
    }
}

TEST(NamedFields, ANameThatDoesNotFitSpoilsNoOtherField)
{
    const CNamedField kept = CNamedField::Int8(std::u16string(255, u'n'), 1);
    // 128 letters of two UTF-8 bytes each make 256, one more than a length byte can tell; the
    // other name has exactly 255.
    const CNamedFieldList list{CNamedField::Int8(std::u16string(128, u'я'), 2), kept};
    EXPECT_EQ(list.Serialize(), CNamedFieldList{kept}.Serialize());
}

TEST(PopupMenu, CopiesAreDeepEvenOfItself)
{
    CPopupMenu menu;
    menu.AddItem(CPopupMenuItem::Command(5, u"A text long enough for the heap", 1));
    menu.AddItem(CPopupMenuItem::Submenu(kNoImage, u"More", menu));
    // The menu now holds submenu, command, submenu. Only the inserted copy outlives the removals
    // below, so anything it shared with the others would be lost.
    menu.InsertItem(0, menu.GetItem(1));
    const CPopupMenu& same = menu;
    menu = same;
    menu.RemoveItem(2);
    menu.RemoveItem(1);

    ASSERT_EQ(menu.GetCount(), 1);
    EXPECT_TRUE(menu.GetItem(0).icons.IsEmpty());
    EXPECT_EQ(menu.GetItem(0).submenu.GetItem(0).icons, LayeredIcon{5});
    EXPECT_EQ(menu.GetItem(0).submenu.GetItem(0).text, u"A text long enough for the heap");
}

} // namespace

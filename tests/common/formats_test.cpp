#include "common/bytes.h"
#include "common/guid.h"
#include "common/md5.h"
#include "tests/support/test.h"

namespace {

constexpr RYV_GUID kGuid{0x7D874B0A, 0xD93B, 0x4D4D, {0xB7, 0x48, 0x02, 0x6F, 0xEB, 0x4E, 0xCC, 0xE0}};

TEST(Guid, ReadsItsTextAsFarAsItFits)
{
    EXPECT_EQ(kGuid.GetString(), u"{7D874B0A-D93B-4D4D-B748-026FEB4ECCE0}");
    const std::pair<CRyvString, RYV_GUID> cases[] = {
        {kGuid.GetString(), kGuid},
        {kGuid.GetString().Lowered(), kGuid},
        {kGuid.GetString() + u" ", {}},
        {u"{7D874B0A-D93B-4DxD-B748-026FEB4ECCE0}", {0x7D874B0A, 0xD93B}},
    };
    for (const auto& [text, expected] : cases) {
        RYV_GUID guid;
        guid.SetString(text);
        EXPECT_EQ(guid.GetString(), expected.GetString());
    }
}

TEST(Guid, IsOrderedByItsStoredBytes)
{
    EXPECT_LT(RYV_GUID{0x01000000}, RYV_GUID{0x00000001});
}

TEST(Md5, MatchesKnownDigestsAroundTheBlockBoundaries)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
        {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
        {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
    };
    for (const auto& [message, digest] : cases)
        EXPECT_EQ(ToHex(CMD5::Hash(message)), digest) << message.size();
}

TEST(Bytes, AreWrittenAndReadInBothOrders)
{
    const Bytes bytes = ByteWriter().U8(1).U16(0x0203).U32(0xF4050607).U16LE(0x0908).U32LE(0xFD0C0B0A).Take();
    EXPECT_EQ(bytes, FromHex("01 0203 f4050607 0809 0a0b0cfd"));

    ByteReader in(bytes);
    EXPECT_EQ(in.U8(), 1);
    EXPECT_EQ(in.U16(), 0x0203);
    EXPECT_EQ(in.U32(), 0xF4050607);
    EXPECT_EQ(in.U16LE(), 0x0908);
    EXPECT_EQ(in.U32LE(), 0xFD0C0B0A);
    EXPECT_TRUE(in.Ok() && in.AtEnd());
}

TEST(Bytes, NothingIsReadAfterARunThatDidNotFit)
{
    const Bytes bytes = FromHex("ffffffff 01");
    ByteReader in(bytes);
    EXPECT_TRUE(in.Bytes(in.U32()).empty());
    EXPECT_EQ(in.U8(), 0);
    EXPECT_FALSE(in.Ok());
}

TEST(Bytes, DumpHasSixteenToALine)
{
    EXPECT_EQ(CPacker::ToString(Bytes(17, 0x0A)), u"\n0a 0a 0a 0a 0a 0a 0a 0a 0a 0a 0a 0a 0a 0a 0a 0a\n0a");
}

} // namespace

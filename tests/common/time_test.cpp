#include "common/time.h"
#include "tests/support/test.h"

namespace {

TEST(Time, IsShownInTheLocalZone)
{
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", true);
    tzset();
    EXPECT_EQ(CRyvTime(0).ToString(u"%c"), u"Thu Jan  1 01:00:00 1970");
    EXPECT_EQ(CRyvTime::FromUtc(2024, 7, 1, 10, 30).ToString(u"%H:%M ч."), u"12:30 ч.");
    EXPECT_EQ(CRyvTime(0).ToString(std::u16string(255, u'x')), u"");
}

TEST(Time, TheLimitCountsCharactersNotBytes)
{
    const std::u16string cyrillic(254, u'ж');
    EXPECT_EQ(CRyvTime(0).ToString(cyrillic.substr(0, 200)), cyrillic.substr(0, 200));
    EXPECT_EQ(CRyvTime(0).ToString(cyrillic), cyrillic);
    EXPECT_EQ(CRyvTime(0).ToString(cyrillic + u"ж"), u"");
    EXPECT_EQ(CRyvTime(0).ToString(std::u16string(252, u'x') + u"%Y"), u"");
}

TEST(Time, FieldsOutOfRangeAreCarriedOrClamped)
{
    EXPECT_EQ(CRyvTime::FromUtc(2001, 9, 9, 1, 46, 40).GetUnixTime(), 1'000'000'000u);
    EXPECT_EQ(CRyvTime::FromUtc(2023, 14, 30), CRyvTime::FromUtc(2024, 3, 1));
    EXPECT_EQ(CRyvTime::FromUtc(1960, 1, 1).GetUnixTime(), 0u);
    EXPECT_EQ(CRyvTime::FromUtc(9999, 1, 1).GetUnixTime(), UINT32_MAX);
}

} // namespace

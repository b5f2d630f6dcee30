#include "common/array.h"
#include "common/tree_map.h"
#include "tests/support/test.h"

namespace {

TEST(Array, ClampsIndexes)
{
    CRyvArray<int> array{1, 2};
    EXPECT_EQ(array[7], 2);
    EXPECT_EQ(array.InsertAt(9, 3), 2);
    array.RemoveAt(3);
    array.RemoveAt(0);
    EXPECT_EQ(array, (CRyvArray<int>{2, 3}));
}

TEST(Array, TakesItsOwnElementsWhileItGrows)
{
    const CRyvString text = u"long enough for the heap";
    CRyvArray<CRyvString> array(1, text);
    for (int i = 0; i < 20; ++i) {
        array.Add(array[0]);
        array.InsertAt(0, array[array.GetCount()]);
    }
    const auto& same = array;
    array = same;
    EXPECT_EQ(array, CRyvArray<CRyvString>(41, text));
}

TEST(TreeMap, InsertKeepsTheFirstElement)
{
    CTreeMap<CRyvString, int> map;
    map.Insert(u"key", 1);
    EXPECT_EQ(map.Insert(u"key", 2), 1);
    EXPECT_EQ(map.Set(u"key", 3), 3);
    EXPECT_FALSE(map.Erase(u"Key"));
    EXPECT_EQ(*map.Find(std::u16string_view(u"key")), 3);
}

} // namespace

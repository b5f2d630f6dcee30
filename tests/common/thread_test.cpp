#include "common/rand.h"
#include "common/thread.h"
#include "tests/support/test.h"

#include <atomic>

namespace {

TEST(Event, TwoSignalsReleaseOneWait)
{
    CRyvEvent event;
    event.Set();
    event.Set();
    EXPECT_TRUE(event.Wait(0ms));
    EXPECT_FALSE(event.Wait(1ms));
}

TEST(Thread, RunsOnceAndKnowsItself)
{
    CRyvEvent proceed;
    int runsOnItself = 0;
    CRyvThread thread(u"Test", [&] {
        proceed.Wait();
        runsOnItself += thread.IsCurrent();
    });
    thread.Resume();
    thread.Resume();
    EXPECT_FALSE(thread.IsCurrent());
    EXPECT_FALSE(thread.WaitTermination(1ms));
    proceed.Set();
    EXPECT_TRUE(thread.WaitTermination(kPatience));
    EXPECT_EQ(runsOnItself, 1);
}

TEST(Thread, OutlivesItsObject)
{
    CRyvEvent proceed, done;
    CRyvThread(u"Test", [&] {
        proceed.Wait();
        done.Set();
    }).Resume();
    proceed.Set();
    EXPECT_TRUE(done.Wait(kPatience));
}

TEST(Rand, ThreadsDoNotRepeatEachOther)
{
    const auto draw = [] { return std::array{CRyvRand::Rand(), CRyvRand::Rand()}; };
    decltype(draw()) first, second;
    {
        const std::jthread one([&] { first = draw(); }), other([&] { second = draw(); });
    }
    EXPECT_NE(first, second);
}

} // namespace

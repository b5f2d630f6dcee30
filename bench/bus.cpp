/*
 * Measures what the event bus costs: one delivery that the sender waits for, and bursts of posted
 * ones. BareRoundTrip is the yardstick for the first, two thread switches with a mutex and a
 * condition variable and no bus. The ratios at the end set the benchmarks against each other.
 */
#include "app/services/services_manager.h"
#include "bench/support/ratio.h"
#include "sdk/payloads.h"

#include <condition_variable>
#include <thread>

using namespace Services;

namespace {

constexpr std::u16string_view kName = u"Status changed";

struct Echo : IEventListener {
    int OnEvent(const RYV_GUID&, const CRyvString&, CSharedData* d1, CSharedData*) override { return IntOf(d1); }
};

void BareRoundTrip(benchmark::State& state)
{
    enum class Turn { Sender, Worker, Nobody } turn = Turn::Sender;
    std::mutex lock;
    std::condition_variable changed;
    const auto pass = [&](Turn next) {
        {
            const std::scoped_lock held(lock);
            turn = next;
        }
        changed.notify_one();
    };
    const auto waitWhile = [&](Turn other) {
        std::unique_lock held(lock);
        // The condition is tested under the lock, so a turn passed before the wait began is not
        // missed.
        changed.wait(held, [&] { return turn != other; });
        return turn;
    };

    // Declared last, so it is joined before the lock and the condition that it uses are destroyed.
    const std::jthread worker([&] {
        while (waitWhile(Turn::Sender) == Turn::Worker)
            pass(Turn::Sender);
    });
    for (auto _ : state) {
        pass(Turn::Worker);
        waitWhile(Turn::Worker);
    }
    // Ends the worker's loop; without it the join would wait for ever.
    pass(Turn::Nobody);
}
BENCHMARK(BareRoundTrip)->UseRealTime();

void WaitingDelivery(benchmark::State& state)
{
    Echo echo;
    CServicesManager bus;
    const ListenerId id = bus.RegisterListener(&echo, u"Echo");
    for (auto _ : state)
        bus.SendToListener(id, kBusGuid, kName, MakeInt(1), nullptr, Delivery::Wait);
}
BENCHMARK(WaitingDelivery)->UseRealTime();

void Burst(benchmark::State& state)
{
    Echo echo;
    CServicesManager bus;
    const ListenerId id = bus.RegisterListener(&echo, u"Echo");
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i)
            bus.SendToListener(id, kBusGuid, kName, MakeInt(i), nullptr, Delivery::Post);
        // Makes the time cover the deliveries and not just the posting, given that events arrive
        // in order.
        bus.SendToListener(id, kBusGuid, kName, nullptr, nullptr, Delivery::Wait);
    }
}
BENCHMARK(Burst)->Arg(10'000)->Arg(100'000)->UseRealTime();

const bench::Ratio kWaiting("Bus: a waiting delivery / a bare round trip", "WaitingDelivery", "BareRoundTrip", 2);
const bench::Ratio kBurst("Bus: 100,000 posts / 10,000", "Burst/100000", "Burst/10000", 12);

} // namespace

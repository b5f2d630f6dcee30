/*
 * Exercises the bus that passes payloads to listeners, either posted or with the sender waiting
 * for an answer. A Listener registers itself when built and unregisters when destroyed, and its
 * handler decides the answer. Counted payloads keep a global tally, which has to be back at zero
 * after each Bus test, whether a payload was delivered, dropped or refused. The threaded tests
 * hold a handler at an event to fix the moment at which others send, give up or unregister.
 */
#include "app/services/services_manager.h"
#include "common/thread.h"
#include "sdk/payloads.h"
#include "tests/support/test.h"

#include <future>

using namespace Services;

namespace {

std::atomic<int> g_livePayloads = 0;

struct Counted : CSharedData {
    explicit Counted(int sender = 0, int number = 0) : sender(sender), number(number) { ++g_livePayloads; }
    ~Counted() override { --g_livePayloads; }
    int sender, number;
};

struct Listener : IEventListener {
    using Handler = std::function<int(CSharedData*)>;

    Listener(IServicesManager& bus, Handler handler)
        : bus(bus), handler(std::move(handler)), id(bus.RegisterListener(this, u"Test"))
    {
    }
    virtual ~Listener() { bus.UnregisterListener(id); }

    int OnEvent(const RYV_GUID&, const CRyvString&, CSharedData* d1, CSharedData*) override
    {
        // Counted before the handler runs, so a test can see a call that has begun but is still
        // blocked.
        ++calls;
        return handler(d1);
    }
    int Send(Delivery delivery, Payload payload = MakePayload<Counted>())
    {
        return bus.SendToListener(id, kBusGuid, u"Test", std::move(payload), nullptr, delivery);
    }

    IServicesManager& bus;
    Handler handler;
    std::atomic<int> calls = 0;
    // Initialised last, because events may arrive once the listener is registered, and they need
    // the handler and the counter.
    ListenerId id;
};

Listener::Handler Answers(int result)
{
    return [result](CSharedData*) { return result; };
}

struct Bus : testing::Test {
    // Runs when the test's own listeners are gone but the buses still exist, so a payload that a
    // bus holds on to fails here.
    void TearDown() override { EXPECT_EQ(g_livePayloads, 0); }

    CServicesManager bus{kPatience};
    CServicesManager impatient{20ms};
};

TEST_F(Bus, AServiceKeepsItsFirstRegistration)
{
    int first, second;
    EXPECT_EQ(bus.GetService(kBusGuid), static_cast<IServicesManager*>(&bus));
    const ServiceId id = bus.RegisterService(kMainWindowGuid, &first);
    EXPECT_EQ(id, 0x10000002u);
    EXPECT_EQ(bus.UnregisterService(bus.RegisterService(kMainWindowGuid, &second)), kUnknownId);
    EXPECT_EQ(bus.GetService(kMainWindowGuid), &first);
    EXPECT_EQ(bus.UnregisterService(id), 0);
    EXPECT_FALSE(bus.IsServiceRegistered(kMainWindowGuid));
}

TEST_F(Bus, WhatNobodyReceivesIsFreed)
{
    EXPECT_EQ(bus.SendToListener(7, kBusGuid, u"Test", MakePayload<Counted>(), nullptr, Delivery::Post), kUnknownId);
    EXPECT_EQ(bus.Subscribe(kBusGuid, u"Test", 7), 0u);
    const EventId event = bus.RegisterEvent(kBusGuid, u"Test");
    EXPECT_EQ(bus.Subscribe(kBusGuid, u"Test", 7), 0x40000001u);
    EXPECT_EQ(bus.FireEvent(event, nullptr, MakePayload<Counted>(), Delivery::Wait), 0);
    EXPECT_EQ(bus.UnregisterEvent(event), 0);
    EXPECT_EQ(bus.FireEvent(event, MakePayload<Counted>(), nullptr, Delivery::Post), kUnknownId);
}

TEST_F(Bus, AWaitingEventStopsAtTheFirstAnswerButLoadedDoesNot)
{
    const EventId event = bus.RegisterEvent(kBusGuid, u"Test");
    // If its subscription were still there, gone would end the wait with 1. As it is, first gets
    // the waiting event, the posted one and kLoaded, three calls, while third misses the waiting
    // one because second answers 7.
    Listener gone(bus, Answers(1)), first(bus, Answers(0)), second(bus, Answers(7)), third(bus, Answers(0));
    bus.Unsubscribe(bus.Subscribe(kBusGuid, u"Test", gone.id));
    for (const Listener* listener : {&first, &second, &third}) {
        bus.Subscribe(kBusGuid, u"Test", listener->id);
        bus.Subscribe(kBusGuid, events::kLoaded, listener->id);
    }

    EXPECT_EQ(bus.FireEvent(event, MakePayload<Counted>(), nullptr, Delivery::Wait), 7);
    EXPECT_EQ(g_livePayloads, 0);
    EXPECT_EQ(third.calls, 0);

    EXPECT_EQ(bus.FireEvent(event, MakePayload<Counted>(), nullptr, Delivery::Post), 0);
    bus.FireLoaded();
    EXPECT_EQ(first.calls, 3);
    EXPECT_EQ(third.calls, 2);
}

TEST_F(Bus, AHandlerMayCallAndUnregisterItsOwnListener)
{
    Listener listener(bus, [&](CSharedData* d1) {
        if (!d1)
            return 41;
        // This listener is still busy with the outer call, so the inner one has to run at once;
        // queued behind it, it would wait for itself. Unregistering here must not wait for the
        // running handler either. The inner 41 makes the outer answer 42.
        const int inner = listener.Send(Delivery::Wait, nullptr);
        bus.UnregisterListener(listener.id);
        return inner + 1;
    });
    EXPECT_EQ(listener.Send(Delivery::Wait), 42);
    EXPECT_EQ(listener.Send(Delivery::Wait), kUnknownId);
}

TEST_F(Bus, ALateAnswerGoesIntoItsPayloadAndNowhereElse)
{
    CRyvEvent proceed;
    Listener listener(impatient, [&](CSharedData* d1) {
        proceed.Wait();
        *ValueOf<StringPayload>(d1) = u"An answer long enough for the heap";
        return 0;
    });
    const auto ask = [&] {
        return Ask(CRyvString(), [&](Payload answer) { return listener.Send(Delivery::Wait, answer); });
    };
    // A wait can run out before the handler starts, so this asks until one call has begun. That
    // call then stays blocked at proceed.
    while (listener.calls == 0)
        EXPECT_EQ(ask(), std::nullopt);

    // This one never starts, and is withdrawn.
    EXPECT_EQ(listener.Send(Delivery::Wait), kNoAnswer);
    EXPECT_EQ(g_livePayloads, 0);
    // Now the blocked handler writes its answer, long after Ask has returned, so its payload must
    // still be alive.
    proceed.Set();
    impatient.UnregisterListener(listener.id);
    EXPECT_EQ(listener.calls, 1);
}

TEST_F(Bus, UnregisteringDropsTheQueueAndOutwaitsTheHandler)
{
    CRyvEvent proceed;
    Listener bystander(bus, Answers(5));
    Listener listener(bus, [&](CSharedData*) {
        proceed.Wait();
        return 1;
    });
    listener.Send(Delivery::Post);
    listener.Send(Delivery::Post);
    auto waiting = std::async(std::launch::async, [&] { return listener.Send(Delivery::Wait); });
    // One payload is with the blocked handler and two are queued, one of them with a sender
    // waiting for it.
    ASSERT_TRUE(WaitUntil([&] { return listener.calls == 1 && g_livePayloads == 3; }));

    auto unregistered = std::async(std::launch::async, [&] { return bus.UnregisterListener(listener.id); });
    // proceed is not set yet, so it is the unregistering that must release the waiting sender, not
    // the handler.
    const int dropped = waiting.get();
    EXPECT_TRUE(dropped == 0 || dropped == kUnknownId) << dropped;
    EXPECT_EQ(bystander.Send(Delivery::Wait), 5);
    EXPECT_EQ(unregistered.wait_for(20ms), std::future_status::timeout);
    proceed.Set();
    EXPECT_EQ(unregistered.get(), 0);
    EXPECT_EQ(listener.calls, 1);
}

TEST_F(Bus, KeepsOrderAndPayloadsUnderEveryKindOfTraffic)
{
    constexpr int kSenders = 4, kMessages = 1500;
    CServicesManager hasty(1ms);
    const EventId event = hasty.RegisterEvent(kBusGuid, u"Test");
    std::atomic<int> posted = 0;
    const auto checksOrder = [](std::atomic<int>* posts) {
        return [posts, last = std::array<int, kSenders>{}](CSharedData* d1) mutable {
            const auto& message = static_cast<Counted&>(*d1);
            // Numbers start at 1 and may skip, since a wait can be withdrawn after 1 ms and a
            // passing listener misses what came before it, but they must not go back. last has no
            // lock, so it relies on a listener's calls not overlapping.
            EXPECT_GT(message.number, std::exchange(last[message.sender], message.number));
            // Sleeping 3 ms outlasts the bus's patience of 1 ms, so some waits do run out.
            if (message.number % 100 == 0)
                std::this_thread::sleep_for(3ms);
            if (posts && message.number % 3 != 0)
                ++*posts;
            return 0;
        };
    };
    Listener steady(hasty, checksOrder(&posted));
    hasty.Subscribe(kBusGuid, u"Test", steady.id);
    {
        const std::jthread churn([&](std::stop_token stop) {
            while (!stop.stop_requested()) {
                const Listener passing(hasty, checksOrder(nullptr));
                hasty.Subscribe(kBusGuid, u"Test", passing.id);
                std::this_thread::sleep_for(1ms);
            }
        });
        // Declared after churn and so destroyed first: the senders are joined while listeners
        // still come and go, and then churn is stopped.
        std::vector<std::jthread> senders;
        for (int sender = 0; sender < kSenders; ++sender) {
            senders.emplace_back([&, sender] {
                for (int number = 1; number <= kMessages; ++number)
                    hasty.FireEvent(event, MakePayload<Counted>(sender, number), MakePayload<Counted>(),
                                    number % 3 == 0 ? Delivery::Wait : Delivery::Post);
            });
        }
    }
    // Two messages in three are posted, 4 * 1500 / 3 * 2 = 4000, and none may be lost. Some can
    // still be queued when the senders end, hence the wait.
    EXPECT_TRUE(WaitUntil([&] { return posted == kSenders * kMessages / 3 * 2; })) << posted;
}

} // namespace

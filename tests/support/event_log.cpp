/*
 * Records what the bus delivers, for tests to wait for or list. OnEvent runs on the listener's
 * thread, asks a handler for the answer and then appends the event; the tests read the same
 * entries under m_lock. Next polls for one event, while All and Clear first let the queue run
 * empty.
 */
#include "tests/support/event_log.h"

#include "tests/support/wait.h"

using namespace Services;

namespace testing_support {

EventLog::EventLog(IServicesManager& bus) : m_bus(bus), m_id(bus.RegisterListener(this, u"Event log")) {}

EventLog::~EventLog()
{
    m_bus.UnregisterListener(m_id);
}

void EventLog::On(std::u16string_view name, Handler handler)
{
    const std::scoped_lock lock(m_lock);
    m_handlers[name] = std::move(handler);
}

std::optional<Event> EventLog::Next(std::u16string_view name, const Filter& filter)
{
    std::optional<Event> found;
    // Kept between polls, so an entry that did not match is not tested again.
    size_t index = 0;
    const bool came = WaitUntil([&] {
        const std::scoped_lock lock(m_lock);
        for (; index < m_entries.size(); ++index) {
            auto& [event, given] = m_entries[index];
            if (!given && event.name == name && (!filter || filter(event))) {
                given = true;
                found = event;
                return true;
            }
        }
        return false;
    });
    return came ? found : std::nullopt;
}

std::vector<Event> EventLog::All()
{
    // Must come before the lock: OnEvent needs it to work off the queue, so waiting with it held
    // would never end.
    FinishQueuedWork();
    const std::scoped_lock lock(m_lock);
    std::vector<Event> events;
    for (const Entry& entry : m_entries)
        events.push_back(entry.event);
    return events;
}

std::vector<Event> EventLog::All(std::u16string_view name)
{
    std::vector<Event> events = All();
    std::erase_if(events, [name](const Event& event) { return event.name != name; });
    return events;
}

void EventLog::Clear()
{
    FinishQueuedWork();
    const std::scoped_lock lock(m_lock);
    m_entries.clear();
}

void EventLog::FinishQueuedWork()
{
    // The nameless event waits its turn behind those already queued, and OnEvent drops it
    // unlogged.
    m_bus.SendToListener(m_id, kBusGuid, {}, nullptr, nullptr, Delivery::Wait);
}

int EventLog::OnEvent(const RYV_GUID&, const CRyvString& name, CSharedData* d1, CSharedData* d2)
{
    if (name.IsEmpty())
        return 0;
    Event event{name, d1, d2};
    std::unique_lock lock(m_lock);
    // The handler is copied and called without the lock, so it may itself use the log.
    const Handler handler = m_handlers[name];
    lock.unlock();

    const int result = handler ? handler(event) : 0;
    lock.lock();
    m_entries.push_back({std::move(event)});
    return result;
}

} // namespace testing_support

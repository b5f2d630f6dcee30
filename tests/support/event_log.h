#pragma once

#include "sdk/payloads.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace testing_support {

struct Event {
    CRyvString name;
    Services::Payload d1;
    Services::Payload d2;

    uint32_t Int1() const { return IntOf(d1.get()); }
    uint32_t Int2() const { return IntOf(d2.get()); }
    CRyvString Text2() const { return StringOf(d2.get()); }
    // The record in d2, such as a MessageRecord; an empty one when it holds none.
    template <class T>
    T Value2() const
    {
        const T* value = ValueOf<ValuePayload<T>>(d2.get());
        return value ? *value : T();
    }
};

// A listener that keeps all that it is told.
class EventLog final : private Services::IEventListener {
public:
    using Filter = std::function<bool(const Event&)>;
    using Handler = std::function<int(const Event&)>;

    explicit EventLog(Services::IServicesManager& bus);
    ~EventLog();

    Services::ListenerId Id() const { return m_id; }

    // Answers events of that name, on the listener's thread, before they are logged.
    void On(std::u16string_view name, Handler handler);

    // Waits for the first such event that no call has given before; nothing when it does not come.
    std::optional<Event> Next(std::u16string_view name, const Filter& filter = {});

    // What has been logged since the last Clear, once the queue has been worked off.
    std::vector<Event> All();
    std::vector<Event> All(std::u16string_view name);
    void Clear();
    void FinishQueuedWork();

private:
    struct Entry {
        Event event;
        bool given = false;
    };

    int OnEvent(const RYV_GUID& source, const CRyvString& name, Services::CSharedData* d1,
                Services::CSharedData* d2) override;

    std::mutex m_lock;
    std::vector<Entry> m_entries;
    std::map<CRyvString, Handler> m_handlers;

    Services::IServicesManager& m_bus;
    const Services::ListenerId m_id;
};

} // namespace testing_support

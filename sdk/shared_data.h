#pragma once

#include <atomic>
#include <concepts>
#include <cstddef>
#include <utility>

namespace Services {

// The base of everything that crosses the bus. It lives as long as a Ref holds it, on whichever thread that is.
class CSharedData {
public:
    CSharedData() = default;
    CSharedData(const CSharedData&) = delete;
    CSharedData& operator=(const CSharedData&) = delete;

    void AddRef() { m_references.fetch_add(1, std::memory_order_relaxed); }
    void Release()
    {
        if (m_references.fetch_sub(1, std::memory_order_acq_rel) == 1)
            Destroy();
    }

protected:
    virtual ~CSharedData() = default;

private:
    [[gnu::noinline]] void Destroy() { delete this; }

    std::atomic<int> m_references = 0;
};

// One reference to a payload, or none. A handler can pass on the plain pointers that it was given.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* payload) : m_payload(payload)
    {
        if (m_payload)
            m_payload->AddRef();
    }
    template <std::derived_from<T> U>
    Ref(const Ref<U>& other) : Ref(other.get())
    {
    }
    Ref(const Ref& other) : Ref(other.m_payload) {}
    Ref(Ref&& other) noexcept : m_payload(std::exchange(other.m_payload, nullptr)) {}
    Ref& operator=(Ref other) noexcept
    {
        std::swap(m_payload, other.m_payload);
        return *this;
    }
    ~Ref()
    {
        if (m_payload)
            m_payload->Release();
    }

    T* get() const { return m_payload; }
    T* operator->() const { return m_payload; }
    explicit operator bool() const { return m_payload != nullptr; }

private:
    T* m_payload = nullptr;
};

using Payload = Ref<CSharedData>;

template <std::derived_from<CSharedData> T, class... Args>
Ref<T> MakePayload(Args&&... args)
{
    return new T(std::forward<Args>(args)...);
}

} // namespace Services

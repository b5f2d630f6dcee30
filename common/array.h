#pragma once

#include <algorithm>
#include <initializer_list>
#include <vector>

// The list type that modules hand to each other. It does not lock.
template <class T>
class CRyvArray {
public:
    using value_type = T;

    CRyvArray() = default;
    CRyvArray(int count, const T& value) : m_items(count, value) {}
    CRyvArray(std::initializer_list<T> items) : m_items(items) {}
    CRyvArray(std::vector<T> items) : m_items(std::move(items)) {}

    int GetCount() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }

    // An index beyond the end gives the last element. The array must not be empty.
    T& operator[](int index) { return m_items[Clamp(index)]; }
    const T& operator[](int index) const { return m_items[Clamp(index)]; }

    // These take their own copy first, so the value may be one of the array's elements. They return its index.
    int Add(T value)
    {
        m_items.push_back(std::move(value));
        return GetCount() - 1;
    }
    int InsertAt(int index, T value)
    {
        index = std::clamp(index, 0, GetCount());
        m_items.insert(m_items.begin() + index, std::move(value));
        return index;
    }

    // An index outside the array removes nothing.
    void RemoveAt(int index)
    {
        if (index >= 0 && index < GetCount())
            m_items.erase(m_items.begin() + index);
    }
    template <class Predicate>
    void RemoveIf(Predicate predicate)
    {
        std::erase_if(m_items, predicate);
    }
    void Clear() { m_items.clear(); }
    void Shrink() { m_items.shrink_to_fit(); }

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    bool operator==(const CRyvArray& other) const { return m_items == other.m_items; }

private:
    size_t Clamp(int index) const { return std::min(static_cast<size_t>(index), m_items.size() - 1); }

    std::vector<T> m_items;
};

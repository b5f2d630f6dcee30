#pragma once

#include <map>

// A table with unique keys, walked in ascending key order. An element stays where it is until it is erased.
// It does not lock.
template <class Key, class T>
class CTreeMap {
public:
    int GetCount() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }

    // Returns the stored element. One that is there already stays as it is.
    T& Insert(Key key, T value = {}) { return m_items.try_emplace(std::move(key), std::move(value)).first->second; }
    // Inserts or replaces.
    T& Set(Key key, T value) { return m_items.insert_or_assign(std::move(key), std::move(value)).first->second; }

    // Null when there is none. Anything that compares with a key will do, such as a view for a string.
    template <class K>
    T* Find(const K& key)
    {
        const auto found = m_items.find(key);
        return found == m_items.end() ? nullptr : &found->second;
    }
    template <class K>
    const T* Find(const K& key) const
    {
        const auto found = m_items.find(key);
        return found == m_items.end() ? nullptr : &found->second;
    }

    // Whether there was such an element.
    bool Erase(const Key& key) { return m_items.erase(key) > 0; }
    // The predicate sees a (key, element) pair.
    template <class Predicate>
    bool EraseIf(Predicate predicate)
    {
        return std::erase_if(m_items, predicate) > 0;
    }
    void Clear() { m_items.clear(); }

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::map<Key, T, std::less<>> m_items;
};

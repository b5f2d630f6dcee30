#pragma once

#include "sdk/bus.h"
#include "sdk/records.h"

#include <map>
#include <memory>
#include <mutex>

// The accounts of one plug-in, by the listener ids that its exports deal in. Any thread may use it.
template <class Account>
class AccountRegistry {
public:
    Services::ListenerId Add(std::shared_ptr<Account> account)
    {
        const Services::ListenerId id = account->GetListenerId();
        const std::scoped_lock held(m_lock);
        m_accounts.emplace(id, std::move(account));
        return id;
    }

    // The account ends outside the lock: it waits for its thread, which may be asking the registry.
    void Remove(Services::ListenerId id)
    {
        std::unique_lock held(m_lock);
        const auto removed = m_accounts.extract(id);
        held.unlock();
    }

    // For menu handlers, whose account may be gone by the time they run. Null then.
    std::shared_ptr<Account> Find(AccountId id) const
    {
        const std::scoped_lock held(m_lock);
        for (const auto& [listener, account] : m_accounts) {
            if (account->GetAccountId() == id)
                return account;
        }
        return nullptr;
    }

    size_t GetCount() const
    {
        const std::scoped_lock held(m_lock);
        return m_accounts.size();
    }

private:
    mutable std::mutex m_lock;
    std::map<Services::ListenerId, std::shared_ptr<Account>> m_accounts;
};

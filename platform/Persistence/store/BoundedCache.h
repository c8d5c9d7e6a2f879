/*
 * Two hash maps act as generations: inserts go into the recent one, and when its cost would pass
 * the budget it becomes the older one, whose former content is dropped. A hit does not renew an
 * item, so only the time of insertion decides how long it stays.
 */
#pragma once

#include <functional>
#include <unordered_map>
#include <utility>

namespace Persistence {

/// Keeps what was inserted last, up to about twice its budget.
template <typename Key, typename Item, typename Hash = std::hash<Key>>
class BoundedCache {
public:
    explicit BoundedCache(size_t budget)
        : _budget(budget)
    {}

    /// Valid until the next change.
    const Item* find(const Key& key) const
    {
        // The recent map comes first, because a key inserted again may still have its former item
        // in the older one.
        for (const auto* items : {&_recent, &_older}) {
            if (const auto found = items->find(key); found != items->end())
                return &found->second;
        }
        return nullptr;
    }

    void insert(const Key& key, Item item, size_t cost)
    {
        // With a budget of 10 and a recent cost of 8, an item of cost 2 still fits, while one of
        // cost 3 starts a new generation.
        if (_recentCost + cost > _budget) {
            _older = std::exchange(_recent, {});
            _recentCost = 0;
        }
        _recent.insert_or_assign(key, std::move(item));
        _recentCost += cost;
    }

    void clear()
    {
        if (!_recent.empty() || !_older.empty())
            *this = BoundedCache(_budget);
    }

private:
    size_t _budget;
    size_t _recentCost = 0;
    std::unordered_map<Key, Item, Hash> _recent;
    std::unordered_map<Key, Item, Hash> _older;
};

} // namespace Persistence

/*
 * Small helpers for lookups and removals in maps and vectors. They do no locking, so callers guard
 * shared containers themselves.
 */
#pragma once

#include <algorithm>
#include <map>
#include <vector>

namespace KD {

template <class... Candidates>
constexpr bool isOneOf(int value, Candidates... candidates) {
    // Without candidates the fold gives false.
    return ((value == candidates) || ...);
}

template <class Key, class Value>
Value findOrDefault(const std::map<Key, Value>& map, const Key& key, const Value& fallback = {}) {
    // The value is returned as a copy, so it stays valid when the map changes.
    const auto found = map.find(key);
    return found == map.end() ? fallback : found->second;
}

// True when the key was there.
template <class Key, class Value>
bool eraseKey(std::map<Key, Value>& map, const Key& key) {
    return map.erase(key) != 0;
}

// Removes every occurrence; true when there was one.
template <class Value>
bool eraseValue(std::vector<Value>& list, const Value& value) {
    // The value must not refer to an element of the list, because remove moves elements while
    // still comparing.
    const auto removed = std::remove(list.begin(), list.end(), value);
    const bool found = removed != list.end();
    list.erase(removed, list.end());
    return found;
}

template <class Map, class Predicate>
void eraseIf(Map& map, Predicate matches) {
    for (auto entry = map.begin(); entry != map.end();) {
        // An erased iterator cannot be advanced, so the loop goes on from the one that erase
        // returns.
        entry = matches(*entry) ? map.erase(entry) : std::next(entry);
    }
}

}  // namespace KD

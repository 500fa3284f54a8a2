#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A map from category key to value that iterates in insertion order (cards
// are created in catalogue order, so every walk follows the catalogue) and
// keeps each value at a fixed address until it is erased or cleared.
template <class Value>
class KeyedMap {
public:
    Value* find(const std::string& key) {
        for (auto& [k, v] : entries_)
            if (k == key) return v.get();
        return nullptr;
    }
    const Value* find(const std::string& key) const { return const_cast<KeyedMap*>(this)->find(key); }
    bool contains(const std::string& key) const { return find(key) != nullptr; }

    // The value of `key`, made (at the end) when missing.
    Value& operator[](const std::string& key) {
        if (Value* value = find(key)) return *value;
        entries_.emplace_back(key, std::make_unique<Value>());
        return *entries_.back().second;
    }

    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // Visits (key, value) in insertion order.
    template <class Visit>
    void for_each(Visit visit) {
        for (auto& [k, v] : entries_) visit(k, *v);
    }
    template <class Visit>
    void for_each(Visit visit) const {
        for (const auto& [k, v] : entries_) visit(k, std::as_const(*v));
    }

private:
    std::vector<std::pair<std::string, std::unique_ptr<Value>>> entries_;
};

#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A map from category key to value that iterates in insertion order (cards
// are created in catalogue order, so every walk follows the catalogue). Each
// value lives at a fixed address and is owned jointly by the map and by
// whoever took a share of it: a card's list keeps the rows it shows alive
// after the map has let them go, whatever is destroyed first.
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
    Value& operator[](const std::string& key) { return *share(key); }

    // A share in the value of `key`, made (at the end) when missing.
    std::shared_ptr<Value> share(const std::string& key) {
        for (auto& [k, v] : entries_)
            if (k == key) return v;
        entries_.emplace_back(key, std::make_shared<Value>());
        return entries_.back().second;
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
    std::vector<std::pair<std::string, std::shared_ptr<Value>>> entries_;
};

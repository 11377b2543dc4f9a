#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

/// A list that its own visitors may change: an item added during a pass joins after the outermost
/// pass ends (the items never move while visited, so a visitor may keep running from its item), an
/// item removed during a pass is not visited again. Items stay sorted by rank, ties in adding order.
/// Once its capacity is reached, passes and changes allocate nothing.
template <typename T>
class ChangeSafeList {
public:
    /// Adds an item at the end of its rank.
    void Add(T item, int rank = 0) {
        Entry entry{std::move(item), rank, false};
        if (depth_ > 0) {
            pending_.push_back(std::move(entry));
        } else {
            Place(std::move(entry));
        }
    }

    /// Removes every item, waiting or present, for which the test holds.
    template <typename F>
    void RemoveIf(F&& test) {
        for (std::vector<Entry>* list : {&entries_, &pending_}) {
            for (Entry& entry : *list) {
                if (!entry.removed && test(entry.item)) {
                    entry.removed = true;
                    ++removed_;
                }
            }
        }
        Compact();
    }

    /// Removes everything.
    void Clear() {
        RemoveIf([](const T&) { return true; });
    }

    /// Number of items, waiting ones included.
    std::size_t Count() const { return entries_.size() + pending_.size() - removed_; }

    /// Visits the items present when the pass begins, in order; a visit returning false removes its
    /// item. An exception from a visit ends the pass and propagates.
    template <typename F>
    void ForEach(F&& visit) {
        ++depth_;
        struct PassEnd {
            ChangeSafeList* list;
            ~PassEnd() {
                --list->depth_;
                list->Compact();
            }
        } end{this};
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& entry = entries_[i];
            if (!entry.removed && !visit(entry.item) && !entry.removed) {
                entry.removed = true;
                ++removed_;
            }
        }
    }

private:
    struct Entry {
        T item;
        int rank;
        bool removed;
    };

    void Place(Entry entry) {
        auto at = std::upper_bound(entries_.begin(), entries_.end(), entry.rank,
                                   [](int rank, const Entry& e) { return rank < e.rank; });
        entries_.insert(at, std::move(entry));
    }

    // Drops removed items and lets waiting ones in, once no pass runs.
    void Compact() {
        if (depth_ > 0) {
            return;
        }
        if (removed_ > 0) {
            std::erase_if(entries_, [](const Entry& e) { return e.removed; });
            std::erase_if(pending_, [](const Entry& e) { return e.removed; });
            removed_ = 0;
        }
        for (Entry& entry : pending_) {
            Place(std::move(entry));
        }
        pending_.clear();
    }

    std::vector<Entry> entries_;
    std::vector<Entry> pending_;
    std::size_t removed_ = 0;
    int depth_ = 0;
};

} // namespace engine

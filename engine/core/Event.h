#pragma once
// A multicast event with add and remove, like a C# event of delegates.
//
//   Event<int> onUpdateAmount;
//   auto id = onUpdateAmount.Add([](int v) { ... });
//   onUpdateAmount.Invoke(5);
//   onUpdateAmount.Remove(id);
//
// Listeners run in the order they were added. A listener may add or remove
// listeners while the event runs: removed ones are not called any more, new
// ones wait for the next Invoke.
//
// Threads: not thread-safe. Add, Remove and Invoke belong to the thread that
// owns the event, the main thread for every engine and game event.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Id = uint64_t;

    Id Add(Listener listener) {
        const Id id = nextId_++;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    void Remove(Id id) {
        for (auto& l : listeners_)
            if (l.id == id) l.fn = nullptr;
        if (depth_ == 0) Compact();
    }
    void Clear() {
        for (auto& l : listeners_) l.fn = nullptr;
        if (depth_ == 0) Compact();
    }
    bool empty() const {
        for (const auto& l : listeners_)
            if (l.fn) return false;
        return true;
    }
    size_t size() const {
        size_t n = 0;
        for (const auto& l : listeners_) n += l.fn != nullptr;
        return n;
    }

    void Invoke(Args... args) {
        ++depth_;
        const size_t count = listeners_.size();
        for (size_t i = 0; i < count; ++i) {
            // Copied: the listener may remove itself while it runs.
            if (Listener fn = listeners_[i].fn) fn(args...);
        }
        if (--depth_ == 0) Compact();
    }

private:
    struct Entry {
        Id id;
        Listener fn;
    };
    void Compact() {
        std::erase_if(listeners_, [](const Entry& e) { return !e.fn; });
    }
    std::vector<Entry> listeners_;
    Id nextId_ = 1;
    int depth_ = 0;
};

}  // namespace engine

#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.h"

namespace Drevak {

/// A list of handlers raised together, as the game's static events (coins added, gold
/// added). A handler may be bound to an owner, a scene object or component: it is dropped
/// once the owner is destroyed, so that nobody has to unsubscribe on the way out.
/// Raising calls the handlers present when the raise began, in the order they were added.
template <class... A>
class Event {
public:
    using Handler = std::function<void(A...)>;

    /// Adds a handler that lives as long as `owner`. Returns an id for remove().
    uint32_t add(const eng::Object* owner, Handler fn) {
        entries_.push_back(
            Entry{nextId_, true, eng::Ref<eng::Object>(const_cast<eng::Object*>(owner)), std::move(fn)});
        return nextId_++;
    }
    /// Adds a handler that lives as long as the event.
    uint32_t add(Handler fn) {
        entries_.push_back(Entry{nextId_, false, {}, std::move(fn)});
        return nextId_++;
    }
    void remove(uint32_t id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }

    void raise(A... args) {
        std::vector<Entry> now = entries_;  // handlers may add or remove handlers
        for (auto& e : now)
            if (!e.owned || e.owner) e.fn(args...);
        std::erase_if(entries_, [](const Entry& e) { return e.owned && !e.owner; });
    }

    /// Handlers whose owner is still alive.
    size_t count() const {
        size_t n = 0;
        for (auto& e : entries_)
            n += !e.owned || e.owner;
        return n;
    }

private:
    struct Entry {
        uint32_t id;
        bool owned;
        eng::Ref<eng::Object> owner;
        Handler fn;
    };
    std::vector<Entry> entries_;
    uint32_t nextId_ = 1;
};

}  // namespace Drevak

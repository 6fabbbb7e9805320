#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// Who a listener is, so it can be removed again: an owner plus the operation of the owner.
// Adding the same identity twice calls it twice; removing takes out the last occurrence.
struct ListenerId {
    const void* owner = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> operation{};

    bool operator==(const ListenerId&) const = default;

    template <typename C, typename M>
    static ListenerId Of(const C* owner, M method) {
        static_assert(std::is_member_function_pointer_v<M> && sizeof(M) <= 2 * sizeof(void*));
        ListenerId id;
        id.owner = owner;
        std::memcpy(id.operation.data(), &method, sizeof(M));
        return id;
    }
    // For lambdas: the owner and a key the owner chooses.
    static ListenerId Keyed(const void* owner, std::uintptr_t key) {
        ListenerId id;
        id.owner = owner;
        std::memcpy(id.operation.data(), &key, sizeof(key));
        return id;
    }
};

// Ordered listeners with add, remove and invoke: a multicast delegate. Invoking calls a snapshot,
// so listeners may add or remove listeners (and the event may be invoked again) while it runs.
// A listener whose owner is a scene object or component is skipped once that owner is destroyed.
template <typename... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    template <typename C>
    void Add(C* owner, void (C::*method)(Args...)) {
        Mutable().push_back(
            Listener{ListenerId::Of(owner, method), &CallMember<C>, nullptr, LifetimeOf(owner)});
    }
    template <typename C>
    void Remove(C* owner, void (C::*method)(Args...)) {
        Remove(ListenerId::Of(owner, method));
    }

    // `watch`: the life the listener depends on; by default none.
    void Add(ListenerId id, Handler handler, Lifetime watch = {}) {
        Mutable().push_back(Listener{id, &CallHandler, std::make_shared<Handler>(std::move(handler)), watch});
    }
    // Removes the last occurrence of the identity; false when it was not there.
    bool Remove(ListenerId id) {
        if (!listeners_) return false;
        const List& list = *listeners_;
        for (std::size_t i = list.size(); i-- > 0;) {
            if (list[i].id == id) {
                List& changed = Mutable();
                changed.erase(changed.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        }
        return false;
    }
    void RemoveAllOf(const void* owner) {
        if (!listeners_) return;
        const auto ownedBy = [owner](const Listener& l) { return l.id.owner == owner; };
        if (std::none_of(listeners_->begin(), listeners_->end(), ownedBy)) return;
        std::erase_if(Mutable(), ownedBy);
    }
    void Clear() {
        if (!Empty()) Mutable().clear();
    }

    bool Contains(ListenerId id) const {
        if (!listeners_) return false;
        for (const auto& l : *listeners_)
            if (l.id == id) return true;
        return false;
    }
    std::size_t Count() const { return listeners_ ? listeners_->size() : 0; }
    bool Empty() const { return Count() == 0; }

    void Invoke(Args... args) const {
        if (Empty()) return;
        // The list as it is now: a change made by a listener copies the list first (see Mutable).
        const std::shared_ptr<const List> snapshot = listeners_;
        for (const auto& l : *snapshot) {
            if (!l.watch.Alive()) continue;
            l.call(l, args...);
        }
    }

  private:
    // A method of the owner is called from the identity itself, which holds both: an invoke reads
    // the list alone, where a handler lies apart in memory (and its function object apart again).
    struct Listener {
        ListenerId id;
        void (*call)(const Listener&, Args...);
        std::shared_ptr<Handler> handler;  // null for a method of the owner
        Lifetime watch;
    };

    template <typename C>
    static void CallMember(const Listener& l, Args... args) {
        void (C::*method)(Args...);
        std::memcpy(&method, l.id.operation.data(), sizeof(method));
        (const_cast<C*>(static_cast<const C*>(l.id.owner))->*method)(args...);
    }
    static void CallHandler(const Listener& l, Args... args) { (*l.handler)(args...); }

    using List = std::vector<Listener>;

    // The list to change: a copy when an Invoke (or a copy of this event) still reads the current
    // one, so an Invoke calls the listeners as they were when it began without copying them for
    // every call.
    List& Mutable() {
        if (!listeners_) {
            listeners_ = std::make_shared<List>();
        } else if (listeners_.use_count() > 1) {
            listeners_ = std::make_shared<List>(*listeners_);
        }
        return *listeners_;
    }

    template <typename C>
    static Lifetime LifetimeOf(const C* owner) {
        if constexpr (std::is_base_of_v<Object, C>) {
            return owner != nullptr ? owner->GetLifetime() : Lifetime();
        } else {
            return Lifetime();
        }
    }

    std::shared_ptr<List> listeners_;
};

}  // namespace engine

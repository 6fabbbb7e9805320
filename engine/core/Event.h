#pragma once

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
        Add(
            ListenerId::Of(owner, method), [owner, method](Args... args) { (owner->*method)(args...); },
            LifetimeOf(owner));
    }
    template <typename C>
    void Remove(C* owner, void (C::*method)(Args...)) {
        Remove(ListenerId::Of(owner, method));
    }

    void Add(ListenerId id, Handler handler, std::shared_ptr<Lifetime> watch = nullptr) {
        listeners_.push_back(Listener{id, std::make_shared<Handler>(std::move(handler)), std::move(watch)});
    }
    // Removes the last occurrence of the identity; false when it was not there.
    bool Remove(ListenerId id) {
        auto& list = listeners_;
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (it->id == id) {
                list.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }
    void RemoveAllOf(const void* owner) {
        std::erase_if(listeners_, [owner](const Listener& l) { return l.id.owner == owner; });
    }
    void Clear() { listeners_.clear(); }

    bool Contains(ListenerId id) const {
        for (const auto& l : listeners_)
            if (l.id == id) return true;
        return false;
    }
    std::size_t Count() const { return listeners_.size(); }
    bool Empty() const { return listeners_.empty(); }

    void Invoke(Args... args) const {
        if (listeners_.empty()) return;
        const std::vector<Listener> snapshot = listeners_;
        for (const auto& l : snapshot) {
            if (l.watch && !l.watch->alive) continue;
            (*l.handler)(args...);
        }
    }

  private:
    struct Listener {
        ListenerId id;
        std::shared_ptr<Handler> handler;
        std::shared_ptr<Lifetime> watch;
    };

    template <typename C>
    static std::shared_ptr<Lifetime> LifetimeOf(const C* owner) {
        if constexpr (std::is_base_of_v<Object, C>) {
            return owner != nullptr ? owner->GetLifetime() : nullptr;
        } else {
            return nullptr;
        }
    }

    std::vector<Listener> listeners_;
};

}  // namespace engine

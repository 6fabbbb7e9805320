#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/signals/ABaseSignal.h"

namespace Ruvan {

// A signal with zero to three arguments and an ordered list of handlers. A handler is known by its
// owner and operation (or by its function), so adding it twice calls it twice and removing takes
// out its last occurrence. Dispatch calls the list as it was when the dispatch began; a handler that
// throws ends the dispatch and the exception reaches the caller. A handler whose owner is an engine
// object is skipped once that object is destroyed.
template <typename... Args>
class ASignal : public ABaseSignal {
    static_assert(sizeof...(Args) <= 3, "a signal carries at most three arguments");

  public:
    using Handler = std::function<void(Args...)>;

    template <typename C, typename... Params>
    void AddListener(C* owner, void (C::*operation)(Params...)) {
        static_assert(std::is_invocable_v<void (C::*)(Params...), C*, Args...>);
        callback.Add(
            engine::ListenerId::Of(owner, operation),
            [owner, operation](Args... args) { (owner->*operation)(args...); }, LifetimeOf(owner));
    }
    template <typename C, typename... Params>
    void RemoveListener(C* owner, void (C::*operation)(Params...)) {
        callback.Remove(engine::ListenerId::Of(owner, operation));
    }

    void AddListener(void (*function)(Args...)) {
        callback.Add(IdOf(function), [function](Args... args) { function(args...); });
    }
    void RemoveListener(void (*function)(Args...)) { callback.Remove(IdOf(function)); }

    // A handler with an identity of the caller's choosing (engine::ListenerId::Keyed for a lambda).
    void AddListener(engine::ListenerId id, Handler handler, engine::Lifetime watch = {}) {
        callback.Add(id, std::move(handler), watch);
    }
    void RemoveListener(engine::ListenerId id) { callback.Remove(id); }

    void Dispatch(Args... args) const { callback.Invoke(args...); }

    std::size_t ListenerCount() const { return callback.Count(); }

  private:
    static engine::ListenerId IdOf(void (*function)(Args...)) {
        return engine::ListenerId::Keyed(nullptr, reinterpret_cast<std::uintptr_t>(function));
    }
    template <typename C>
    static engine::Lifetime LifetimeOf(const C* owner) {
        if constexpr (std::is_base_of_v<engine::Object, C>) {
            return owner != nullptr ? owner->GetLifetime() : engine::Lifetime();
        } else {
            return engine::Lifetime();
        }
    }

    engine::Event<Args...> callback;
};

}  // namespace Ruvan

#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Ruvan {

// A gesture callback as a recognizer is registered with: any callable taking the record, or a
// member of an owner. An owner that is a scene object or component is watched: once it is
// destroyed the callback is skipped.
template <typename T>
struct WCallback {
    template <typename F>
    requires std::invocable<F&, const T&> &&
        (!std::same_as<std::decay_t<F>, WCallback>)WCallback(F callable)  // NOLINT: converts like a callable
        : handler(std::move(callable)) {}
    template <typename C>
    WCallback(C* owner, void (C::*method)(const T&))
        : id(engine::ListenerId::Of(owner, method)),
          handler([owner, method](const T& data) { (owner->*method)(data); }) {
        if constexpr (std::is_base_of_v<engine::Object, C>) watch = owner->GetLifetime();
    }

    // Who the callback is, for removing it again; none for a plain callable.
    std::optional<engine::ListenerId> id;
    std::function<void(const T&)> handler;
    engine::Lifetime watch;  // none for a plain callable
};

}  // namespace Ruvan

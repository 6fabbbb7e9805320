#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Event.h"
#include "framework/signals/SignalHub.h"

namespace Ruvan {

// The signal bus: Signals::Get<S>() is the one instance of the signal class S.
class Signals {
  public:
    template <typename S>
    static S& Get() {
        return hub().Get<S>();
    }

    static void AddListenerToHash(std::string_view signalHash, engine::ListenerId id,
                                  std::function<void()> handler) {
        hub().AddListenerToHash(signalHash, id, std::move(handler));
    }
    static void RemoveListenerFromHash(std::string_view signalHash, engine::ListenerId id) {
        hub().RemoveListenerFromHash(signalHash, id);
    }

    // The process's signals (signals are never released while it runs).
    static SignalHub& hub();
};

}  // namespace Ruvan

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Event.h"
#include "engine/services/Format.h"
#include "engine/services/Log.h"
#include "framework/signals/ISignal.h"

namespace Ruvan {

// The one instance of every signal class, made when the class is first bound. Signals are never
// released.
class SignalHub {
  public:
    // The signal of class S, made now; a class bound already logs an error and keeps its instance.
    template <typename S>
    ISignal& Bind() {
        static_assert(std::is_base_of_v<ISignal, S> && std::is_default_constructible_v<S>);
        const std::type_index type(typeid(S));
        if (auto found = signals.find(type); found != signals.end()) {
            engine::Log::Error(
                engine::Format("Signal already registered for type {0}", found->second->Hash()));
            return *found->second;
        }
        return *signals.emplace(type, std::make_unique<S>()).first->second;
    }

    template <typename S>
    S& Get() {
        if (auto found = signals.find(std::type_index(typeid(S))); found != signals.end())
            return static_cast<S&>(*found->second);
        return static_cast<S&>(Bind<S>());
    }

    // The signal whose Hash is this text, or null.
    ISignal* GetSignalByHash(std::string_view signalHash);

    // Only signals without arguments take handlers by name; any other hash changes nothing.
    void AddListenerToHash(std::string_view signalHash, engine::ListenerId id, std::function<void()> handler);
    void RemoveListenerFromHash(std::string_view signalHash, engine::ListenerId id);

  private:
    std::unordered_map<std::type_index, std::unique_ptr<ISignal>> signals;
};

}  // namespace Ruvan

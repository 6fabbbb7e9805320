/*
 * Finds a signal by its text name with a scan over the bound signals, and adds or removes handlers
 * on the one found. It creates no signal, so a class has to be bound before its name is known
 * here.
 */
#include "framework/signals/SignalHub.h"

#include "framework/signals/ASignal.h"

namespace Ruvan {

ISignal* SignalHub::GetSignalByHash(std::string_view signalHash) {
    for (auto& [type, signal] : signals)
        if (signal->Hash() == signalHash) return signal.get();
    return nullptr;
}

void SignalHub::AddListenerToHash(std::string_view signalHash, engine::ListenerId id,
                                  std::function<void()> handler) {
    // The cast gives null for an unknown hash and for a signal with arguments alike.
    if (auto* signal = dynamic_cast<ASignal<>*>(GetSignalByHash(signalHash)); signal != nullptr)
        signal->AddListener(id, std::move(handler));
}

void SignalHub::RemoveListenerFromHash(std::string_view signalHash, engine::ListenerId id) {
    if (auto* signal = dynamic_cast<ASignal<>*>(GetSignalByHash(signalHash)); signal != nullptr)
        signal->RemoveListener(id);
}

}  // namespace Ruvan

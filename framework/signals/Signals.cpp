#include "framework/signals/Signals.h"

#include "framework/singletons/RManagerState.h"

namespace Ruvan {
namespace {

// Process-long: every signal and its listeners.
struct State {
    SignalHub hub;
};
RManagerState<State> state("Signals");

}  // namespace

SignalHub& Signals::hub() {
    return state->hub;
}

}  // namespace Ruvan

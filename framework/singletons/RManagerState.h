#pragma once

#include <string>
#include <utility>

#include "framework/singletons/RManagerRegistry.h"

namespace Ruvan {

// Everything a manager keeps beyond one of its objects (what the class's static fields hold): one
// object of this type per manager, in the manager's source file, named `state`. It joins the
// registry when it is made, and RManagerRegistry::ResetAll assigns it State{}, so a field's initial
// value is its default member initializer and nothing else can drift from it.
//
//   namespace {
//   struct State {
//       std::int64_t _nextId = 0;                          // process-long: ids are never reused
//       std::vector<std::shared_ptr<RTimer>> _TimerList;  // run: CleanTimerList
//   };
//   RManagerState<State> state("RTimerManager");
//   }  // namespace
//
// and then `state->_nextId`. A field that other classes read or write is reached through a static
// function of the same name returning a reference into the state.
template <typename State>
class RManagerState {
  public:
    explicit RManagerState(std::string owner) {
        RManagerRegistry::Join(std::move(owner), [this] { value_ = State{}; });
    }
    RManagerState(const RManagerState&) = delete;
    RManagerState& operator=(const RManagerState&) = delete;

    State* operator->() { return &value_; }
    const State* operator->() const { return &value_; }
    State& operator*() { return value_; }
    const State& operator*() const { return value_; }

  private:
    State value_{};
};

}  // namespace Ruvan

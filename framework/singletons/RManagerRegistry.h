#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Ruvan {

// Every manager's state object (RManagerState), so that the state of all of them can go back to
// its initial values at once. A manager joins by declaring its state object; nothing else calls
// Join.
class RManagerRegistry {
  public:
    // `owner` names the manager class; `reset` gives its state object its initial values.
    static void Join(std::string owner, std::function<void()> reset);

    // Every member's state back to its initial values, in joining order: what a new process starts
    // with. Tests call it between runtimes; a run's restart never does (it resets only what the
    // run's end names, through the managers' own operations).
    static void ResetAll();

    // The owners, in joining order.
    static std::vector<std::string> Members();
};

}  // namespace Ruvan

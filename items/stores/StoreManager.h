#pragma once

namespace Ruvan {

// The stores' stock of the run. So far the two calls of the run's life, which change nothing while
// no store keeps stock: the refresh counters raised at each wave and the stores emptied at a run's
// end. The pools' stock, shown lists, counters and the pedestals come with the stores.
class StoreManager {
  public:
    static void IncreaseRenewCounts() {}
    static void ResetStore() {}
};

}  // namespace Ruvan

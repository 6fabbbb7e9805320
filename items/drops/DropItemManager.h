#pragma once

#include "engine/core/Math.h"

namespace Ruvan {

// The drops on the ground. So far the timing of a coin drop, which callers wait on, whether every
// drop is done, and the clearing of the ground. Still to come: the coin, heart and crystal pickups
// themselves and the items lying on the ground.
class DropItemManager {
  public:
    // Schedules `count` coins at `pos`, the first 0.01 s from now and one every 0.02 s; returns
    // 0.01 + 0.02 x count, the time after which the last coin and one more interval have passed,
    // and moves the last-drop time on to that moment when it is later. A count of 0 or less drops
    // nothing but still takes the 0.01 s.
    static float DropCoins(const engine::Vector3& pos, int count, bool autoCollect);
    // Once the game time has passed the last scheduled drop.
    static bool IsAllDropDone();
    // Every item lying on the ground destroyed (none lie there yet).
    static void DestroyAllItem();
    // Every pickup back to the pool, and the drops not yet made cancelled: every drop is done.
    static void DestroyAllDropItems();
    // The live pickups that can be picked up, which the thief's chance grows with. Kept as a count
    // until the pickups themselves come with the loot.
    static int PickableItemCount();
    static int& PickableItems();
    // Every coin on the ground flies to the hero (none lie there yet).
    static void CollectAllCoins() {}

    // The game time of the last scheduled drop, and how many coins have been scheduled (the pickups
    // that take them come with the loot).
    static float GetLastDropTime();
    static int GetCoinsDropped();
};

}  // namespace Ruvan

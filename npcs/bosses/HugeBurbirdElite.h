#pragma once

#include "npcs/bosses/HugeBurbird.h"

namespace Ruvan {

// The huge bird's stronger form: half its fans become three lobs at the foe it is after.
class HugeBurbirdElite : public HugeBurbird {
  public:
    using HugeBurbird::Initialize;

    static constexpr std::int32_t kLobWeapon = 29057;
    static constexpr int kLobCount = 3;
    static constexpr float kLobSpread = 3.0f;
    static constexpr float kLobStartHeight = 1.0f;

    void Initialize(const RUnitDataData& row) override;
    // The fan on one draw in two and always while not alerted; otherwise three lobs around the
    // alert point.
    void FeatherAttack() override;
};

}  // namespace Ruvan

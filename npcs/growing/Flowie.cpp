/*
 * Gives the flower its two lives. Initialize leaves it grown and in its first life, and Die may
 * then queue a short timer whose callback throws the seed. SetGrow turns a flower into the second
 * kind, so it has to come after Initialize, which would set the first life again.
 */
#include "npcs/growing/Flowie.h"

#include <memory>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Random.h"
#include "framework/pool/PooledRef.h"
#include "framework/timers/RTimerManager.h"
#include "hero/weapons/RWeapon.h"
#include "items/model/RItemManager.h"
#include "units/arena/MapBoundary.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {

void Flowie::Initialize(const RUnitDataData& data) {
    RGrowingNPC::Initialize(data);
    isFirstLife = true;
    // These two lines undo the growing state that the base set-up has just applied, so they must
    // follow it.
    isGrewUp = true;
    SetGrowing(false);
}

void Flowie::Die() {
    const bool wasDead = unitState.isDead;
    RNPC::Die();
    // Goes on only if this very call caused the death: a repeated call or a base that left the
    // flower alive ends here.
    if (wasDead || !unitState.isDead || !isFirstLife) return;
    if (engine::Random::Value() >= kSeedChance) return;

    // The timer leaves the spawn list by its id when it fires, as the waves' spawns do.
    auto id = std::make_shared<std::int64_t>(-1);
    // The id is shared because it is known only once AddTimer has returned; the callback reads it
    // when it fires. The pooled reference lets it skip the throw if the flower is gone.
    auto seed = [self = PooledRef<Flowie>(this), id] {
        std::erase_if(RUnitManager::EnemyCreateTimers(),
                      [&id](const std::shared_ptr<RTimer>& t) { return t->id == *id; });
        if (Flowie* flower = self.Get(); flower != nullptr) flower->ThrowSeed();
    };
    std::shared_ptr<RTimer> timer = RTimerManager::AddTimer(kSeedDelay, seed);
    if (timer == nullptr) return;
    *id = timer->id;
    RUnitManager::EnemyCreateTimers().push_back(std::move(timer));
}

void Flowie::ThrowSeed() {
    SetWeapon(RItemManager::CreateWeapon(kSeedWeapon, false));
    if (weapon == nullptr) return;
    const Vector3 target =
        MapBoundary::RandomSurroundUnitPosition(GetTransform().GetPosition(), kSeedRadius, kSeedUnitRadius);
    weapon->Throw(this, target, 0.0f);
}

void Flowie::SetGrow() {
    isFirstLife = false;
    isGrewUp = false;
    SetGrowing(true);
    StartBehaviour();
}

STONETOWER_COMPONENT(Flowie, c) {
    c.Base<RGrowingNPC>();
}

}  // namespace Ruvan

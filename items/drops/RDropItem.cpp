/*
 * Runs a pickup from its toss out of the pool to the moment it is collected. OnEnable resets the
 * state and throws it, SetAutoCollect may then mark it to fly by itself, and RUpdate does the
 * frame's work: timers, map clamp, flight, TryCollect, then the pull toward the hero. Collecting
 * only sets waitDespawn; the caller must stop stepping the pickup then, because RUpdate does not
 * test the flag before it tries to collect.
 */
#include "items/drops/RDropItem.h"

#include <glm/geometric.hpp>

#include "engine/audio/AudioManager.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Random.h"
#include "hero/player/RPlayer.h"
#include "items/drops/GoldCount.h"
#include "items/pools/HeroBelongings.h"
#include "units/arena/MapBoundary.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {
namespace {

const engine::Vector3 kTargetLift{0.0f, 0.5f, 0.0f};

// Draws each axis on its own, so the length varies too: from -5 to 5 it can reach about 8.7.
engine::Vector3 RandomVector(float min, float max) {
    const float x = engine::Random::Range(min, max);
    const float y = engine::Random::Range(min, max);
    const float z = engine::Random::Range(min, max);
    return {x, y, z};
}

}  // namespace

void RDropItem::OnEnable() {
    if (engine::Rigidbody* body = rig.Get(); body != nullptr) {
        body->SetUseGravity(true);
        const float vx = engine::Random::Range(-2.0f, 2.0f);
        const float vy = engine::Random::Range(3.0f, 8.0f);
        const float vz = engine::Random::Range(-2.0f, 2.0f);
        body->SetVelocity({vx, vy, vz});
        body->SetAngularVelocity(RandomVector(-5.0f, 5.0f));
    }
    if (engine::BoxCollider* box = col.Get(); box != nullptr) box->SetIsTrigger(true);
    isPickable = false;
    waitDespawn = false;
    // Cleared here, so SetAutoCollect has to come after the pickup is enabled.
    _isAutoCollect = false;
    _lifeTimer = 0.0f;
}

void RDropItem::SetAutoCollect(bool jump) {
    _isAutoCollect = true;
    if (!jump) return;
    if (engine::Rigidbody* body = rig.Get(); body != nullptr) {
        body->AddForce({0.0f, engine::Random::Range(5.0f, 10.0f), 0.0f}, engine::ForceMode::Impulse);
        body->AddTorque(RandomVector(0.0f, 5.0f), engine::ForceMode::Impulse);
    }
}

void RDropItem::RUpdate() {
    const float dt = engine::Time::DeltaTime();
    _lifeTimer += dt;
    engine::BoxCollider* box = col.Get();
    engine::Rigidbody* body = rig.Get();
    // Tested before isPickable is updated, so a long frame that passes both time limits still
    // turns the collider solid.
    if (_lifeTimer > kSolidTime && box != nullptr && box->IsTrigger() && !isPickable)
        box->SetIsTrigger(false);
    // Only vertical speed counts as rest, so a pickup still sliding along the floor qualifies.
    if (!isPickable && ((body != nullptr && body->GetVelocity().y == 0.0f) || _lifeTimer > kPickableTime))
        isPickable = true;

    engine::Transform& transform = GetTransform();
    transform.SetPosition(MapBoundary::FixGroundPosition(transform.GetPosition()));

    const RPlayer* hero = RPlayer::Instance();
    // TryCollect uses the hero without a null check and relies on this return.
    if (!isPickable || hero == nullptr || hero->unitState.isDead) return;
    const engine::Vector3 target = hero->GetTransform().GetPosition() + kTargetLift;
    const engine::Vector3 position = transform.GetPosition();

    if (_isAutoCollect && body != nullptr) {
        const engine::Vector3 toHero = engine::SafeNormalize(target - position);
        body->AddForce(toHero * kAutoCollectForce, engine::ForceMode::Force);
        const engine::Vector3 v = body->GetVelocity();
        // The new heading is 5% toward the hero and 95% the old one, scaled by the current speed.
        // The blend is not normalized again, so a speed of 10 at right angles to the hero comes
        // out near 9.5.
        body->SetVelocity(glm::length(v) * glm::mix(toHero, engine::SafeNormalize(v), kAutoCollectKeep));
    }

    const float distance = glm::distance(target, position);
    if (!TryCollect(distance)) return;
    if (waitDespawn) return;
    // A pickup that gets here is wanted but at least 1.0 away, so the direction has a length. With
    // no extra radius the pull starts below 1.8, and a frame of 0.02 s moves it 0.4.
    if (distance < hero->extraPickupRadius + kAttractRange)
        transform.SetPosition(position + engine::SafeNormalize(target - position) * (kAttractSpeed * dt));
}

// True has two meanings that waitDespawn tells apart: collected when it is set, wanted but out of
// reach when it is not.
bool RDropItem::TryCollect(float distance) {
    RPlayer* hero = RPlayer::Instance();
    const bool inReach = distance < kCollectRange;
    switch (dropItemType) {
        case DropItemTypeEnum::Coin:
            if (!inReach) return true;
            GoldCount::SetCoin(GoldCount::Coin() + 1);
            RUnitManager::CoinCount() += 1;
            engine::AudioManager::PlaySound(kCoinSound);
            break;
        case DropItemTypeEnum::Heart:
            // Need is tested before reach, so a heart the hero cannot use returns false at any
            // distance and is not pulled in. The bottle is considered only at full HP.
            if (hero->GetHP() < hero->GetMaxHP()) {
                if (!inReach) return true;
                hero->SetHP(hero->GetHP() + 1.0f);
            } else if (HeroBelongings::IsHeartBottleEquipped() && !hero->IsHeartBottleFull()) {
                if (!inReach) return true;
                hero->SetHeartInBottle(hero->GetHeartInBottle() + 1);
            } else {
                return false;
            }
            engine::AudioManager::PlaySound(kHeartSound);
            break;
        case DropItemTypeEnum::Crystal:
            if (hero->GetMana() < hero->GetMaxMana()) {
                if (!inReach) return true;
                // Through the unit manager: the first crystal of all also starts its guide.
                RUnitManager::ChargeMana(1, true);
            } else if (HeroBelongings::IsManaBottleEquipped() && !hero->IsManaBottleFull()) {
                if (!inReach) return true;
                hero->SetManaInBottle(hero->GetManaInBottle() + 1);
            } else {
                return false;
            }
            engine::AudioManager::PlaySound(kCrystalSound);
            break;
    }
    waitDespawn = true;
    return true;
}

STONETOWER_COMPONENT(RDropItem, c) {
    c.Field("dropItemType", &RDropItem::dropItemType)
        .Field("rig", &RDropItem::rig)
        .Field("col", &RDropItem::col);
}

}  // namespace Ruvan

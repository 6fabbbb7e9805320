// RNPC's death and loot.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/anim/AnimationPlayer.h"
#include "engine/bt/BehaviourTreeOwner.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Random.h"
#include "framework/assets/RAssetManager.h"
#include "hero/player/RPlayer.h"
#include "items/drops/DropItemManager.h"
#include "npcs/base/RNPC.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {
namespace {

constexpr float kDieFade = 0.1f;
constexpr float kDieAnimExtra = 0.5f;

// A uniform integer from `min` to `max`, both included.
int Between(int min, int max) {
    return engine::Random::Range(min, max + 1);
}

// A roll from 0 to 99.
int Roll() {
    return engine::Random::Range(0, 100);
}

// The chance of a heart or crystal under new game plus: cut by the pass, never below 1, but a
// boss keeps its full chance.
int PassChance(int chance, bool isBoss) {
    const int ngp = RUnitManager::NewGamePlusCount();
    if (ngp >= 1 && chance >= 1 && !isBoss) return std::max(1, chance / (ngp + 1));
    return chance;
}

// How many hearts or crystals drop once the chance roll succeeded: a count in the range (1 for a
// range of one value), doubled by a second roll that luck's square root improves.
int LuckyCount(int min, int max, float luck) {
    int count = max - min >= 1 ? Between(min, max) : 1;
    if (luck >= 0.0f && std::sqrt(luck) * 5.0f + 10.0f > static_cast<float>(Roll())) count *= 2;
    return count;
}

}  // namespace

void RNPC::StopAsDead() {
    unitState.isDead = true;
    if (engine::BehaviourTreeOwner* tree = Tree(); tree != nullptr) tree->StopTree();
    if (auto* collider = GetObject().GetComponent<engine::Collider>(); collider != nullptr)
        collider->SetEnabled(false);
}

void RNPC::Die() {
    if (unitState.isDead) return;
    ResetMaterialColor();
    unitState.isDead = true;
    if (engine::BehaviourTreeOwner* tree = Tree(); tree != nullptr) tree->StopTree();
    SetVelocity(Vector3(0.0f));

    if (const int layer = engine::Layers::NameToLayer(kDeadLayer); layer >= 0) GetObject().SetLayer(layer);
    if (auto* collider = GetObject().GetComponent<engine::Collider>(); collider != nullptr) {
        if (const auto material = RAssetManager::Load<engine::PhysicMaterial>(
                kDeadMaterial, RAssetManager::AssetTypeEnum::Configs))
            collider->SetMaterial(*material);
    }
    if (engine::Rigidbody* body = GetRigidbody(); body != nullptr) {
        body->SetUseGravity(true);
        body->SetConstraints(engine::kFreezeRotation);
    }

    DieDrop();

    engine::AnimationPlayer* player = animPlayer.Get();
    if (animDie != nullptr && player != nullptr) {
        player->Play(animDie, kDieFade, engine::FadeMode::FixedSpeed);
        _dieAnimTimer = animDie->GetLength() + kDieAnimExtra;
    } else if (_dieAnimTimer == 0.0f) {
        MarkDespawn();
    }
}

void RNPC::DieDrop() {
    if (clanType != RUnitManager::ClanTypeEnum::Enemy) return;
    RUnitManager::KillCount() += 1;
    RUnitManager::DamageAmount() += GetMaxHP();

    const int ngp = RUnitManager::NewGamePlusCount();
    // The final level after the second pass drops nothing.
    if (ngp == 2) return;

    const RPlayer* hero = RPlayer::Instance();
    float luck = hero != nullptr ? hero->luckUps : 0.0f;
    float extra = hero != nullptr ? hero->extraHeartDropRate : 0.0f;
    if (ngp <= 0) {
        // A losing streak makes the loot kinder.
        const int raw = RUnitManager::GetRawFlowLevel();
        if (raw < 0) luck += 5.0f * static_cast<float>(std::abs(raw));
        if (raw <= -2) extra += static_cast<float>(std::abs(raw) - 1);
    }
    const Vector3 position = GetTransform().GetPosition();
    const bool isBoss = RUnitManager::IsBoss(unitFlag);

    int coins = Between(_coinsMin, _coinsMax);
    if (coins >= 1) {
        if (ngp >= 1) coins /= ngp + 1;
        if (luck * 5.0f + 10.0f > static_cast<float>(Roll())) coins *= 2;
        DropItemManager::DropCoins(position, std::max(coins, 1), false);
    }

    int heartChance = _heartRate;
    if (extra > 0.0f) {
        const int steps = static_cast<int>(std::ceil(extra));
        for (int k = 1; k <= steps; ++k)
            heartChance += std::max(10 - 2 * k, 1);
    }
    heartChance = PassChance(heartChance, isBoss);
    if (Roll() < heartChance) DropItemManager::DropHearts(position, LuckyCount(_heartMin, _heartMax, luck));

    const int crystalChance = PassChance(_crystalRate, isBoss);
    if (Roll() < crystalChance)
        DropItemManager::DropCrystals(position, LuckyCount(_crystalMin, _crystalMax, luck));
}

}  // namespace Ruvan

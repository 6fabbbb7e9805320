/*
 * Brings a unit's behaviour and walk into line with arms that have just changed. Switch builds the
 * tree's name from the unit's side, loads it and hands it to the tree owner; ReplayWalk restarts
 * the walk from the unit's current clip. A caller must therefore set animWalk before calling
 * ReplayWalk.
 */
#include "npcs/armed/ArmedTree.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/bt/BehaviourTreeAsset.h"
#include "engine/bt/BehaviourTreeOwner.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Format.h"
#include "engine/services/Log.h"
#include "framework/assets/RAssetManager.h"
#include "npcs/base/RNPC.h"

namespace Ruvan {

void ArmedTree::Switch(RNPC& unit, const std::string& treeName) {
    engine::BehaviourTreeOwner* tree = unit._TempBHTree.Get();
    if (tree == nullptr) return;
    const std::string name =
        unit.clanType == RUnitManager::ClanTypeEnum::Enemy ? treeName : RNPC::kPlayerTreePrefix + treeName;
    const auto asset =
        RAssetManager::Load<engine::BehaviourTreeAsset>(name, RAssetManager::AssetTypeEnum::Configs);
    if (asset == nullptr) {
        engine::Log::Warning(engine::Format("\"{0}\" (unit {1}) has no behaviour tree \"{2}\"",
                                            unit.GetObject().GetName(), unit.RUnitType, name));
        // The old tree was chosen for arms the unit no longer holds, so it is stopped rather than
        // left running.
        tree->StopTree();
        return;
    }
    tree->SwitchTree(asset);
}

void ArmedTree::ReplayWalk(RNPC& unit) {
    engine::AnimationPlayer* player = unit.animPlayer.Get();
    // Standing or attacking units are left alone, so the walk does not cut into another clip.
    if (player == nullptr || unit.animWalk == nullptr || !unit.unitState.isInWalking) return;
    player->Play(unit.animWalk, kWalkFade, engine::FadeMode::FixedSpeed);
}

}  // namespace Ruvan

/*
 * Switches a unit between its growing and grown states through SetGrowing, which changes collider
 * and weight together. Initialize enters the growing state and FinishGrow leaves it.
 */
#include "npcs/growing/RGrowingNPC.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace Ruvan {
namespace {

constexpr float kGrowingWeight = 100.0f;

}  // namespace

void RGrowingNPC::Initialize(const RUnitDataData& data) {
    isGrewUp = false;
    RNPC::Initialize(data);
    SetGrowing(true);
}

void RGrowingNPC::FinishGrow() {
    isGrewUp = true;
    SetGrowing(false);
}

void RGrowingNPC::SetGrowing(bool growing) {
    auto* collider = GetObject().GetComponent<engine::Collider>();
    // Without a collider there is no trigger flag to set, and the extra weight is left out as
    // well, even while growing.
    if (collider == nullptr) {
        SetWeightMultiplier(1.0f);
        return;
    }
    collider->SetIsTrigger(growing);
    SetWeightMultiplier(growing ? kGrowingWeight : 1.0f);
}

STONETOWER_COMPONENT(RGrowingNPC, c) {
    c.Base<RNPC>().Field("animGrow", &RGrowingNPC::animGrow);
}

}  // namespace Ruvan

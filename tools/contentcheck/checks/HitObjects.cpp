// What the hit objects ask for by name: a template for every hit-object row (and the fallback
// "EmptyBullet"), every row's hit effect, shapes and motions the code can run (a sphere or sector
// with a radius, a beam's template with its controller and line, a length and a segment, a flying
// shot with a speed, a falling one with a lifetime, a homing one with a tracking level), the swing
// arc "H_MeleeLight", and the particle effects, sounds and terms of hits, starts and parries.

#include <memory>
#include <string>
#include <string_view>

#include "engine/content/AssetName.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/text/Localization.h"
#include "framework/data/RDataTables.h"
#include "hero/beam/BeamController.h"
#include "hero/hitobjects/RHitObject.h"
#include "hero/hitobjects/RHitObjectEffects.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "screens/effects/KnifeLight.h"
#include "tools/contentcheck/ContentCheck.h"

namespace {

using Ruvan::RHitObjectManager;
using ColliderType = RHitObjectManager::ColliderTypeEnum;
using MoveType = RHitObjectManager::MoveTypeEnum;

// Depth-first search that tests the object itself, then each child's whole subtree, and stops at
// the first hit. CheckRow calls it because a beam's line may hang at any depth of the template,
// while its controller must sit on the root.
bool HasLineRenderer(const engine::SceneObject& object) {
    if (object.GetComponent<engine::LineRenderer>() != nullptr) return true;
    for (const engine::Transform* child : object.GetTransform().Children())
        if (HasLineRenderer(child->GetObject())) return true;
    return false;
}

// Names each movement instead of testing a range, so a number that matches no enumerator falls
// through to false. A movement added to the enum is reported as a problem in every row that uses
// it until it gets a case here.
bool IsMoveType(std::int32_t value) {
    switch (static_cast<MoveType>(value)) {
        case MoveType::Fixed:
        case MoveType::Fixed_No_Piercing:
        case MoveType::Linear:
        case MoveType::Linear_Falling:
        case MoveType::Linear_Spin:
        case MoveType::Tracking:
        case MoveType::Tracking_Flat:
        case MoveType::Projectile:
        case MoveType::Melee:
        case MoveType::Binding:
        case MoveType::Binding_Melee:
        case MoveType::Explosion:
        case MoveType::Special:
            return true;
    }
    return false;
}

// Reports each problem of the row and never stops at the first, so one run lists them together.
// Every message starts with the row's number from where.
void CheckRow(tools::CheckContext& context, const Ruvan::RHitObjectDataData& row) {
    const std::string where = "hit objects: row " + std::to_string(row.RHitObjectType) + ": ";
    const auto body = context.Find<engine::ObjectTemplate>(row.prefabName, engine::AssetType::Prefabs);
    if (body == nullptr) context.Problem(where + "no template \"" + row.prefabName + "\"");
    // An empty name means the row has no hit effect, which is allowed; only a name that is given
    // must resolve.
    if (!row.hitEffectName.empty()) context.CheckParticle(row.hitEffectName, where);
    // An out-of-range shape or movement does not end the check. The casts below may then hold a
    // value that is no enumerator, which does no harm because they are only compared.
    if (row.colliderType < 1 || row.colliderType > 4) context.Problem(where + "colliderType is not 1 to 4");
    if (!IsMoveType(row.moveType)) context.Problem(where + "moveType is not a movement");

    const auto shape = static_cast<ColliderType>(row.colliderType);
    const auto move = static_cast<MoveType>(row.moveType);
    // Written as not above 0 rather than as 0 or less, so a NaN is reported as well. The other
    // number tests of this function have the same form.
    if ((shape == ColliderType::Sphere || shape == ColliderType::Sector) && !(row.radius > 0.0f))
        context.Problem(where + "a sphere or sector needs a radius above 0");
    // A sector passes through both tests: with radius 0 and angle 0 it gets two problems, with
    // radius 2 and angle 0 only this one.
    if (shape == ColliderType::Sector && !(row.angle > 0.0f))
        context.Problem(where + "a sector needs an angle above 0");
    if (shape == ColliderType::Beam) {
        // For a beam the speed column holds its length, so this branch words the problem
        // differently from the flying shots in the else branch.
        if (!(row.speed > 0.0f)) context.Problem(where + "a beam needs a length (speed) above 0");
        // The count is tested first, so size[2] is read only when there are exactly three values.
        // A row with two values is reported without touching the third.
        if (row.size.size() != 3 || !(row.size[2] > 0.0f))
            context.Problem(where + "a beam needs size z above 0");
        // A missing template has been reported above; the component tests are skipped because
        // there is no root to look at.
        if (body != nullptr) {
            const engine::SceneObject& root = body->Root();
            if (root.GetComponent<Ruvan::BeamController>() == nullptr)
                context.Problem(where + "the beam's template has no BeamController at its root");
            if (!HasLineRenderer(root)) context.Problem(where + "the beam's template has no line renderer");
        }
    } else {
        // The movement is compared as a number, both ends included: 10 and 30 need a speed, 9 and
        // 31 do not.
        const auto m = static_cast<std::int32_t>(move);
        if (m >= 10 && m <= 30 && !(row.speed > 0.0f))
            context.Problem(where + "a flying shot needs a speed above 0");
    }
    // This and the homing test stand outside the shape branches, so they hold for beams too.
    if (move == MoveType::Linear_Falling && !(row.duration > 0.0f))
        context.Problem(where + "a falling shot needs a lifetime above 0");
    if ((move == MoveType::Tracking || move == MoveType::Tracking_Flat) && !(row.trackLevel > 0.0f))
        context.Problem(where + "a homing shot needs a trackLevel above 0");
    // A subItem of 0 means none, and then the count is not looked at. With a subItem set, a count
    // of 0 is a problem and 1 is enough.
    if (row.subItem != 0 && row.subItemCount < 1)
        context.Problem(where + "a sub item needs a subItemCount of 1 or more");
}

}  // namespace

// The row checks depend on the table, the rest does not: when the table is not found the rows are
// skipped without a message and the names held in code are still checked.
STONETOWER_CONTENT_CHECK(HitObjects) {
    if (const auto table = context.Find<Ruvan::RHitObjectData>(
            engine::AssetName::Lower(Ruvan::RHitObjectData::kAssetName), engine::AssetType::Configs)) {
        for (const auto& row : table->dataArray)
            CheckRow(context, row);
    }
    if (!context.Exists(RHitObjectManager::kEmptyBulletName, engine::AssetType::Prefabs))
        context.Problem(std::string("hit objects: no fallback template \"") +
                        RHitObjectManager::kEmptyBulletName + "\"");

    const auto arc =
        context.Find<engine::ObjectTemplate>(Ruvan::RHitObject::kSwingEffect, engine::AssetType::Prefabs);
    // knife is a plain pointer into the template, so arc has to stay in scope while it is used. A
    // missing template also ends as a null knife, which lets one message cover all three failures.
    const auto* knife = arc != nullptr ? arc->Root().GetComponent<Ruvan::KnifeLight>() : nullptr;
    if (knife == nullptr || !knife->Line)
        context.Problem(std::string("hit objects: no template \"") + Ruvan::RHitObject::kSwingEffect +
                        "\" with a KnifeLight and its Line");

    for (const char* effect : Ruvan::RHitObjectEffects::Effects())
        context.CheckParticle(effect, "hit objects: ");
    for (const char* effect : {RHitObjectManager::kCounterEffect, RHitObjectManager::kCounterLiteEffect})
        context.CheckParticle(effect, "hit objects: ");
    for (const char* sound : Ruvan::RHitObjectEffects::Sounds())
        if (!context.Exists(sound, engine::AssetType::Sounds))
            context.Problem(std::string("hit objects: no sound \"") + sound + "\"");
    for (const char* sound : {RHitObjectManager::kCounterMeleeSound, RHitObjectManager::kCounterRangedSound})
        if (!context.Exists(sound, engine::AssetType::Sounds))
            context.Problem(std::string("hit objects: no sound \"") + sound + "\"");
    // Another check may have loaded the terms already.
    if (!engine::Localization::HasTerm("COUNTER_RANGED")) engine::Localization::LoadContentTerms();
    // Must come after the load above, or terms that are in the content would be reported as
    // absent.
    for (const char* term : {"COUNTER_RANGED", "COUNTER_RANGED_DESC", "COUNTER_MELEE", "COUNTER_MELEE_DESC"})
        if (!engine::Localization::HasTerm(term))
            context.Problem(std::string("hit objects: no term ") + term);
}

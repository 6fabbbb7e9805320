// What the portals and scenes ask for: a template for every map and room and the home map, each
// with its "Lights" (lights of range above 1); the portal with its trigger, "symbol" mesh and
// "Renew" sign; the next-wave trigger with its trigger; the portal symbols' materials, the portal
// effects and sounds, and the track of every map.

#include <memory>
#include <string>
#include <string_view>

#include "engine/content/AssetName.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "items/stores/StoreIn.h"
#include "screens/effects/LightData.h"
#include "tools/contentcheck/ContentCheck.h"
#include "units/manager/RUnitManager.h"
#include "units/portals/PortalContact.h"

namespace {

using M = Ruvan::RUnitManager;
using Map = M::MapPrefabEnum;

// Runs in step with kMapNames: entry i of one belongs to entry i of the other, so index 8 pairs
// 100 with "NorStoreMap" and index 15 pairs 200 with "PlatoCircleMap". Both hold 18 entries. The
// loop is bounded by this array alone, so an id added here without a name would read past the end
// of the names.
constexpr int kMaps[] = {1, 2, 3, 4, 5, 6, 7, 8, 100, 101, 102, 103, 104, 105, 106, 200, 201, 202};
constexpr const char* kMapNames[] = {
    "NightMap",      "RainMap",      "FireMap",       "SnowMap",        "FungiMap",     "CastleMap",
    "FinalMap",      "CyberMap",     "NorStoreMap",   "FireStoreMap",   "IceStoreMap",  "ElectricStoreMap",
    "PiggyStoreMap", "KubiStoreMap", "PlatoStoreMap", "PlatoCircleMap", "RiversideMap", "MysticSpringMap"};

// Lowers the name before the search, so callers can pass the mixed-case spelling and still use it
// in their messages. The result is null when nothing is found, and each caller tests that before
// using it.
std::shared_ptr<engine::ObjectTemplate> FindTemplate(tools::CheckContext& context, std::string_view name) {
    return context.Find<engine::ObjectTemplate>(engine::AssetName::Lower(std::string(name)),
                                                engine::AssetType::Prefabs);
}

// Looks only at the direct children of the lights object; a light nested deeper is neither counted
// nor tested.
void CheckLights(tools::CheckContext& context, const engine::ObjectTemplate& map, const std::string& where) {
    const engine::Transform* lights = map.Root().GetTransform().Find(M::kLightsChild);
    if (lights == nullptr) return context.Problem(where + " has no \"Lights\" child");
    int count = 0;
    for (const engine::Transform* child : lights->Children())
        if (const auto* data = child->GetObject().GetComponent<Ruvan::LightData>(); data != nullptr) {
            // Counted before the range test, so a map whose single light has range 1 is reported
            // for the range and not also for having no light. Range 1 fails, 1.5 passes.
            ++count;
            if (data->range <= 1.0f) context.Problem(where + ": a light of range 1 or less");
        }
    if (count == 0) context.Problem(where + ": \"Lights\" holds no LightData");
}

// Only colliders on the root count, and one trigger among them is enough; solid colliders beside
// it do not matter.
bool HasTrigger(const engine::ObjectTemplate& object) {
    for (const engine::Collider* collider : object.Root().GetComponents<engine::Collider>())
        if (collider->IsTrigger()) return true;
    return false;
}

}  // namespace

STONETOWER_CONTENT_CHECK(Maps) {
    for (std::size_t i = 0; i < std::size(kMaps); ++i) {
        const std::string where = std::string("maps: \"") + kMapNames[i] + "\"";
        const auto map = FindTemplate(context, kMapNames[i]);
        if (map == nullptr) {
            context.Problem(where + " is missing");
            // The lights and the track are skipped for a missing map, because CheckLights needs
            // the template. The loop then goes on, so one run reports every missing map.
            continue;
        }
        CheckLights(context, *map, where);
        // The number gives the track and the name gives the template, which is why a slip between
        // the two arrays would check the wrong music. An empty track name is a problem too.
        const std::string track = M::GetSceneMusicName(static_cast<Map>(kMaps[i]));
        if (track.empty() || !context.Exists(engine::AssetName::Lower(track), engine::AssetType::Sounds))
            context.Problem(where + ": no track \"" + track + "\"");
    }
    // Night draws one of two tracks; the rest are drawn above.
    for (const char* track : {"the_path_of_the_goblin_king", "sneaky_adventure"})
        if (!context.Exists(track, engine::AssetType::Sounds))
            context.Problem(std::string("maps: no track \"") + track + "\"");
    if (FindTemplate(context, M::kHomeMapTemplate) == nullptr)
        context.Problem(std::string("maps: no home map \"") + M::kHomeMapTemplate + "\"");

    // portal is declared in the condition, so it stays alive through the else branch, where root
    // refers into it.
    if (const auto portal = FindTemplate(context, M::kPortalTemplate); portal == nullptr) {
        context.Problem(std::string("maps: no portal \"") + M::kPortalTemplate + "\"");
    } else {
        const engine::Transform& root = portal->Root().GetTransform();
        if (!HasTrigger(*portal)) context.Problem("maps: the portal has no trigger collider");
        const engine::Transform* symbol = root.Find("symbol");
        if (symbol == nullptr || symbol->GetObject().GetComponent<engine::MeshRenderer>() == nullptr)
            context.Problem("maps: the portal has no \"symbol\" mesh");
        if (root.Find("Renew") == nullptr) context.Problem("maps: the portal has no \"Renew\" sign");
        // Counts direct children of any name, so "symbol" and "Renew" count towards the three when
        // they hang on the root.
        if (root.ChildCount() < 3) context.Problem("maps: the portal has fewer than three parts to shrink");
    }
    // The null test must stand first: it keeps HasTrigger from being called on a template that was
    // not found.
    if (const auto trigger = FindTemplate(context, M::kNextWaveTemplate);
        trigger == nullptr || !HasTrigger(*trigger))
        context.Problem(std::string("maps: no \"") + M::kNextWaveTemplate + "\" with a trigger collider");

    // Walks every number from 0 up to, but not including, NumOfTypes, and not just the ids in
    // kMaps. A number that is no listed map, such as 0, must therefore also give a symbol name
    // with a material.
    for (int id = 0; id < static_cast<int>(Map::NumOfTypes); ++id) {
        const std::string symbol = M::GetPortalSymbolName(static_cast<Map>(id));
        if (!context.Exists(engine::AssetName::Lower(symbol), engine::AssetType::Materials))
            context.Problem("maps: no portal symbol material \"" + symbol + "\"");
    }
    context.CheckParticle(M::kPortalBlast, "maps: portal effect");
    context.CheckParticle(Ruvan::StoreIn::kArrivalEffect, "maps: arrival effect");
    for (const char* sound : {M::kPortalOpenSound, M::kPortalCloseSound, Ruvan::PortalContact::kActiveSound,
                              Ruvan::PortalContact::kDoneSound})
        if (!context.Exists(sound, engine::AssetType::Sounds))
            context.Problem(std::string("maps: no sound \"") + sound + "\"");
}

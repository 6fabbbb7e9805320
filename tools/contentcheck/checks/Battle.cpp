// What the battle loop and the run's life ask for by name: the units of a run's set-up and the
// thief, the piggy bank's effect, the lose reasons, the screens they open with their classes, the
// UI root, the game events they mark and show, the first level's waves and the physics settings
// applied at loading (known keys, layers that exist, a ground material in the content).

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/content/AssetName.h"
#include "engine/content/JsonAsset.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Layers.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/render/ParticleSystem.h"
#include "engine/text/Localization.h"
#include "framework/data/RDataTables.h"
#include "framework/data/RLevelKey.h"
#include "framework/ui/RUIBase.h"
#include "screens/bag/UIBagPop.h"
#include "screens/hud/UIGamingMessageBar.h"
#include "screens/results/UIBeatGamePop.h"
#include "screens/results/UILosePop.h"
#include "tools/contentcheck/ContentCheck.h"
#include "units/manager/RUnitManager.h"

namespace {

using M = Ruvan::RUnitManager;

// Looks a configuration table up by its own kAssetName, lowercased first. A table that cannot be
// found comes back as null and nothing is recorded here; the callers test the pointer and skip the
// row checks that depend on it. The shared pointer keeps the rows alive while a caller walks them.
template <typename Table>
std::shared_ptr<Table> FindTable(tools::CheckContext& context) {
    return context.Find<Table>(engine::AssetName::Lower(Table::kAssetName), engine::AssetType::Configs);
}

// Checks one screen in two steps: the template must be found, then its root object must carry the
// Screen component. The first failure returns, because without a template there is no root to look
// at. className is used only in the message, so it can be a description, as in the UIGuideJoystick
// call.
template <typename Screen>
void CheckScreen(tools::CheckContext& context, const char* name, const char* className) {
    const auto screen = context.Find<engine::ObjectTemplate>(name, engine::AssetType::Prefabs);
    if (screen == nullptr) return context.Problem(std::string("battle: no screen template \"") + name + "\"");
    if (screen->Root().GetComponent<Screen>() == nullptr)
        context.Problem(std::string("battle: the screen template \"") + name + "\" has no " + className);
}

// Records each fault it finds and carries on, so one run can list several. Only a missing file or
// a value that is not a JSON object ends it early.
void CheckPhysicsSettings(tools::CheckContext& context) {
    const std::string where = std::string("battle: the physics settings \"") + M::kPhysicsSettings + "\"";
    const auto settings = context.Find<engine::JsonAsset>(engine::AssetName::Lower(M::kPhysicsSettings),
                                                          engine::AssetType::Configs);
    // The object test has to come before the rest: the key loop and the lookups by name below
    // treat the value as an object.
    if (settings == nullptr || !settings->GetJson().is_object())
        return context.Problem(where + " are missing or not a JSON object");
    const nlohmann::json& json = settings->GetJson();
    // The accepted top-level keys. A setting added to the JSON must be added here too, or it is
    // reported as unknown; in return a misspelled key, such as "gravty", is caught.
    static const std::set<std::string> kKeys = {
        "gravity",        "groundEnabled",      "groundHeight",    "groundLayer",
        "groundMaterial", "queriesHitTriggers", "bounceThreshold", "ignoreLayerCollisions"};
    for (const auto& [key, value] : json.items())
        if (kKeys.count(key) == 0) context.Problem(where + " have the unknown key \"" + key + "\"");
    // True for a string that names a known layer; a negative index counts as no such layer. The
    // string test comes first because get<std::string>() throws on another JSON type, so a number
    // here gives a reported problem and not an exception.
    const auto layer = [](const nlohmann::json& name) {
        return name.is_string() && engine::Layers::NameToLayer(name.get<std::string>()) >= 0;
    };
    // contains() guards the lookup: operator[] on a const JSON object requires the key to exist.
    if (!json.contains("groundLayer") || !layer(json["groundLayer"]))
        context.Problem(where + " name no ground layer that exists");
    // An absent key, a value that is not a string and a name that finds no PhysicMaterial share
    // one message. The order matters, since the name can only be read once the first two tests
    // have passed.
    if (!json.contains("groundMaterial") || !json["groundMaterial"].is_string() ||
        context.Find<engine::PhysicMaterial>(json["groundMaterial"].get<std::string>(),
                                             engine::AssetType::Configs) == nullptr)
        context.Problem(where + " name no ground material of the content");
    // This key is optional. Each entry must be an array of exactly two existing layer names: a
    // pair of known layers passes, while a single name, three names or a name beside a number is
    // reported with its JSON text. The size is tested before pair[0] and pair[1] are read.
    if (json.contains("ignoreLayerCollisions"))
        for (const auto& pair : json["ignoreLayerCollisions"])
            if (!pair.is_array() || pair.size() != 2 || !layer(pair[0]) || !layer(pair[1]))
                context.Problem(where + " ignore " + pair.dump() + ", not two layers that exist");
}

}  // namespace

STONETOWER_CONTENT_CHECK(Battle) {
    // Each wanted type is searched for through the whole table, and one matching row is enough. A
    // type that occurs twice is not reported.
    if (const auto units = FindTable<Ruvan::RUnitData>(context)) {
        for (const int type : {M::kStoneTowerType, M::kStrawDecoyType, M::kKubiType}) {
            bool found = false;
            for (const auto& row : units->dataArray)
                found = found || row.RUnitType == type;
            if (!found) context.Problem("battle: the unit table has no row " + std::to_string(type));
        }
    }
    // The null test must stay on the left, as Root() is called through the pointer. A missing
    // template and one without a ParticleSystem on its root give the same message.
    const auto effect = context.Find<engine::ObjectTemplate>(M::kPiggyBankEffect, engine::AssetType::Prefabs);
    if (effect == nullptr || effect->Root().GetComponent<engine::ParticleSystem>() == nullptr)
        context.Problem(std::string("battle: no particle effect \"") + M::kPiggyBankEffect + "\"");
    // The terms are loaded only if the first one is not there yet, so a check that ran earlier may
    // already have done this. The presence of the first term stands for the whole load, and the
    // loop then tests each term by itself.
    if (!engine::Localization::HasTerm(M::kFailStoneStolen)) engine::Localization::LoadContentTerms();
    for (const char* term : {M::kFailStoneStolen, M::kFailHitDown})
        if (!engine::Localization::HasTerm(term)) context.Problem(std::string("battle: no term ") + term);

    CheckScreen<Ruvan::UILosePop>(context, "UILosePop", "UILosePop");
    CheckScreen<Ruvan::UIBeatGamePop>(context, "UIBeatGamePop", "UIBeatGamePop");
    CheckScreen<Ruvan::UIBagPop>(context, "UIBagPop", "UIBagPop");
    CheckScreen<Ruvan::UIGamingMessageBar>(context, "UIGamingMessageBar", "UIGamingMessageBar");
    CheckScreen<Ruvan::RUIBase>(context, "UIGuideJoystick", "screen component");
    if (context.Find<engine::ObjectTemplate>("UICanvas", engine::AssetType::Prefabs) == nullptr)
        context.Problem("battle: no UI root template \"UICanvas\"");

    // The ids are gathered into a set once, so each wanted event is a lookup and not another pass
    // over the table.
    if (const auto events = FindTable<Ruvan::RGameEventData>(context)) {
        std::set<int> ids;
        for (const auto& row : events->dataArray)
            ids.insert(row.EventID);
        // The level events are offsets from one base: with a base of 100, the ids looked for would
        // be 101, 102, 103 and 104. A further level event needs its own entry here.
        for (const int eid : {M::kTutorialJoystick, M::kTutorialManaCrystal, M::kTutorialBreakTime,
                              M::kEventBeatLevelBase + 1, M::kEventBeatLevelBase + 2,
                              M::kEventBeatLevelBase + 3, M::kEventBeatLevelBase + 4, M::kEventBeatGame})
            if (ids.count(eid) == 0)
                context.Problem("battle: the game-event table has no event " + std::to_string(eid));
    }
    if (const auto levels = FindTable<Ruvan::RLevelData>(context)) {
        bool found = false;
        // The key is built by RLevelKey::Make and compared as a whole with LevelAndWave, so a row
        // counts only if its text is exactly what Make gives for "Night", 1, 1.
        const std::string first = Ruvan::RLevelKey::Make("Night", 1, 1);
        for (const auto& row : levels->dataArray)
            found = found || row.LevelAndWave == first;
        if (!found) context.Problem("battle: the level table has no first wave " + first);
    }
    CheckPhysicsSettings(context);
}

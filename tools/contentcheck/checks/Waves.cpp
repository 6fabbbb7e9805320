// What the waves ask of the content: the first wave of every level the run can choose (Night on
// level 1, Rain, Fire and Snow on level 2, Fungi on 3, Castle on 4, Final on the final level), and
// for every unit a wave can spawn a row and a template with a capsule collider at its root, by
// which the spawn point keeps the unit inside the arena's sides. A wave can spawn the unit types
// its rows name, the forms the flow level turns them into, and each boss's stronger form.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/content/ObjectTemplate.h"
#include "engine/physics/CapsuleCollider.h"
#include "framework/data/RDataSaver.h"
#include "framework/data/RLevelEntry.h"
#include "tools/contentcheck/ContentCheck.h"
#include "units/manager/RUnitManager.h"

namespace {

using Manager = Ruvan::RUnitManager;

// The unit types of the up- and downgrade tables.
const std::set<std::int32_t>& FlowControlTypes() {
    static const std::set<std::int32_t> types = {200, 201, 202, 203, 204, 205, 206, 300, 301,
                                                 302, 303, 304, 305, 306, 307, 420, 440, 441,
                                                 460, 461, 520, 521, 540, 550, 601, 602, 603};
    return types;
}

void CheckSpawnable(tools::CheckContext& context, std::int32_t type, const std::string& why) {
    const Ruvan::RUnitDataData* row = Ruvan::RDataSaver::RUnitDataDic().TryGet(type);
    const std::string which = "waves: unit " + std::to_string(type) + " (" + why + ")";
    if (row == nullptr) return context.Problem(which + " has no row");
    const auto unitTemplate = context.Find<engine::ObjectTemplate>(row->Name, engine::AssetType::Prefabs);
    if (unitTemplate == nullptr) return context.Problem(which + " has no template \"" + row->Name + "\"");
    if (unitTemplate->Root().GetComponent<engine::CapsuleCollider>() == nullptr)
        context.Problem(which + ": its template \"" + row->Name + "\" has no capsule collider at its root");
}

}  // namespace

STONETOWER_CONTENT_CHECK(Waves) {
    using Scene = Manager::SceneAttributeEnum;
    Ruvan::RDataSaver::FillTables();
    const std::pair<Scene, std::int32_t> levels[] = {{Scene::Night, 1}, {Scene::Rain, 2},  {Scene::Fire, 2},
                                                     {Scene::Snow, 2},  {Scene::Fungi, 3}, {Scene::Castle, 4},
                                                     {Scene::Final, 1}};
    for (const auto& [scene, level] : levels) {
        const char* name = Manager::SceneAttributeName(scene);
        if (Manager::GetNumOfWavesInLevel(level, name) == 0)
            context.Problem(std::string("waves: no first wave ") + name + "L" + std::to_string(level) + "W1");
    }

    for (std::int32_t type : FlowControlTypes())
        CheckSpawnable(context, type, "of the flow level's up- and downgrades");
    for (const Ruvan::RLevelDataData& row : Ruvan::RDataSaver::RLevelDataDic()) {
        for (const auto* pool : {&row.MonsterPool1, &row.MonsterPool2}) {
            for (const std::string& entry : *pool) {
                const auto parsed = Ruvan::RLevelEntry::Parse(entry);
                if (!parsed.has_value()) continue;  // the table check reports it
                for (std::int32_t type : parsed->unitTypes) {
                    CheckSpawnable(context, type, "named by " + row.LevelAndWave);
                    if (Manager::IsBossType(type))
                        CheckSpawnable(context, type + 1,
                                       "the stronger form of a boss of " + row.LevelAndWave);
                }
            }
        }
    }
}

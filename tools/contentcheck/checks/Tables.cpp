// The six data tables load the way the game loads them, and what they hold is well formed: every
// cell of its column's type (the reader refuses the whole table otherwise), no key twice, hexadecimal
// unit flags, pool entries of an id and a weight, level keys and monster entries that parse, and the
// ids a row names found in the table they belong to.

#include <charconv>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/content/AssetName.h"
#include "framework/data/RDataTables.h"
#include "framework/data/RLevelEntry.h"
#include "framework/data/RTableDictionary.h"
#include "tools/contentcheck/ContentCheck.h"

namespace {

using Ruvan::RTableDictionary;

// The table through the manifest's bundle for it; null (a problem) when it is not there.
template <typename Table>
std::shared_ptr<Table> LoadTable(tools::CheckContext& context) {
    // The lower-case name is the key both in the manifest and in the bundle; the messages keep the
    // table's own spelling.
    const std::string name = engine::AssetName::Lower(Table::kAssetName);
    const auto& configs = context.Manifest().objectABDic;
    const auto type = configs.find(engine::AssetType::Configs);
    // Both tests are needed before the at() below: the manifest may have no configs at all, or
    // configs without this table.
    if (type == configs.end() || !type->second.contains(name)) {
        context.Problem(std::string("tables: the manifest lists no table ") + Table::kAssetName);
        return nullptr;
    }
    const std::string bundleName = engine::AssetName::Lower(type->second.at(name));
    // The first open bundle of that name decides. If the table does not load from it, the null
    // pointer is returned after the problem is reported, and no other bundle is tried.
    for (const auto& bundle : context.Bundles()) {
        if (bundle->GetName() != bundleName) continue;
        auto table = bundle->LoadAsset<Table>(name);
        // A table the reader refuses has logged why, which counts as a problem.
        if (!table) context.Problem(std::string("tables: ") + Table::kAssetName + " does not load");
        return table;
    }
    // Reached only when the manifest names a bundle that is not among the open ones.
    context.Problem(std::string("tables: bundle ") + bundleName + " of " + Table::kAssetName +
                    " is not open");
    return nullptr;
}

// Fills the dictionary (a key given twice is logged, so it counts).
template <typename Table>
void Fill(tools::CheckContext& context, RTableDictionary<typename Table::RowType>& dictionary) {
    // Without its table the dictionary stays empty, so rows of other tables that refer to it are
    // reported as well. When many ids "have no row", look first for a table that did not load.
    if (const auto table = LoadTable<Table>(context)) dictionary.Fill(table->dataArray, table->sourceRows);
}

// The whole text must be one number that fits an int: "12a" stops before the end, "99999999999" is
// out of range and "" is refused. A leading minus passes, a leading plus or a space does not.
bool IsDecimal(std::string_view text) {
    int value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

// "20101_10": two decimal integers joined by one underscore.
bool IsPoolEntry(std::string_view entry, int& id) {
    // For "20101_10" bar is 5, which leaves "20101" and "10". A second underscore, as in "1_2_3",
    // is refused.
    const auto bar = entry.find('_');
    if (bar == std::string_view::npos || entry.find('_', bar + 1) != std::string_view::npos) return false;
    if (!IsDecimal(entry.substr(0, bar)) || !IsDecimal(entry.substr(bar + 1))) return false;
    // Cannot fail, since IsDecimal has accepted the same characters. id is written only on the way
    // to returning true, so callers may use it only then.
    std::from_chars(entry.data(), entry.data() + bar, id);
    return true;
}

// Theme name, "L", level, "W", wave: "FireL2W3".
bool IsLevelKey(std::string_view key) {
    static const std::set<std::string_view> themes = {"None",  "Night",  "Rain",  "Fire", "Snow",
                                                      "Fungi", "Castle", "Final", "Cyber"};
    // For "FireL2W3" l is 4 and w is 6, so the theme is "Fire", the level "2" and the wave "3".
    // Themes are compared with their case, and a new theme must be added to the set above.
    const auto l = key.rfind('L');
    const auto w = key.rfind('W');
    // The order matters beyond the format: with W before L the length w - l - 1 below would wrap
    // round, as these are unsigned. "FireLW3" gets past this line, but its empty level is refused
    // by IsDecimal.
    if (l == std::string_view::npos || w == std::string_view::npos || w < l) return false;
    return themes.contains(key.substr(0, l)) && IsDecimal(key.substr(l + 1, w - l - 1)) &&
           IsDecimal(key.substr(w + 1));
}

// Summon pools list unit types, every other pool item types.
bool IsUnitPool(int pool) {
    // Both ends belong to the range. The answer decides whether the ids of a pool are looked up
    // among the units or among the items.
    return pool >= 10000 && pool <= 10006;
}

}  // namespace

STONETOWER_CONTENT_CHECK(Tables) {
    // All six dictionaries are filled before any row is checked, because the tables refer to each
    // other in both directions: items name hit objects, and hit objects name items.
    RTableDictionary<Ruvan::RHitObjectDataData> hitObjects(Ruvan::RHitObjectData::kAssetName);
    RTableDictionary<Ruvan::RUnitDataData> units(Ruvan::RUnitData::kAssetName);
    RTableDictionary<Ruvan::RItemDataData> items(Ruvan::RItemData::kAssetName);
    RTableDictionary<Ruvan::RItemPoolDataData> pools(Ruvan::RItemPoolData::kAssetName);
    RTableDictionary<Ruvan::RLevelDataData> levels(Ruvan::RLevelData::kAssetName);
    RTableDictionary<Ruvan::RGameEventDataData> events(Ruvan::RGameEventData::kAssetName);
    Fill<Ruvan::RHitObjectData>(context, hitObjects);
    Fill<Ruvan::RUnitData>(context, units);
    Fill<Ruvan::RItemData>(context, items);
    Fill<Ruvan::RItemPoolData>(context, pools);
    Fill<Ruvan::RLevelData>(context, levels);
    Fill<Ruvan::RGameEventData>(context, events);

    const auto problem = [&context](const std::string& table, const std::string& key,
                                    const std::string& text) {
        context.Problem(table + " " + key + ": " + text);
    };
    for (const auto& unit : units) {
        const std::string key = std::to_string(unit.RUnitType);
        if (!Ruvan::RUnitDataData::IsValidUnitFlag(unit.UnitFlag)) {
            problem("RUnitData", key, "UnitFlag '" + unit.UnitFlag + "' is not hexadecimal");
        }
        // 0 means no weapon here and is skipped; the hit object and unit of an item and the sub
        // item of a hit object are treated the same way.
        for (const int weapon : unit.RWeaponType) {
            if (weapon != 0 && !items.ContainsKey(weapon)) {
                problem("RUnitData", key, "weapon " + std::to_string(weapon) + " has no item row");
            }
        }
    }
    for (const auto& item : items) {
        const std::string key = std::to_string(item.RItemType);
        if (item.RHitObjectType != 0 && !hitObjects.ContainsKey(item.RHitObjectType)) {
            problem("RItemData", key, "hit object " + std::to_string(item.RHitObjectType) + " has no row");
        }
        if (item.RUnitType != 0 && !units.ContainsKey(item.RUnitType)) {
            problem("RItemData", key, "unit " + std::to_string(item.RUnitType) + " has no row");
        }
        // Unlike the single references above, 0 is not skipped here: every id in the list must
        // have a row, and an item without events has an empty list.
        for (const int event : item.Events) {
            if (!events.ContainsKey(event))
                problem("RItemData", key, "event " + std::to_string(event) + " has no row");
        }
    }
    for (const auto& hit : hitObjects) {
        if (hit.subItem != 0 && !items.ContainsKey(hit.subItem)) {
            problem("RHitObjectData", std::to_string(hit.RHitObjectType),
                    "sub item " + std::to_string(hit.subItem) + " has no item row");
        }
    }
    for (const auto& pool : pools) {
        const std::string key = std::to_string(pool.RItemPoolType);
        for (const std::string& entry : pool.RItemList) {
            int id = 0;
            if (!IsPoolEntry(entry, id)) {
                // This branch comes first because id holds the entry's number only after
                // IsPoolEntry has accepted it. In pool 10003 the entry "120_5" needs a unit row
                // 120; in pool 30 it would need an item row 120.
                problem("RItemPoolData", key, "entry '" + entry + "' is not an id and a weight");
            } else if (IsUnitPool(pool.RItemPoolType) ? !units.ContainsKey(id) : !items.ContainsKey(id)) {
                problem("RItemPoolData", key, "entry '" + entry + "' names no row");
            }
        }
    }
    for (const auto& level : levels) {
        // A bad key does not stop the row's monster entries from being checked.
        if (!IsLevelKey(level.LevelAndWave))
            problem("RLevelData", level.LevelAndWave, "the key is not theme, L, level, W, wave");
        for (const auto* pool : {&level.MonsterPool1, &level.MonsterPool2}) {
            for (const std::string& entry : *pool) {
                // Check returns an empty text for a good entry and the complaint otherwise. The
                // continue keeps a refused entry away from Parse, whose result is dereferenced
                // below without a test.
                if (const std::string bad = Ruvan::RLevelEntry::Check(entry); !bad.empty()) {
                    problem("RLevelData", level.LevelAndWave, bad);
                    continue;
                }
                const auto parsed = Ruvan::RLevelEntry::Parse(entry);
                // An entry may name several units, and each one without a row gets its own
                // problem.
                for (const int unit : parsed->unitTypes) {
                    if (!units.ContainsKey(unit)) {
                        problem("RLevelData", level.LevelAndWave,
                                "entry '" + entry + "' names the unit " + std::to_string(unit) +
                                    ", which has no row");
                    }
                }
            }
        }
    }
    for (const auto& event : events) {
        for (const int pre : event.PreEventList) {
            // Only positive values are taken as event ids; 0 and negative ones are skipped without
            // a problem.
            if (pre > 0 && !events.ContainsKey(pre)) {
                problem("RGameEventData", std::to_string(event.EventID),
                        "prerequisite " + std::to_string(pre) + " has no row");
            }
        }
    }
}

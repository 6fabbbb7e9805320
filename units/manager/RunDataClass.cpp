/*
 * Turns a run record into JSON text and back through one table of keys, so that writing and
 * reading cannot disagree on a field's name. VisitFields hands each key and its member to a
 * callback: ToJson's stores what ToValue makes of the member, FromJson's looks the key up and lets
 * FromValue check the value. The member's type (int, float or optional array) picks the overload.
 * Reading is all or nothing: the first bad value refuses the whole record.
 */
#include "units/manager/RunDataClass.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/services/JsonText.h"
#include "framework/save/RJsonInteger.h"

namespace Ruvan {
namespace {

// Every field with its key, in the file's order.
template <typename Record, typename Visit>
void VisitFields(Record& record, Visit&& visit) {
    // The order of these calls is the order of the keys in the text. Record is const for ToJson
    // and not for FromJson, so one list serves both. A member left out here is neither saved nor
    // loaded, and after a key is renamed, files with the old key give the member its default.
    visit("NewGamePlus", record.NewGamePlus);
    visit("LevelIndex", record.LevelIndex);
    visit("WaveIndex", record.WaveIndex);
    visit("SceneID", record.SceneID);
    visit("StoreID", record.StoreID);
    visit("RunTimer", record.RunTimer);
    visit("StartDifficulty", record.StartDifficulty);
    visit("KillCount", record.KillCount);
    visit("DamageAmount", record.DamageAmount);
    visit("CoinCount", record.CoinCount);
    visit("PurchaseCount", record.PurchaseCount);
    visit("RenewStoreCount", record.RenewStoreCount);
    visit("LoadRunCount", record.LoadRunCount);
    visit("NormalStoreDiscount", record.NormalStoreDiscount);
    visit("FireStoreDiscount", record.FireStoreDiscount);
    visit("IceStoreDiscount", record.IceStoreDiscount);
    visit("ElectricStoreDiscount", record.ElectricStoreDiscount);
    visit("PiggyStoreDiscount", record.PiggyStoreDiscount);
    visit("KubiStoreDiscount", record.KubiStoreDiscount);
    visit("PlatoStoreDiscount", record.PlatoStoreDiscount);
    visit("NormalStoreItems", record.NormalStoreItems);
    visit("FireStoreItems", record.FireStoreItems);
    visit("IceStoreItems", record.IceStoreItems);
    visit("ElectricStoreItems", record.ElectricStoreItems);
    visit("PiggyStoreItems", record.PiggyStoreItems);
    visit("KubiStoreItems", record.KubiStoreItems);
    visit("PlatoStoreItems", record.PlatoStoreItems);
    visit("PlatoCircleExchangedItem", record.PlatoCircleExchangedItem);
    visit("MisticSpringExchangedItem", record.MisticSpringExchangedItem);
    visit("HP", record.HP);
    visit("Mana", record.Mana);
    visit("Coins", record.Coins);
    visit("Resurrection", record.Resurrection);
    visit("heartInBottle", record.heartInBottle);
    visit("manaInBottle", record.manaInBottle);
    visit("MeleeWeapon", record.MeleeWeapon);
    visit("RangeWeapon", record.RangeWeapon);
    visit("MeleeWeaponDurability", record.MeleeWeaponDurability);
    visit("RangeWeaponDurability", record.RangeWeaponDurability);
    visit("Equipments", record.Equipments);
    visit("PassiveItems", record.PassiveItems);
    visit("ActiveItems", record.ActiveItems);
    visit("WeaponItems", record.WeaponItems);
    visit("WeaponDurabilityArray", record.WeaponDurabilityArray);
    visit("FriendUnits", record.FriendUnits);
    visit("FriendUnitHPArray", record.FriendUnitHPArray);
    visit("FriendUnitPosXArray", record.FriendUnitPosXArray);
    visit("FriendUnitPosZArray", record.FriendUnitPosZArray);
    visit("TotemSlotStates", record.TotemSlotStates);
    visit("WallType", record.WallType);
    visit("WallHP", record.WallHP);
}

// A NaN or infinity would be dumped as null, which FromValue refuses for a float, so one such
// number would make the whole saved run unreadable.
float Finite(float value) {
    return std::isfinite(value) ? value : 0.0f;
}

nlohmann::ordered_json ToValue(std::int32_t value) {
    return value;
}
// The document holds doubles, so 0.1f is written as 0.10000000149011612; reading narrows it back
// to the same float.
nlohmann::ordered_json ToValue(float value) {
    return Finite(value);
}
template <typename T>
nlohmann::ordered_json ToValue(const std::optional<std::vector<T>>& values) {
    // Unset and empty stay distinct: null reads back as unset, [] as a set vector with no
    // elements.
    if (!values) return nullptr;
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const T& value : *values)
        array.push_back(ToValue(value));
    return array;
}

bool FromValue(const nlohmann::json& json, std::int32_t& out) {
    const auto value = JsonInteger<std::int32_t>(json);
    if (!value) return false;
    out = *value;
    return true;
}
bool FromValue(const nlohmann::json& json, float& out) {
    if (!json.is_number()) return false;
    // A number beyond the float range, such as 1e300, turns into infinity here and is refused by
    // the next line. `out` is already overwritten then, so callers must drop it on failure.
    out = json.get<float>();
    return std::isfinite(out);
}
template <typename T>
bool FromValue(const nlohmann::json& json, std::optional<std::vector<T>>& out) {
    if (json.is_null()) {
        out.reset();
        return true;
    }
    if (!json.is_array()) return false;
    // Filled aside, so that a bad element, as in [1.5, "x"], leaves `out` as it was.
    std::vector<T> values;
    values.reserve(json.size());
    for (const nlohmann::json& element : json) {
        T value{};
        if (!FromValue(element, value)) return false;
        values.push_back(value);
    }
    out = std::move(values);
    return true;
}

}  // namespace

std::string RunDataClass::ToJson() const {
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    VisitFields(*this, [&doc](const char* key, const auto& value) { doc[key] = ToValue(value); });
    return doc.dump(4);
}

std::optional<RunDataClass> RunDataClass::FromJson(std::string_view text, std::string& problem) {
    const nlohmann::json doc = engine::JsonText::Parse(text, &problem);
    if (doc.is_discarded()) return std::nullopt;
    if (!doc.is_object()) {
        problem = "not a JSON object";
        return std::nullopt;
    }
    RunDataClass record;
    bool good = true;
    VisitFields(record, [&](const char* key, auto& value) {
        // The visit cannot be cut short: after a failure the remaining fields do nothing, and
        // `problem` keeps naming the first bad key.
        if (!good) return;
        const auto it = doc.find(key);
        // The lookup goes by name, so the order of keys in the text does not matter and unknown
        // keys are ignored.
        if (it == doc.end()) return;
        if (!FromValue(*it, value)) {
            problem = std::string("the value of \"") + key + "\" has the wrong type";
            good = false;
        }
    });
    if (!good) return std::nullopt;
    return record;
}

}  // namespace Ruvan

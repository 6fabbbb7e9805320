#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvan {

// The saved run: one record, written as an indented JSON object whose keys are the fields' names in
// this order (an array not set is null). A key missing from a file keeps the default below.
struct RunDataClass {
    std::int32_t NewGamePlus = 0;
    std::int32_t LevelIndex = 1;
    std::int32_t WaveIndex = 0;
    std::int32_t SceneID = 1;
    std::int32_t StoreID = 10;
    float RunTimer = 0.0f;
    std::int32_t StartDifficulty = 0;
    std::int32_t KillCount = 0;
    float DamageAmount = 0.0f;
    std::int32_t CoinCount = 0;
    std::int32_t PurchaseCount = 0;
    std::int32_t RenewStoreCount = 0;
    std::int32_t LoadRunCount = 0;
    // Refresh counters and stocks of the store pools 1, 30, 31, 32, 33, 34, 35, in that order.
    std::int32_t NormalStoreDiscount = 0;
    std::int32_t FireStoreDiscount = 0;
    std::int32_t IceStoreDiscount = 0;
    std::int32_t ElectricStoreDiscount = 0;
    std::int32_t PiggyStoreDiscount = 0;
    std::int32_t KubiStoreDiscount = 0;
    std::int32_t PlatoStoreDiscount = 0;
    std::optional<std::vector<std::int32_t>> NormalStoreItems;
    std::optional<std::vector<std::int32_t>> FireStoreItems;
    std::optional<std::vector<std::int32_t>> IceStoreItems;
    std::optional<std::vector<std::int32_t>> ElectricStoreItems;
    std::optional<std::vector<std::int32_t>> PiggyStoreItems;
    std::optional<std::vector<std::int32_t>> KubiStoreItems;
    std::optional<std::vector<std::int32_t>> PlatoStoreItems;
    std::int32_t PlatoCircleExchangedItem = 0;
    // Spelt as the saved runs have always spelt it.
    std::int32_t MisticSpringExchangedItem = 0;
    std::int32_t HP = 0;
    std::int32_t Mana = 0;
    std::int32_t Coins = 0;
    std::int32_t Resurrection = 0;
    std::int32_t heartInBottle = 0;
    std::int32_t manaInBottle = 0;
    std::int32_t MeleeWeapon = 0;
    std::int32_t RangeWeapon = 0;
    float MeleeWeaponDurability = 0.0f;
    float RangeWeaponDurability = 0.0f;
    std::optional<std::vector<std::int32_t>> Equipments;
    std::optional<std::vector<std::int32_t>> PassiveItems;
    std::optional<std::vector<std::int32_t>> ActiveItems;
    std::optional<std::vector<std::int32_t>> WeaponItems;
    std::optional<std::vector<float>> WeaponDurabilityArray;
    std::optional<std::vector<std::int32_t>> FriendUnits;
    std::optional<std::vector<float>> FriendUnitHPArray;
    std::optional<std::vector<float>> FriendUnitPosXArray;
    std::optional<std::vector<float>> FriendUnitPosZArray;
    std::optional<std::vector<std::int32_t>> TotemSlotStates;
    // Reserved: always 0, never read.
    std::int32_t WallType = 0;
    float WallHP = 0.0f;

    // The indented JSON text. A number that is not finite is written as 0, since JSON cannot hold it.
    std::string ToJson() const;
    // The record of a JSON text: nothing, with `problem` naming the cause, for text that is not a
    // JSON object or a key whose value has the wrong type (an int that is no 32-bit integer, a
    // float that is no number, an array that is neither null nor an array of such values).
    static std::optional<RunDataClass> FromJson(std::string_view text, std::string& problem);
};

}  // namespace Ruvan

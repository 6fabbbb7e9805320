// The unit manager's waves: the level table's rows drawn into a wave, the flow level's adjustment,
// and the spawn schedule on timers. The state lives in RUnitManager.cpp.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "engine/services/Format.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "framework/assets/RAssetManager.h"
#include "framework/data/RDataSaver.h"
#include "framework/data/RLevelEntry.h"
#include "framework/data/RLevelKey.h"
#include "framework/timers/RTimer.h"
#include "framework/timers/RTimerManager.h"
#include "hero/player/RPlayer.h"
#include "npcs/base/RNPC.h"
#include "units/arena/MapBoundary.h"
#include "units/manager/LevelSaveData.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {
namespace {

using M = RUnitManager;

// Being above zero, it sends even the first spawn through a timer and not through CreateEnemy's
// immediate branch.
constexpr float kFirstSpawnDelay = 0.1f;
constexpr float kAttackFreezeOnWave = 0.2f;
// Beyond the far edge, so that no enemy appears inside the arena.
constexpr float kSpawnBeyondEdge = 2.5f;
// Limits only the counts added in UpdateWaveDataForFlowControl: at 32 a basic type gains 6 or 7,
// other types that are not bosses gain 4. The upgrade chance at spawn reads the flow level without
// this cap.
constexpr std::int32_t kFlowCap = 32;
constexpr std::int32_t kCappedSpecialType = 550;
constexpr std::int32_t kCappedSpecialMax = 6;
// CreateWave refills the budget to this number; MaybeRaiseCoinDrop spends it.
constexpr std::int32_t kCoinDropRaisesPerWave = 3;

// A uniform integer in [min, max], bounds ordered first.
std::int32_t RangeInclusive(std::int32_t min, std::int32_t max) {
    if (max < min) std::swap(min, max);
    // The integer Range leaves out its upper bound, hence the + 1: for 2 and 4 it draws from 2, 3
    // and 4.
    return engine::Random::Range(min, max + 1);
}

// True with p percent.
bool Percent(std::int32_t p) {
    // The draw is 0 to 99, so a p of 0 or less is never true and a p of 100 or more always is.
    // Callers may therefore pass an unclamped percentage.
    return engine::Random::Range(0, 100) < p;
}

template <std::size_t N>
std::int32_t OneOf(const std::array<std::int32_t, N>& types) {
    return types[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(N)))];
}

// Keeps the order and the repeats of the text: CreateGroup spawns one enemy per element, in this
// sequence.
std::vector<std::int32_t> GroupTypes(std::string_view group) {
    std::vector<std::int32_t> types;
    for (std::string_view field : RLevelEntry::SplitFields(group))
        types.push_back(RLevelEntry::ReadNumber(field));
    return types;
}

// The weights as the draws read them: an entry of fewer than four fields stops the reading, so it
// and every later entry keep weight 0. Negative weights count as 0.
std::vector<std::int32_t> ReadWeights(const std::vector<std::string>& entries) {
    std::vector<std::int32_t> weights(entries.size(), 0);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::optional<std::int32_t> weight = RLevelEntry::ReadWeight(entries[i]);
        if (!weight.has_value()) break;
        weights[i] = std::max(*weight, 0);
    }
    return weights;
}

// The index whose running sum of weights first exceeds a draw in [0, sum); none when the sum is 0.
std::optional<std::size_t> DrawIndex(const std::vector<std::int32_t>& weights) {
    // Summed in 64 bits so that large weights can't overflow; the draw below clips the sum because
    // Range takes an int.
    std::int64_t sum = 0;
    for (std::int32_t w : weights)
        sum += w;
    if (sum <= 0) return std::nullopt;
    const std::int64_t r = engine::Random::Range(0, static_cast<int>(std::min<std::int64_t>(sum, INT32_MAX)));
    std::int64_t running = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // An entry of weight 0 leaves the sum unchanged and so can't be the first to exceed r. For
        // weights 0, 3, 2 the draw is 0 to 4: 0 to 2 give index 1, 3 and 4 give index 2.
        running += weights[i];
        if (running > r) return i;
    }
    return std::nullopt;
}

// Reads the weights just as the draw does, so a pool whose only positive weight sits behind a
// short entry counts as having none.
bool HasPositiveWeight(const std::vector<std::string>& entries) {
    for (std::int32_t w : ReadWeights(entries))
        if (w > 0) return true;
    return false;
}

// Taken from the prefab because the spawn position is needed before the enemy exists. A missing
// row, prefab or capsule gives 0, which leaves the full arena width open.
float CapsuleRadiusOf(std::int32_t unitType) {
    const RUnitDataData* row = RDataSaver::RUnitDataDic().TryGet(unitType);
    if (row == nullptr) return 0.0f;
    const std::shared_ptr<engine::SceneObject> prefab = RAssetManager::LoadPrefab(row->Name);
    if (prefab == nullptr) return 0.0f;
    const auto* capsule = prefab->GetComponent<engine::CapsuleCollider>();
    return capsule != nullptr ? capsule->GetRadius() : 0.0f;
}

// The raised coin drop of a newly made enemy, spread at random over the wave's spawn order.
void MaybeRaiseCoinDrop(engine::SceneObject* go) {
    std::int32_t& left = M::_coinsDropIncreaseCount();
    if (M::NewGamePlusCount() != 0 || left <= 0 || go == nullptr) return;
    // The caller has already taken this enemy off the counter, so n is the number still waiting
    // and n + 1 includes this one.
    const std::int32_t n = M::_numEnemiesToSpawn();
    // With 3 raises left and 9 enemies waiting the chance is 3 in 10. Once fewer wait than raises
    // are left, the raise is certain, so the budget is not left over for want of luck.
    const bool raise =
        n < 0 || n < left || engine::Random::Value() < static_cast<float>(left) / static_cast<float>(n + 1);
    if (!raise) return;
    if (RNPC* npc = go->GetComponent<RNPC>(); npc != nullptr) npc->IncreaseCoinsDrop();
    --left;
}

}  // namespace

// The name becomes part of the level table's key, so the array must follow the numeric order of
// the enum. A value outside the array, negative ones included after the cast, gives "None".
const char* RUnitManager::SceneAttributeName(SceneAttributeEnum scene) {
    static constexpr std::array<const char*, 10> names = {"None",  "Night",  "Rain",  "Fire",  "Snow",
                                                          "Fungi", "Castle", "Final", "Cyber", "NumOfTypes"};
    const auto i = static_cast<std::size_t>(scene);
    return i < names.size() ? names[i] : "None";
}

std::int32_t RUnitManager::GetNumOfWavesInLevel(std::int32_t level, const std::string& sceneName) {
    return RLevelKey::CountWaves(RDataSaver::RLevelDataDic(), sceneName, level);
}

// The steps build on each other: the table row is drawn into counts and groups, the flow level
// then changes those counts, and only then are spawns scheduled. The data is local, so later
// changes to level, wave or scene don't reach a wave already scheduled.
void RUnitManager::BringWave() {
    LevelSaveData data;
    data.LevelNum = ThisLevelNum();
    data.WaveNum = ThisWaveNum();
    data.Scene = ThisScene();
    CreateWaveData(data);
    UpdateWaveDataForFlowControl(data);
    CreateWave(data);
    isInBattle() = true;
    if (RPlayer* hero = RPlayer::Instance(); hero != nullptr) hero->FreezeAttack(kAttackFreezeOnWave);
}

void RUnitManager::CreateWaveData(LevelSaveData& data) {
    const std::string key = RLevelKey::Make(SceneAttributeName(data.Scene), data.LevelNum, data.WaveNum);
    engine::Log::Info(key);
    const RLevelDataData* row = RDataSaver::RLevelDataDic().TryGet(key);
    if (row == nullptr) {
        engine::Log::Error(
            engine::Format("RUnitManager.CreateWaveData: no level row {0}; the wave is empty", key));
        // The caller carries on with no enemies in the data, so the battle still begins, with
        // nothing to spawn.
        return;
    }
    // Both branches make up to three draws: two from the first pool and one from the second, or
    // three from the first when the second has nothing to draw.
    if (HasPositiveWeight(row->MonsterPool2)) {
        GenerateEnemiesFromPool(data, row->MonsterPool1, 2);
        GenerateEnemiesFromPool2(data, row->MonsterPool2);
    } else {
        GenerateEnemiesFromPool(data, row->MonsterPool1, 3);
    }
}

void RUnitManager::GenerateEnemiesFromPool(LevelSaveData& data, const std::vector<std::string>& entries,
                                           std::int32_t numTypes) {
    const std::int32_t k = std::min(static_cast<std::int32_t>(entries.size()), numTypes);
    std::vector<std::int32_t> weights = ReadWeights(entries);
    std::vector<std::size_t> drawn;
    for (std::int32_t turn = 0; turn < k; ++turn) {
        const std::optional<std::size_t> i = DrawIndex(weights);
        // Fewer positive weights than turns: the remaining turns find a sum of 0 and add nothing.
        if (!i.has_value()) continue;
        // Drawing without replacement: a zero weight can't win a later turn, so an entry is used
        // at most once.
        weights[*i] = 0;
        drawn.push_back(*i);
    }
    for (std::size_t i : drawn)
        GenerateEnemies(data, entries[i]);
}

void RUnitManager::GenerateEnemiesFromPool2(LevelSaveData& data, const std::vector<std::string>& entries) {
    if (const std::optional<std::size_t> i = DrawIndex(ReadWeights(entries)); i.has_value())
        GenerateEnemies(data, entries[*i]);
}

// Turns one entry into wave data. A group keeps its text, to be spawned together by CreateGroup,
// and adds nothing to the counts; the other two forms add to the count of a type, so entries
// naming the same type sum up. An entry that doesn't parse is skipped.
void RUnitManager::GenerateEnemies(LevelSaveData& data, const std::string& entry) {
    const std::optional<RLevelEntry> parsed = RLevelEntry::Parse(entry);
    if (!parsed.has_value()) return;
    switch (parsed->form) {
        case RLevelEntry::Form::Group:
            data.groups.push_back(parsed->groupText);
            break;
        case RLevelEntry::Form::Set: {
            const auto& choices = parsed->unitTypes;
            const auto pick =
                static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(choices.size())));
            data.EnemyData[choices[pick]] += 1;
            break;
        }
        case RLevelEntry::Form::Plain:
            data.EnemyData[parsed->unitTypes.front()] += RangeInclusive(parsed->min, parsed->max);
            break;
    }
}

void RUnitManager::UpdateWaveDataForFlowControl(LevelSaveData& data) {
    const std::int32_t f = std::min(kFlowCap, GetFlowLevel());
    // Collected up front because the loop below may add keys to EnemyData. The set also makes a
    // type found both singly and in groups, or in several groups, change only once.
    std::set<std::int32_t> types;
    for (const auto& [type, count] : data.EnemyData)
        types.insert(type);
    for (const std::string& group : data.groups)
        for (std::int32_t type : GroupTypes(group))
            types.insert(type);

    for (std::int32_t type : types) {
        if (IsBasicUnitType(type)) {
            // From -2 to 0 nothing changes. At -5 a count of 6 becomes 6 - 5 + 2 = 3, and a count
            // of 2 stops at 1. A type present only in groups has no count to lower and is left
            // alone.
            if (f < -2) {
                if (auto it = data.EnemyData.find(type); it != data.EnemyData.end())
                    it->second = std::max(it->second + f + 2, 1);
            } else if (f > 0) {
                // Averages f / 5 extra: at 12 it is 2, plus a third with a chance of 0.4. A type
                // known only from a group gets a count here and so also comes singly.
                const std::int32_t n =
                    f / 5 + (engine::Random::Value() < static_cast<float>(f % 5) * 0.2f ? 1 : 0);
                if (n > 0) data.EnemyData[type] += n;
            }
        } else if (f > 0 && !IsBossType(type)) {
            // The same scheme in eighths: at 12 it is 1, plus a second with a chance of 0.5.
            // Bosses are left out, and negative flow doesn't reduce these types.
            const std::int32_t n =
                f / 8 + (engine::Random::Value() < static_cast<float>(f % 8) * 0.125f ? 1 : 0);
            if (n > 0) {
                std::int32_t& count = data.EnemyData[type];
                count += n;
                if (type == kCappedSpecialType) count = std::min(count, kCappedSpecialMax);
            }
        }
    }
}

// Queues the whole wave at once: delay is the running offset from now, and each enemy gets its own
// timer. Single enemies and groups are mixed at random until the singles run out, then the
// remaining groups follow in order.
void RUnitManager::CreateWave(const LevelSaveData& data) {
    engine::Log::Info(engine::Format("第{0}关第{1}波", data.LevelNum, data.WaveNum));
    _coinsDropIncreaseCount() = kCoinDropRaisesPerWave;

    std::map<std::int32_t, std::int32_t> counts = data.EnemyData;
    std::vector<std::string> groups = data.groups;
    std::vector<std::int32_t> types;
    // The number of single enemies at the start. It isn't lowered as they are placed, so the odds
    // of a group stay the same: with 10 singles the draw is 0 to 8, a 1 in 9 chance per step.
    std::int32_t s = 0;
    for (const auto& [type, count] : counts) {
        types.push_back(type);
        s += count;
    }

    float delay = kFirstSpawnDelay;
    while (!types.empty()) {
        // With s at most 1 the draw's range is empty: index 0, so a remaining group comes next.
        const std::int32_t draw = s > 1 ? engine::Random::Range(0, s - 1) : 0;
        if (groups.empty() || draw != 0) {
            // Types are picked with equal chance whatever their counts, and a type leaves the list
            // when its count is used up.
            const auto i = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(types.size())));
            const std::int32_t type = types[i];
            std::int32_t& count = counts[type];
            --count;
            CreateEnemy(type, delay);
            if (count <= 0) types.erase(types.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            delay = CreateGroup(groups.front(), delay);
            groups.erase(groups.begin());
        }
        delay += GetNextDelayTime();
    }
    for (const std::string& group : groups) {
        delay = CreateGroup(group, delay);
        delay += GetNextDelayTime();
    }
}

// Spaces the members 0.2 to 0.6 apart and returns the time after the last gap. Three members
// starting at 1.0 return 1.6 to 2.8, to which the caller adds its own pause.
float RUnitManager::CreateGroup(const std::string& group, float delay) {
    for (std::int32_t type : GroupTypes(group)) {
        CreateEnemy(type, delay);
        delay += engine::Random::Range(0.2f, 0.6f);
    }
    return delay;
}

// Three in ten gaps are short, two in ten long and the other half in between, which makes the
// stream uneven.
float RUnitManager::GetNextDelayTime() {
    const int i = engine::Random::Range(0, 10);
    if (i <= 2) return engine::Random::Range(0.1f, 0.3f);
    if (i <= 4) return engine::Random::Range(0.6f, 1.0f);
    return engine::Random::Range(0.3f, 0.6f);
}

// The final type is settled here, when the spawn is scheduled, so a later change of flow level
// doesn't affect it. The position is drawn only when the timer fires.
void RUnitManager::CreateEnemy(std::int32_t unitType, float time) {
    // Done before the flow changes, which therefore see the shifted boss type.
    if (NewGamePlusCount() > 0 && IsBossType(unitType)) ++unitType;
    const std::int32_t flow = GetFlowLevel();
    if (flow < 0 && NewGamePlusCount() <= 0) {
        unitType = DowngradeUnitForFlowControl(unitType);
    } else if (flow > 0) {
        unitType = UpgradeUnitForFlowControl(unitType);
    }
    // Counted before either path below, since spawn takes it off again, possibly at once.
    ++_numEnemiesToSpawn();

    // The timer leaves the list by its id when it fires; a list cleared meanwhile has nothing to find.
    auto id = std::make_shared<std::int64_t>(-1);
    // The id is shared because the lambda is copied into the timer before AddTimer has returned
    // the id; it is filled in afterwards.
    auto spawn = [unitType, id] {
        std::erase_if(EnemyCreateTimers(), [&id](const std::shared_ptr<RTimer>& t) { return t->id == *id; });
        engine::SceneObject* go = CreateNPC(ClanTypeEnum::Enemy, unitType, RandomEnemySpawnPos(unitType));
        // Must come before the coin raise, which reads the counter as the enemies left after this
        // one.
        --_numEnemiesToSpawn();
        MaybeRaiseCoinDrop(go);
    };
    if (time <= 0.0f) {
        // Timers need a positive interval; no wait means now.
        spawn();
        return;
    }
    std::shared_ptr<RTimer> timer = RTimerManager::AddTimer(time, spawn);
    if (timer == nullptr) {
        // No timer means no spawn, so the count is taken back; otherwise the wave would seem to
        // have an enemy waiting.
        --_numEnemiesToSpawn();
        return;
    }
    *id = timer->id;
    EnemyCreateTimers().push_back(std::move(timer));
}

// CreateEnemy calls this only for a negative flow level, so -1 gives 50 percent and anything lower
// 100. Types from 520 up use half of that. One step at most is taken: a 520 turned into 206 isn't
// lowered again to 200.
std::int32_t RUnitManager::DowngradeUnitForFlowControl(std::int32_t unitType) {
    const std::int32_t p = GetFlowLevel() <= -2 ? 100 : 50;
    const std::int32_t half = p / 2;
    switch (unitType) {
        case 203:
        case 206:
            return Percent(p) ? 200 : unitType;
        case 204:
            return Percent(p) ? 202 : unitType;
        case 205:
            return Percent(p) ? 201 : unitType;
        case 304:
        case 305:
        case 306:
        case 307:
            return Percent(p) ? unitType - 4 : unitType;
        case 440:
            return Percent(p) ? 420 : unitType;
        case 441:
        case 461:
            return Percent(p) ? 460 : unitType;
        case 520:
            return Percent(half) ? 206 : unitType;
        case 521:
            return Percent(half) ? 204 : unitType;
        case 540:
            return Percent(half) ? OneOf(std::array<std::int32_t, 3>{601, 602, 603}) : unitType;
        case 550:
            return Percent(half) ? OneOf(std::array<std::int32_t, 3>{305, 306, 307}) : unitType;
        default:
            return unitType;
    }
}

// At flow level 10 p is 30 and q is 15. The level isn't capped here, so from 34 on p passes 100
// and those upgrades are certain.
std::int32_t RUnitManager::UpgradeUnitForFlowControl(std::int32_t unitType) {
    const std::int32_t p = 3 * GetFlowLevel();
    const std::int32_t q = p / 2;
    switch (unitType) {
        case 200:
            // The very first wave keeps its 200s whatever the flow level.
            if (ThisLevelNum() == 1 && ThisWaveNum() == 1) return 200;
            return Percent(p) ? OneOf(std::array<std::int32_t, 2>{203, 206}) : unitType;
        case 201:
            return Percent(p) ? 205 : unitType;
        case 202:
            return Percent(p) ? 204 : unitType;
        case 300:
        case 301:
        case 302:
        case 303:
            return Percent(p) ? unitType + 4 : unitType;
        case 420:
            return Percent(q) ? OneOf(std::array<std::int32_t, 2>{440, 441}) : unitType;
        case 460:
            return Percent(q) ? 461 : unitType;
        default:
            return unitType;
    }
}

// Insetting both sides by the radius keeps the whole capsule between the side edges: with a radius
// of 0.5, x runs from MinX + 0.5 to MaxX - 0.5.
engine::Vector3 RUnitManager::RandomEnemySpawnPos(std::int32_t unitType) {
    const float r = CapsuleRadiusOf(unitType);
    return {engine::Random::Range(MapBoundary::MinX + r, MapBoundary::MaxX - r), 0.0f,
            MapBoundary::MaxZ + kSpawnBeyondEdge};
}

}  // namespace Ruvan

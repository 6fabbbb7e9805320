// What each active item does on release: ActiveItemDrag's effect methods.
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioManager.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "framework/data/RDataSaver.h"
#include "framework/pool/RSpawnPool.h"
#include "framework/render/RRenderUtils.h"
#include "framework/timers/RTimerExtensions.h"
#include "framework/timers/RTimerManager.h"
#include "hero/hitobjects/RHitObject.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "hero/player/RPlayer.h"
#include "hero/weapons/RWeapon.h"
#include "items/drops/DropItemManager.h"
#include "items/drops/DropWeaponManager.h"
#include "items/drops/RDropItem.h"
#include "items/model/RActiveItem.h"
#include "items/slots/ActiveItemDrag.h"
#include "npcs/base/RNPC.h"
#include "units/arena/MapBoundary.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {
namespace {

using engine::Vector3;
using Clan = RUnitManager::ClanTypeEnum;

constexpr Vector3 kFlat{-90.0f, 0.0f, 0.0f};
// The unit type Transformation turns other enemies into.
constexpr std::int32_t kBurbird = 100;
// Upper limit on redraws, so a pool that yields nothing but Burbirds or nothing at all cannot hang
// the game.
constexpr int kMaxTransformDraws = 100;
// Time for the whole path, however long its random legs turn out. The hit object is let go at its
// end.
constexpr float kTornadoTime = 11.0f;
constexpr float kTornadoScale = 1.5f;

// For effects nobody keeps hold of. The flag after the name is true here, while the effects this
// class despawns by hand, the aim effects and the tornado, are spawned with false.
void Effect(const char* name, const Vector3& at, const Vector3& rot = Vector3(0.0f), float scale = 1.0f) {
    RRenderUtils::SpawnParticle(name, true, nullptr, false, at, false, true, rot, false, Vector3(scale),
                                false);
}

// Drops the height, so the flash lies on the ground even when the point above it does not.
void SpawnFlash(const Vector3& at, float scale) {
    Effect("CreateLightBlue", Vector3(at.x, 0.0f, at.z), kFlat, scale);
}

// The same measure the aiming preview uses, so a target shown as in reach is also accepted on
// release.
float GroundDistance(const Vector3& a, const Vector3& b) {
    return glm::length(engine::Vector2(a.x - b.x, a.z - b.z));
}

// Turns about the vertical axis and keeps the length: (0, 0, 1) turned by 90 degrees becomes (1,
// 0, 0), and a negative angle goes the other way.
Vector3 Turn(const Vector3& v, float degrees) {
    return glm::angleAxis(glm::radians(degrees), Vector3(0.0f, 1.0f, 0.0f)) * v;
}

// Does not check the hero. The effects run from Release, which has made sure there is a living
// one.
Vector3 HeroPos() {
    return RPlayer::Instance()->GetTransform().GetPosition();
}

// The player-side unit (clan Enemy's search) or the enemy (clan Player's search) nearest to t, when
// it stands within reach of the hero.
RUnit* TargetInReach(Clan searcher, const Vector3& t) {
    // The nearest unit is picked first and tested second. If it stands 11 from the hero the result
    // is null, even when another unit slightly farther from t would be in reach.
    RUnit* u = RUnitManager::GetNearestEnemy(searcher, t);
    if (u == nullptr ||
        GroundDistance(u->GetTransform().GetPosition(), HeroPos()) > ActiveItemDrag::DragRadius)
        return nullptr;
    return u;
}

// Shared end of the summons that name a unit type. It does not check for type 0, so callers must
// sort that out first.
engine::SceneObject* MakeUnit(Clan clan, std::int32_t unitType, const Vector3& point, float flash) {
    engine::SceneObject* go = RUnitManager::CreateNPC(clan, unitType, point);
    if (go == nullptr) return nullptr;
    if (auto* npc = go->GetComponent<RNPC>(); npc != nullptr) npc->BornPos = point;
    // Enemies face down the arena towards negative z, the player's units up it.
    go->GetTransform().SetForward(clan == Clan::Enemy ? Vector3(0.0f, 0.0f, -1.0f)
                                                      : Vector3(0.0f, 0.0f, 1.0f));
    SpawnFlash(point, flash);
    return go;
}

// The substitution's log stands a moment where the hero was, then goes back to its pool. The
// timer is bound to the log, so a log the pool takes back first ends it.
void LeaveLog(const Vector3& at) {
    engine::SceneObject* log = RSpawnPool::Spawn("NinjaLog", nullptr, false, at, false);
    if (log == nullptr) return;
    // The timer holds this Ref, not the raw pointer, because the log may be gone before the two
    // seconds are over.
    engine::Ref<engine::SceneObject> ref(log);
    RTimerExtensions::BindObject(RTimerManager::AddTimer(ActiveItemDrag::kNinjaLogSeconds,
                                                         [ref] {
                                                             if (engine::SceneObject* o = ref.Get();
                                                                 o != nullptr)
                                                                 RSpawnPool::Despawn(o);
                                                         }),
                                 engine::Ref<engine::Object>(log));
}

}  // namespace

std::shared_ptr<RWeapon> ActiveItemDrag::ItemWeapon() const {
    // Depends on _currentItem, so the effects that use it must run before EndDrag clears the slot;
    // without an item they get null and do nothing. Each call makes a new weapon, which is why
    // ShootBullets fetches one and fires it several times.
    return _currentItem != nullptr ? RItemManager::CreateWeapon(_currentItem->itemType, false) : nullptr;
}

// Returning false means the item was refused: Release then takes no mana and shows either the mana
// tip or the invalid popup. A refusing case should therefore leave the world as it was. t is the
// clamped aim point, not the snapped preview position.
bool ActiveItemDrag::UseEffect(const RActiveItem& item, const Vector3& t, const Vector3& d,
                               std::int32_t& cost) {
    RPlayer* hero = RPlayer::Instance();
    const std::int32_t id = item.itemType;
    switch (id) {
        case 10000:
        case 10003:
        case 10004:
        case 10005:
            ThrowBomb(t);
            return true;
        case 10001:
            DeathBeam(t);
            return true;
        case 10002:
        case 10025:
        case 10026:
        case 10027:
        case 10028:
        case 10029:
            SummonFromPool(item, t);
            return true;
        case 10008:
            // Played once at the old place and once at the new one, so the position is read again
            // after the move.
            Effect("MoveLightBlue", hero->GetTransform().GetPosition());
            hero->GetTransform().SetPosition(Vector3(t.x, 0.0f, MapBoundary::MinZ + 9.0f));
            Effect("MoveLightBlue", hero->GetTransform().GetPosition());
            return true;
        case 10009: {
            Effect("Boom_Circle", t + Vector3(0.0f, 0.1f, 0.0f), Vector3(0.0f), 1.5f);
            const auto weapon = ItemWeapon();
            if (weapon == nullptr) return true;
            const RHitObjectDataData* hit =
                RDataSaver::RHitObjectDataDic().TryGet(weapon->data.RHitObjectType);
            // The shot starts as far above the target as its speed and flies straight down, so the
            // fall takes the same time for any speed: speed 12 starts 12 above. Without a row it
            // starts at the target itself.
            const float s = hit != nullptr ? hit->speed : 0.0f;
            weapon->Shoot(hero, t + Vector3(0.0f, s, 0.0f), Vector3(0.0f, -1.0f, 0.0f));
            return true;
        }
        case 10010:
            Effect("BloodCurseEffect", Vector3(0.0f, 2.0f, 10.0f));
            // The amount is added with the sign it has in the item's row, so a negative HP takes
            // health from the hero.
            hero->SetHP(hero->GetHP() + static_cast<float>(item.data.HP));
            Effect("MeleeHitRed", hero->GetTransform().GetPosition() +
                                      Vector3(0.0f, RHitObjectManager::STANDARD_HEIGHT, 0.0f));
            RUnitManager::DamageAllEnemies(item.data.FlatDamageUps);
            engine::AudioManager::PlaySound("sword_hit");
            return true;
        case 10012: {
            // Searches for the Enemy clan, which finds the player's side. With nobody in reach the
            // item is refused and stays unpaid.
            RUnit* u = TargetInReach(Clan::Enemy, t);
            if (u == nullptr) return false;
            Effect("HealOnce", u->GetTransform().GetPosition(), kFlat, 1.5f);
            u->SetHP(u->GetHP() + static_cast<float>(item.data.HP));
            u->ClearAllDebuffs();
            return true;
        }
        case 10013:
            ChaosBoxSummon(t);
            return true;
        case 10014:
            return Transformation(t);
        case 10016:
            return MagicHat(t, cost);
        case 10021:
        case 10022:
        case 10023:
            // Three shots over 30 degrees: one along d and one 15 degrees to either side.
            ShootBullets(d, 3, 30.0f);
            return true;
        case 10024: {
            Effect("BigSmoke", hero->GetTransform().GetPosition());
            // The smoke and the log mark the place the hero leaves, so both must be spawned before
            // the position changes.
            LeaveLog(hero->GetTransform().GetPosition());
            hero->GetTransform().SetPosition(Vector3(t.x, 0.0f, t.z));
            // Only after the move, since the nearest enemy is judged from the new place.
            hero->TurnToNearestEnemy();
            hero->clearMeleeAtkCD();
            Effect("BigSmoke", hero->GetTransform().GetPosition());
            return true;
        }
        case 10030:
            PhilosopherStone();
            return true;
        case 10031:
            hero->EnableForceField(10.0f);
            return true;
        case 10032:
            hero->SetSuperMode(10.0f);
            return true;
        case 10033:
            hero->SetOmnidirectionMode(10.0f);
            return true;
        case 10034:
            // Only while the portals of a cleared wave stand.
            if (RUnitManager::_portals().empty()) return false;
            Effect("DiceOfFateEffect", Vector3(0.0f, 0.0f, MapBoundary::MiddleZ));
            RUnitManager::DestroyPortals(false);
            // Raised before CreatePortals, so that the new portals are made with it already in
            // force.
            RUnitManager::_secretRoomChance() = 100.0f;
            RUnitManager::CreatePortals();
            return true;
        case 10035:
            Effect("SandsOfTimeEffect", Vector3(0.0f, 1.0f, MapBoundary::MiddleZ),
                   Vector3(15.0f, 0.0f, 0.0f));
            // This lasts because Release has already put the normal time scale back before calling
            // the effect.
            RUnitManager::SetTimeScaleWithTime(0.5f, 3.0f);
            return true;
        case 10036:
        case 10037:
        case 10038:
            SummonTornado(d);
            return true;
        case RPlayer::kHeartBottle: {
            RUnit* u = TargetInReach(Clan::Enemy, t);
            if (u == nullptr) return false;
            // Hearts are whole, so a missing fraction counts as one: at 7.4 of 10 HP, 2.6 is
            // missing and rounds up to 3. With 2 hearts in the bottle the next line makes it 2.
            const std::int32_t missing = static_cast<std::int32_t>(std::ceil(u->GetMaxHP() - u->GetHP()));
            const std::int32_t n = std::min(missing, hero->GetHeartInBottle());
            // At full health or with an empty bottle n is 0 and nothing changes, but the use still
            // counts as done and no invalid message appears.
            if (n >= 1) {
                u->SetHP(u->GetHP() + static_cast<float>(n));
                hero->SetHeartInBottle(hero->GetHeartInBottle() - n);
                Effect("HealOnce", u->GetTransform().GetPosition(), kFlat, 1.5f);
            }
            return true;
        }
        case RPlayer::kManaBottle: {
            // Limited by both the room left and the stock: 7 of 10 mana with 5 in the bottle moves
            // 3 and leaves 2.
            const std::int32_t n = std::min(hero->GetMaxMana() - hero->GetMana(), hero->GetManaInBottle());
            if (n >= 1) {
                hero->SetMana(hero->GetMana() + n);
                hero->SetManaInBottle(hero->GetManaInBottle() - n);
                Effect("ManaCharge", hero->GetTransform().GetPosition() + Vector3(0.0f, 1.0f, 0.0f), kFlat,
                       4.0f);
            }
            return true;
        }
        case 10006:
        case 10007:
        case 10011:
        case 10015:
        case 10017:
        case 10018:
        case 10019:
        case 10020:
        case 10041:
        case 10042:
        case 10043:
            // These items bring their unit through their own weapon, unlike the pool items, which
            // draw a unit type at random.
            CreatMyRunit(t);
            return true;
        default:
            return true;
    }
}

void ActiveItemDrag::ThrowBomb(const Vector3& targetPos) {
    if (const auto weapon = ItemWeapon(); weapon != nullptr)
        weapon->Throw(RPlayer::Instance(), targetPos, 0.0f);
}

void ActiveItemDrag::DeathBeam(const Vector3& targetPos) {
    const auto weapon = ItemWeapon();
    if (weapon == nullptr) return;
    // Only the x of the target counts: the beam starts at z 0 and fires along positive z, in line
    // with the preview from StepAim.
    weapon->Shoot(RPlayer::Instance(), Vector3(targetPos.x, RHitObjectManager::MELEE_HEIGHT, 0.0f),
                  Vector3(0.0f, 0.0f, 1.0f));
}

void ActiveItemDrag::CreatMyRunit(const Vector3& targetPos) {
    const auto weapon = ItemWeapon();
    if (weapon == nullptr) return;
    // The height of the aim is dropped, so unit and flash both start on the ground.
    const Vector3 at(targetPos.x, 0.0f, targetPos.z);
    weapon->Summon(RPlayer::Instance(), at);
    SpawnFlash(at, 1.2f);
}

RItemManager::RItemPoolTypeEnum ActiveItemDrag::GetPoolTypeFromItem(std::int32_t itemType) {
    // The pools of these items are numbered 23 below the item ids: 10025 casts to 10002 and 10029
    // to 10006. Renumbering either side would pick a wrong pool without an error. Ids outside the
    // span, 10002 among them, get JuicyWorm.
    if (itemType >= 10025 && itemType <= 10029)
        return static_cast<RItemManager::RItemPoolTypeEnum>(itemType - 23);
    return RItemManager::RItemPoolTypeEnum::JuicyWorm;
}

// Reads the weighted list afresh on each draw. Broken entries are left out one by one, so a single
// bad one does not spoil the pool.
std::int32_t ActiveItemDrag::RandomUnitFromPool(RItemManager::RItemPoolTypeEnum poolType) {
    const RItemPoolDataData* row = RDataSaver::RItemPoolDataDic().TryGet(RItemManager::GetPoolID(poolType));
    if (row == nullptr) return 0;
    std::vector<RItemManager::PoolItem> entries;
    std::int32_t total = 0;
    for (const std::string& entry : row->RItemList) {
        // An entry is a unit type and a weight joined by an underscore: "120_30" gives type 120
        // with weight 30. One without an underscore is passed over silently.
        const std::size_t cut = entry.find('_');
        if (cut == std::string::npos) continue;
        // stoi throws on text without a leading number and on values too large for an int.
        // Catching inside the loop costs only that entry.
        try {
            const std::int32_t type = std::stoi(entry.substr(0, cut));
            const std::int32_t weight = std::stoi(entry.substr(cut + 1));
            // Entries without a positive weight add to neither the list nor the total, so the
            // total stays the exact sum of the weights that can be drawn.
            if (weight <= 0) continue;
            entries.push_back({type, weight});
            total += weight;
        } catch (const std::exception&) {
            engine::Log::Warning("RandomUnitFromPool: the entry \"" + entry + "\" is not a unit and weight");
        }
    }
    return RItemManager::DrawFromPool(entries, total);
}

engine::SceneObject* ActiveItemDrag::CreatMyRunit(std::int32_t unitType, const Vector3& targetPos) {
    // RandomUnitFromPool reports an empty draw as 0, and SummonFromPool passes its result straight
    // in, so 0 has to mean no unit.
    if (unitType == 0) return nullptr;
    return MakeUnit(Clan::Player, unitType, targetPos, 1.2f);
}

engine::SceneObject* ActiveItemDrag::CreatEnemyUnit(std::int32_t unitType, const Vector3& targetPos) {
    if (unitType == 0) return nullptr;
    return MakeUnit(Clan::Enemy, unitType, targetPos, 1.5f);
}

void ActiveItemDrag::SummonFromPool(const RActiveItem& item, const Vector3& t) {
    const auto pool = GetPoolTypeFromItem(item.itemType);
    // The row's Spread serves as the number of units here, cut to a whole number: 3.0 gives three,
    // 2.9 gives two, and anything below 2 gives a single unit at t.
    const int n = static_cast<int>(item.data.Spread);
    if (item.data.Spread > 0.0f && n >= 2) {
        // Each round draws again, so one use can bring different unit types, each at its own
        // random spot around t.
        for (int i = 0; i < n; ++i)
            CreatMyRunit(RandomUnitFromPool(pool), MapBoundary::RandomSurroundUnitPosition(t, 1.0f, 1.0f));
        return;
    }
    CreatMyRunit(RandomUnitFromPool(pool), t);
}

void ActiveItemDrag::ChaosBoxSummon(const Vector3& targetPos) {
    for (int i = 0; i < 2; ++i) {
        // Drawn anew in each round, so the two units can end up on opposite sides.
        const bool friendly = engine::Random::Range(0, 2) == 1;
        const std::int32_t type = RandomUnitFromPool(RItemManager::RItemPoolTypeEnum::ChaosBox);
        const Vector3 point = MapBoundary::RandomSurroundUnitPosition(targetPos, 1.0f, 1.0f);
        // An empty draw loses only this unit. The test is needed because MakeUnit is called
        // directly, without the check that CreatMyRunit and CreatEnemyUnit make.
        if (type == 0) continue;
        MakeUnit(friendly ? Clan::Player : Clan::Enemy, type, point, 1.5f);
    }
}

bool ActiveItemDrag::Transformation(const Vector3& t) {
    RUnit* e = RUnitManager::GetNearestEnemy(Clan::Player, t);
    // Bosses are refused, and so is a nearest enemy out of the hero's reach, even if another one
    // would qualify.
    if (e == nullptr || RUnitManager::IsBoss(e->unitFlag) ||
        GroundDistance(e->GetTransform().GetPosition(), HeroPos()) > DragRadius)
        return false;
    // The new type first: a Burbird never turns into a Burbird, and a pool without another type refuses.
    std::int32_t type = kBurbird;
    if (e->RUnitType == kBurbird) {
        // Starts from 0 so the loop draws at least once, then goes on until the type is neither 0
        // nor a Burbird.
        type = 0;
        for (int i = 0; i < kMaxTransformDraws && (type == 0 || type == kBurbird); ++i)
            type = RandomUnitFromPool(RItemManager::RItemPoolTypeEnum::ChaosBox);
        // Decided before the enemy is touched, so a refusal leaves it standing and the mana
        // unspent.
        if (type == 0 || type == kBurbird) return false;
    }
    // Copied before the old unit is marked for removal, because the new one takes its place.
    const Vector3 at = e->GetTransform().GetPosition();
    // Lets the enemy leave its weapons behind before it goes. Units that are not an RNPC skip this
    // step.
    if (auto* npc = dynamic_cast<RNPC*>(e); npc != nullptr) npc->DropWeapons();
    e->MarkDespawn();
    CreatEnemyUnit(type, Vector3(at.x, 0.0f, at.z));
    return true;
}

bool ActiveItemDrag::MagicHat(const Vector3& t, std::int32_t& cost) {
    RDropItem* p = DropItemManager::GetNearestDropItem(t, true);
    engine::SceneObject* g = DropItemManager::GetNearestUnitDrop(t);
    // The ground item is chosen only when it is strictly nearer; on a tie the pickup wins, as in
    // the preview.
    const bool useGround =
        g != nullptr && (p == nullptr || glm::distance(p->GetTransform().GetPosition(), t) >
                                             glm::distance(g->GetTransform().GetPosition(), t));
    if (useGround) {
        // The ground object does not give its item directly, so the dictionary is searched for the
        // entry holding the same object. Without one the use is refused.
        std::shared_ptr<RItem> item;
        for (const auto& entry : DropItemManager::ItemDic())
            if (entry.obj.Get() == g) item = entry.item;
        if (item == nullptr) return false;
        const std::int32_t rarity = item->data.Rarity;
        // The price follows the item's rarity, with Legendary and above costing 5. It replaces the
        // normal cost for ground items only; a changed pickup keeps the cost Release passed in.
        cost = rarity >= static_cast<std::int32_t>(RItemManager::RItemRarityEnum::Legendary) ? 5 : rarity;
        // Checked after cost is set, so the mana tip shown by Release names the new price.
        if (RPlayer::Instance()->GetMana() < cost) return false;
        // No source pool, or nothing drawn from it: the item stays.
        if (item->sourcePool == RItemManager::RItemPoolTypeEnum::None) return false;
        const Vector3 at = g->GetTransform().GetPosition();
        // The new item is made before the old one is destroyed, so a draw that gives nothing does
        // not lose the player's item.
        if (DropItemManager::CreateDropItem(at, item->sourcePool) == 0) return false;
        SpawnFlash(at, 1.5f);
        Effect("NormalSmoke", Vector3(at.x, 0.0f, at.z));
        DropItemManager::DestroyItem(g);
        return true;
    }
    if (p == nullptr) return false;
    const Vector3 at = p->GetTransform().GetPosition();
    // A crystal becomes one heart and a heart two coins.
    if (p->dropItemType == DropItemTypeEnum::Crystal) {
        DropItemManager::DropHearts(at, 1);
    } else if (p->dropItemType == DropItemTypeEnum::Heart) {
        DropItemManager::DropCoins(at, 2, !RUnitManager::isInBattle());
    }
    // Marked instead of destroyed on the spot; PhilosopherStone skips pickups that carry this
    // mark.
    p->waitDespawn = true;
    SpawnFlash(at, 1.5f);
    Effect("NormalSmoke", Vector3(at.x, 0.0f, at.z));
    return true;
}

void ActiveItemDrag::PhilosopherStone() {
    Effect("PhiloStoneEffect", Vector3(0.0f, 0.5f, MapBoundary::MiddleZ));
    // Outside battle the coins are asked to collect themselves, the same rule MagicHat passes for
    // its coins.
    const bool autoCollect = !RUnitManager::isInBattle();
    for (const ItemObject& record : DropWeaponManager::dropItems()) {
        const engine::SceneObject* obj = record.obj.Get();
        if (obj == nullptr) continue;
        Effect("SmallSmoke", obj->GetTransform().GetPosition());
        DropItemManager::DropCoins(obj->GetTransform().GetPosition(), 1, autoCollect);
    }
    // Once for all weapons after the loop, so the list is not emptied while it is being walked and
    // every weapon has paid its coin.
    DropWeaponManager::DestoryAllWeapon();
    for (const engine::Ref<RDropItem>& ref : DropItemManager::dropItems()) {
        RDropItem* pickup = ref.Get();
        // Coins are left alone because they would only turn into coins again. Pickups already
        // marked have been used up and must not pay a second time.
        if (pickup == nullptr || pickup->dropItemType == DropItemTypeEnum::Coin || pickup->waitDespawn)
            continue;
        Effect("SmallSmoke", pickup->GetTransform().GetPosition());
        DropItemManager::DropCoins(pickup->GetTransform().GetPosition(), 1, autoCollect);
        pickup->waitDespawn = true;
    }
}

void ActiveItemDrag::ShootBullets(const Vector3& shootDir, int numBullets, float spreadAngle) {
    // The step below divides by numBullets - 1, so a single bullet has to be handled apart to
    // avoid a division by zero.
    if (numBullets < 2) {
        ShootBullet(shootDir);
        return;
    }
    const auto weapon = ItemWeapon();
    if (weapon == nullptr) return;
    RPlayer* hero = RPlayer::Instance();
    // Three bullets over 30 degrees give a step of 15. Starting half the spread to one side, they
    // fly at -15, 0 and 15 degrees.
    const float step = spreadAngle / static_cast<float>(numBullets - 1);
    // The height of the direction is dropped first, so the whole fan stays level.
    const Vector3 first = Turn(Vector3(shootDir.x, 0.0f, shootDir.z), -spreadAngle / 2.0f);
    for (int i = 0; i < numBullets; ++i) {
        const Vector3 dir = Turn(first, step * static_cast<float>(i));
        // Each shot starts one direction's length away from the hero, already on its own line.
        weapon->Shoot(hero, hero->GetTransform().GetPosition() + dir, dir);
    }
}

void ActiveItemDrag::ShootBullet(const Vector3& shootDir) {
    const auto weapon = ItemWeapon();
    if (weapon == nullptr) return;
    RPlayer* hero = RPlayer::Instance();
    weapon->Shoot(hero, hero->GetTransform().GetPosition() + shootDir, shootDir);
}

std::array<engine::Vector3, 6> ActiveItemDrag::TornadoPath(const Vector3& s0, const Vector3& d) {
    std::array<Vector3, 6> points{};
    points[0] = s0;
    // From the origin with d (0, 0, 1) the first leg ends at (0, 0, 8), so the tornado always sets
    // off the way the player aimed.
    points[1] = s0 + d * 8.0f;
    Vector3 heading = d;
    for (std::size_t i = 2; i < points.size(); ++i) {
        // The turns add up: each is up to 120 degrees to either side of the previous heading, not
        // of the aimed one, so the path can double back.
        heading = Turn(heading, engine::Random::Range(-120.0f, 120.0f));
        // Each leg is 5 to 12 long for a direction of length 1, and clamping can shorten it. The
        // next leg starts from the clamped point, so the path cannot drift farther out with each
        // step.
        points[i] =
            MapBoundary::FixGroundPosition(points[i - 1] + heading * engine::Random::Range(5.0f, 12.0f));
    }
    return points;
}

void ActiveItemDrag::SummonTornado(const Vector3& shootDir) {
    const auto weapon = ItemWeapon();
    if (weapon == nullptr) return;
    RPlayer* hero = RPlayer::Instance();
    const Vector3 s0 = hero->GetTransform().GetPosition() + shootDir;
    const std::int32_t id = _currentItem->itemType;
    // Any id other than these two, which from UseEffect means 10036, gets the fire tornado.
    const char* name = id == 10037 ? "TornadoIce" : id == 10038 ? "TornadoThunder" : "TornadoFire";
    // The tornado ends with its path, and the hit object riding it is let go then, so the pool never
    // takes the hit object back inside the effect.
    engine::ParticleSystem* tornado = RRenderUtils::SpawnParticle(
        name, false, nullptr, false, s0, false, true, kFlat, false, Vector3(kTornadoScale), false);
    // Tested before the hit object is made, so none is left in the arena without a tornado to
    // carry it.
    if (tornado == nullptr) return;
    RHitObject* hit = weapon->CreateHitObject(hero, Vector3(0.0f));
    if (hit != nullptr && hit->GetTransform() != nullptr) {
        hit->GetTransform()->SetParent(&tornado->GetTransform(), false);
        // The tornado is turned by kFlat, which makes its local z point upwards, so the hit object
        // rides above its base.
        hit->GetTransform()->SetLocalPosition(Vector3(0.0f, 0.0f, 1.0f));
    }
    const auto path = TornadoPath(s0, shootDir);
    // The path ends 11 seconds later, long after this method has returned, and the tornado may be
    // gone by then. The callback therefore asks the Ref and does nothing if it is empty.
    engine::Ref<engine::ParticleSystem> ref(tornado);
    // The first point is left out because the tornado already stands there; the tween goes from
    // its current place through the other five.
    engine::TransformTweens::Path(tornado->GetTransform(), std::vector<Vector3>(path.begin() + 1, path.end()),
                                  kTornadoTime, {engine::PathType::CatmullRom, 10, {}})
        .SetEase(engine::Ease::Linear)
        .OnComplete([ref] {
            engine::ParticleSystem* t = ref.Get();
            if (t == nullptr) return;
            // A copy, since taking a rider off changes the child list being walked.
            std::vector<engine::Transform*> riders(t->GetTransform().Children().begin(),
                                                   t->GetTransform().Children().end());
            for (engine::Transform* rider : riders)
                rider->SetParent(nullptr, true);
            RRenderUtils::DespawnParticle(t);
        });
}

}  // namespace Ruvan

/*
 * Runs the life cycle of hit objects: a fetch takes an idle one from its type's pool or makes one
 * and lists it under a rising serial, and the caller fills it before OnCreate starts its life. An
 * unpaused update first sweeps the flagged objects back to their pools, then steps the list unless
 * the game is over. Flagging leaves the list itself alone, so parries and clean-ups can mark
 * objects in the middle of a walk. Parries turn the hits they catch to the hero's side or replace
 * them, and a hit object can fan out into sub hit objects. Initialize has to run first: until then
 * the unit mask is 0 and casts with it match nothing.
 */
#include "hero/hitobjects/RHitObjectManager.h"

#include <algorithm>
#include <array>
#include <deque>
#include <memory>
#include <unordered_map>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioManager.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Clock.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/services/Format.h"
#include "engine/services/Log.h"
#include "framework/assets/RAssetManager.h"
#include "framework/data/RDataSaver.h"
#include "framework/render/RRenderUtils.h"
#include "framework/signals/GameStatusHandleFinishSignal.h"
#include "framework/signals/Signals.h"
#include "framework/singletons/RManagerState.h"
#include "framework/timers/RTimerManager.h"
#include "hero/beam/BeamController.h"
#include "hero/hitobjects/RHitObject.h"
#include "hero/player/RPlayer.h"
#include "hero/weapons/RWeapon.h"
#include "items/model/RItemManager.h"
#include "npcs/base/RNPC.h"
#include "units/events/GameEventManager.h"
#include "units/manager/RUnitManager.h"
#include "units/unit/RUnit.h"

namespace Ruvan {
namespace {

using engine::Vector3;
using Clan = RUnitManager::ClanTypeEnum;
using MoveTypeEnum = RHitObjectManager::MoveTypeEnum;
using ColliderTypeEnum = RHitObjectManager::ColliderTypeEnum;

// The sub item whose fan also opens with the hero's spread.
constexpr std::int32_t kSplinterItem = 20900;
// Parrying the same object again within this time does nothing.
constexpr float kReparryTime = 0.1f;
// The push around a parry: a parried Melee object throws units back with twice the force of the
// other kinds.
constexpr float kPushRadius = 3.0f;
constexpr float kMeleePush = 6.0f;
constexpr float kRangedPush = 3.0f;
constexpr float kSlowMotionScale = 0.2f;
constexpr float kSlowMotionTime = 0.15f;
constexpr float kTutorialDelay = 0.2f;
// How many objects ahead the step asks for their memory.
constexpr std::size_t kFetchAhead = 8;

struct State {
    // Process-long: ids are never reused.
    std::int64_t _ID = 0;
    // Process-long: the unit layer, looked up by the run set-up (-1 before).
    int UnitLayerIndex = -1;
    // One bit, or 0 while the layer is unknown.
    std::uint32_t UnitLayerMask = 0;
    // Process-long: every hit object made (the manager owns them, side by side so the step walks
    // memory in order; a slot whose object went with its scene is taken again), the idle ones by
    // type, and the templates by type (null where the type's template was not found) with the
    // fallback.
    std::deque<RHitObject> _all;
    std::vector<RHitObject*> _freeSlots;
    std::unordered_map<std::int32_t, std::vector<RHitObject*>> _Pools;
    std::unordered_map<std::int32_t, std::shared_ptr<engine::SceneObject>> _BulletPrefabs;
    std::shared_ptr<engine::SceneObject> _EmptyBulletPrefab;
    // Run state: the live hit objects in creation order (CleanAll flags them; the step returns them),
    // and beside them the serials they were listed with, which rise along the list: the sweep
    // finds a flagged object's place from these without reading the live ones.
    std::vector<RHitObject*> _BulletList;
    // Entry i belongs to entry i of _BulletList, so the two vectors must grow and shrink together.
    std::vector<std::uint64_t> _listSerials;
    // Raised before use, so the first serial is 1 and 0 stays free to mean unlisted.
    std::uint64_t _lastListSerial = 0;
    // The hit objects whose flag was raised since the last sweep (some maybe unflagged or unlisted
    // since), and the sweep's scratch of their places.
    std::vector<RHitObject*> _flagged;
    // LiveCount uses it as well, so a call to that from inside Sweep's loop would overwrite the
    // places being walked.
    std::vector<std::size_t> _sweepPlaces;
    // The sum of the listed objects' cast counts.
    long _listedResults = 0;
    // Scratch: the push's cast results.
    std::array<engine::RaycastHit, RHitObjectManager::kHitArraySize> _HitArray{};
    // Scratch: the hit objects' cast results, and those being taken.
    std::array<engine::RaycastHit, RHitObjectManager::kHitArraySize> _SharedHits{};
    const std::array<engine::RaycastHit, RHitObjectManager::kHitArraySize>* _TakingHits = nullptr;
};
RManagerState<State> state("RHitObjectManager");

float Now() {
    return engine::Time::GetTime();
}

Vector3 Flat(const Vector3& v) {
    return Vector3(v.x, 0.0f, v.z);
}

// The turn is in degrees and leaves the height component as it was.
Vector3 TurnAboutUp(const Vector3& v, float degrees) {
    return glm::angleAxis(glm::radians(degrees), engine::kUp) * v;
}

// Two-sided: whatever is not Player, Enemy or otherwise, has Player as its opponent.
Clan OpponentOf(Clan clan) {
    return clan == Clan::Player ? Clan::Enemy : Clan::Player;
}

// A hit object whose scene object has gone with its scene is no longer pooled; its slot is taken
// again (holders see its id change).
void Forget(RHitObject* hitObject) {
    *hitObject = RHitObject();
    // The slot keeps its address, so a handle that still points here reads an existing object and
    // not freed memory.
    state->_freeSlots.push_back(hitObject);
}

// Appending to a deque does not move its elements, so the pointers held by the list, the pools and
// the handles stay valid as it grows. A vector would break them.
RHitObject* NewSlot() {
    if (state->_freeSlots.empty()) return &state->_all.emplace_back();
    RHitObject* slot = state->_freeSlots.back();
    state->_freeSlots.pop_back();
    return slot;
}

bool IsOnList(std::int32_t type, std::initializer_list<std::int32_t> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

}  // namespace

// The first ID is 1, which keeps 0 for a handle that holds nothing.
std::int64_t RHitObjectManager::ID() {
    return ++state->_ID;
}

RHitObjectManager::HitBuffer& RHitObjectManager::SharedHits() {
    return state->_SharedHits;
}

const RHitObjectManager::HitBuffer*& RHitObjectManager::TakingHits() {
    return state->_TakingHits;
}

// Before a successful Initialize the name is looked up at each call, and a negative answer is
// raised to layer 0.
int RHitObjectManager::UnitLayerIndex() {
    if (state->UnitLayerIndex >= 0) return state->UnitLayerIndex;
    return std::max(0, engine::Layers::NameToLayer(kUnitLayerName));
}

std::uint32_t RHitObjectManager::UnitLayerMask() {
    return state->UnitLayerMask;
}

// --- pools -------------------------------------------------------------------------------------------

RHitObject* RHitObjectManager::FetchHitObject(std::int32_t type) {
    const RHitObjectDataData* row =
        RDataSaver::RHitObjectDataDic().Find(type, "RHitObjectManager.FetchHitObject");
    // An unknown type ends here, before an empty pool or a template entry is made for it.
    if (row == nullptr) return nullptr;
    std::vector<RHitObject*>& pool = state->_Pools[type];
    // A vector that has held something keeps its capacity, so this reserves once per type.
    if (pool.capacity() == 0) pool.reserve(kPoolCapacity);

    auto cached = state->_BulletPrefabs.find(type);
    // A template that failed to load is cached too, as null, so the load is tried once per type
    // and the fallback below serves the later fetches.
    if (cached == state->_BulletPrefabs.end())
        cached = state->_BulletPrefabs.emplace(type, RAssetManager::LoadPrefab(row->prefabName)).first;
    const engine::SceneObject* prefab = cached->second.get();

    RHitObject* hitObject = nullptr;
    // Entries whose scene object is gone are dropped until a usable one turns up. If that drains
    // the pool, hitObject is still null and a new one is made below.
    while (hitObject == nullptr && !pool.empty()) {
        RHitObject* top = pool.back();
        pool.pop_back();
        if (top->GetObject() == nullptr) {
            Forget(top);
            continue;
        }
        hitObject = top;
        engine::SceneObject& object = *hitObject->GetObject();
        object.SetActive(true);
        // The last life may have changed the scale, as CounterAttack does for a batted bubble, so
        // it goes back to the template's.
        object.GetTransform().SetLocalScale(prefab != nullptr ? prefab->GetTransform().GetLocalScale()
                                                              : Vector3(1.0f));
    }
    if (hitObject == nullptr) {
        // Three sources in turn: the type's own template, the shared empty one, and a bare object
        // made in the current world if neither was loaded.
        const engine::SceneObject* source = prefab != nullptr ? prefab : state->_EmptyBulletPrefab.get();
        engine::SceneObject* copy =
            source != nullptr ? engine::Instantiate(*source)
                              : engine::Runtime::Current().GetWorld().CreateObject(kEmptyBulletName);
        hitObject = NewSlot();
        hitObject->Init(copy, type);
    }
    // What no factory sets starts neutral, not as the last use left it.
    hitObject->bounce = 0;
    hitObject->peakControl = 1.0f;
    hitObject->_targetPosSet = false;
    hitObject->_refPointSet = false;
    // The fresh ID is what makes handles from the object's last life read null although the
    // address is the same.
    hitObject->ID = ID();
    hitObject->_listSerial = ++state->_lastListSerial;
    state->_BulletList.push_back(hitObject);
    state->_listSerials.push_back(hitObject->_listSerial);
    // The count left from the last life goes into the sum. An object that comes back with 3 adds 3
    // here, so that a later change, or the subtraction in Sweep, balances.
    state->_listedResults += hitObject->_hitTargetNum;
    // Flagged in its last life and not yet made again: the sweep returns it as it stands.
    if (hitObject->NeedDespawn()) Flagged(*hitObject);
    return hitObject;
}

// Puts an object back among the idle ones of its type. It does not unlist it: Sweep does that
// around this call, and sends objects without a scene object to Forget instead.
void RHitObjectManager::StoreHitObject(RHitObject& hitObject) {
    if (BeamController* beam = hitObject.beamController.Get(); beam != nullptr) beam->ClearHitEffects();
    engine::SceneObject* object = hitObject.GetObject();
    if (object == nullptr) return;
    object->SetActive(false);
    // Detached so that an idle object does not stay under the unit it was attached to and share
    // that unit's fate.
    object->GetTransform().SetParent(nullptr, true);
    // The pool is picked by the object's own type field, so changing hitObjectType during a life
    // would hand the object to fetches of another type.
    state->_Pools[hitObject.hitObjectType].push_back(&hitObject);
}

// Makes a hit object straight from its data row, without a weapon. Null comes back for a null unit
// or a type without a row. Direction, knockback and damage are not assigned in this body;
// CounterAttack sets them on the result.
RHitObject* RHitObjectManager::CreateHitObject(RUnit* unit, std::int32_t hitObjType) {
    if (unit == nullptr) return nullptr;
    RHitObject* h = FetchHitObject(hitObjType);
    if (h == nullptr) return nullptr;
    const RHitObjectDataData& row = RDataSaver::RHitObjectDataDic().Get(hitObjType);
    h->clanType = unit->clanType;
    h->ownerUID = unit->ID;
    h->isOwnerPhantom = unit->unitState.isPhantom;
    h->noVisualEffect = false;
    h->speed = row.speed;
    h->duration = row.duration;
    h->attackSpeed = row.attackSpeed;
    h->trackingLevel = row.trackLevel;
    h->fireDamage = h->iceDamage = h->elecDamage = 0.0f;
    // A row value of 0 means the side opposite the unit: an Enemy unit's object then targets
    // Player. Other values are taken as the side itself.
    h->targetClanType = row.TargetType != 0 ? static_cast<Clan>(row.TargetType) : OpponentOf(unit->clanType);
    h->colliderData.FromRow(row);
    h->colliderData.ItemType = 0;
    h->colliderData.unitType = 0;
    BeamController::Configure(*h);
    // Last, because OnCreate starts the life and plays effects from the fields filled above,
    // noVisualEffect among them.
    h->OnCreate();
    return h;
}

// --- run set-up and clean-ups --------------------------------------------------------------------------

void RHitObjectManager::Initialize() {
    const int layer = engine::Layers::NameToLayer(kUnitLayerName);
    // Not fatal: the run goes on with an empty mask, and hit objects fly without finding units.
    if (layer < 0) {
        engine::Log::Error("RHitObjectManager.Initialize: no layer is named RUnit; hit objects find nothing");
        state->UnitLayerIndex = -1;
        state->UnitLayerMask = 0;
    } else {
        state->UnitLayerIndex = layer;
        // Layer 9, for example, gives 1 << 9 = 512. The & 31 keeps the shift below the width of
        // the type, since a wider shift is undefined.
        state->UnitLayerMask = 1u << (static_cast<unsigned>(layer) & 31u);
    }
    // Kept across runs once loaded; a load that gave null is tried again at the next Initialize.
    if (state->_EmptyBulletPrefab == nullptr)
        state->_EmptyBulletPrefab = RAssetManager::LoadPrefab(kEmptyBulletName);
}

// Touches no hit object: it passes both values on at once as the signal that handling is finished.
void RHitObjectManager::GameStatusChangeHandler(GameStatusEnum status, ActionStatusEnum action) {
    Signals::Get<GameStatusHandleFinishSignal>().Dispatch(status, action);
}

void RHitObjectManager::CleanAll() {
    for (RHitObject* h : state->_BulletList)
        h->MarkDespawn();
}

// The side is read at the time of the call, so an enemy shot that a parry has already turned to
// Player is spared.
void RHitObjectManager::DestroyAllEnemyHitObjects() {
    for (RHitObject* h : state->_BulletList)
        if (h->clanType == Clan::Enemy) h->MarkDespawn();
}

// --- the per-frame step --------------------------------------------------------------------------------

void RHitObjectManager::Flagged(RHitObject& hitObject) {
    state->_flagged.push_back(&hitObject);
}

void RHitObjectManager::ResultsChanged(int delta) {
    state->_listedResults += delta;
}

// Binary search over the rising serials; the list's length stands for not found. With serials 4,
// 7, 9, the serial 7 gives place 1, while 8 lands on 9, does not match and gives 3. An unlisted
// object's 0 matches nothing, as serials start at 1.
std::size_t RHitObjectManager::ListedPlace(const RHitObject& hitObject) {
    const std::vector<std::uint64_t>& serials = state->_listSerials;
    const auto at = std::lower_bound(serials.begin(), serials.end(), hitObject._listSerial);
    if (at == serials.end() || *at != hitObject._listSerial) return serials.size();
    const auto place = static_cast<std::size_t>(at - serials.begin());
    return state->_BulletList[place] == &hitObject ? place : serials.size();
}

// Returns the flagged objects in three steps: find their places while the list is still intact,
// empty those places, then close the gaps in one pass. The cost of the last pass is the same for
// one object or many.
void RHitObjectManager::Sweep() {
    std::vector<RHitObject*>& list = state->_BulletList;
    std::vector<std::uint64_t>& serials = state->_listSerials;
    std::vector<std::size_t>& places = state->_sweepPlaces;
    places.clear();
    for (RHitObject* h : state->_flagged) {
        // Made again since, or listed no longer.
        if (!h->NeedDespawn()) continue;
        if (const std::size_t place = ListedPlace(*h); place < list.size()) places.push_back(place);
    }
    state->_flagged.clear();
    if (places.empty()) return;
    // Highest place first, so of several objects of one type the oldest is pushed last and lies on
    // top of the pool, where the next fetch takes it.
    std::sort(places.begin(), places.end(), std::greater<>());
    // An object flagged twice would otherwise be visited again after its place was set to null.
    // Removing neighbours is enough because the places are sorted.
    places.erase(std::unique(places.begin(), places.end()), places.end());
    for (const std::size_t i : places) {
        RHitObject* h = list[i];
        // Taken off before Forget can overwrite the count.
        state->_listedResults -= h->_hitTargetNum;
        h->_listSerial = 0;
        // One whose object went with its scene was flagged by its update; it is not pooled.
        if (h->GetObject() == nullptr) {
            Forget(h);
        } else {
            StoreHitObject(*h);
        }
        list[i] = nullptr;
    }
    // Survivors keep their order, and both vectors move in step. Serials 4, 7, 9 with the middle
    // place emptied become 4, 9, still rising as ListedPlace needs.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == nullptr) continue;
        list[kept] = list[i];
        serials[kept] = serials[i];
        ++kept;
    }
    list.resize(kept);
    serials.resize(kept);
}

void RHitObjectManager::UpdateHitObjects() {
    // A pause stops the sweep as well, so flagged objects stay listed until time runs again.
    if (RUnitManager::IsTimePaused()) return;
    // Only the flagged ones are read: the live ones are fetched when the step comes to them.
    Sweep();
    std::vector<RHitObject*>& list = state->_BulletList;
    // Placed after the sweep: once the game is over, flagged objects still go back to their pools
    // but nothing moves.
    if (RUnitManager::isGameOverPoped()) return;
    // By index against the current length: objects made during the walk move in this frame too.
    // The objects lie apart in memory: what the step reads is fetched a few objects ahead.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i + kFetchAhead < list.size()) list[i + kFetchAhead]->PrefetchObject();
        // Half as far ahead as the object itself, because PrefetchScene reads the hints stored in
        // the object and those should have arrived by then.
        if (i + kFetchAhead / 2 < list.size()) list[i + kFetchAhead / 2]->PrefetchScene();
        list[i]->RUpdate();
    }
}

void RHitObjectManager::Update() {
    UpdateHitObjects();
}

const std::vector<RHitObject*>& RHitObjectManager::BulletList() {
    return state->_BulletList;
}

// The list's length less the distinct flagged places: with 10 listed and flagged places 3, 3 and
// 7, the answer is 8.
int RHitObjectManager::LiveCount() {
    // Every listed object flagged since the last sweep was named to it (the sweep returned the
    // others); the same one may be named more than once.
    std::vector<std::size_t>& places = state->_sweepPlaces;
    places.clear();
    for (const RHitObject* h : state->_flagged)
        if (h->NeedDespawn())
            if (const std::size_t place = ListedPlace(*h); place < state->_BulletList.size())
                places.push_back(place);
    std::sort(places.begin(), places.end());
    const auto flagged = std::unique(places.begin(), places.end()) - places.begin();
    return static_cast<int>(state->_BulletList.size()) - static_cast<int>(flagged);
}

long RHitObjectManager::CastResults() {
    return state->_listedResults;
}

// Looks up without creating a pool. The number may include objects whose scene object is gone,
// since a fetch drops those as it meets them.
int RHitObjectManager::PoolCount(std::int32_t type) {
    const auto it = state->_Pools.find(type);
    return it != state->_Pools.end() ? static_cast<int>(it->second.size()) : 0;
}

// --- sub hit objects ---------------------------------------------------------------------------------

void RHitObjectManager::SubHitObject(RHitObject& hitObject) {
    const int n = hitObject.colliderData.subItemCount;
    if (n <= 0) return;
    const std::shared_ptr<RWeapon> weapon =
        RItemManager::CreateWeapon(hitObject.colliderData.subItemType, false);
    if (weapon == nullptr) return;
    float s = weapon->data.Spread;
    if (weapon->itemType == kSplinterItem) {
        const RPlayer* hero = RPlayer::Instance();
        // At least 5 degrees apart: a Spread of 2 with a hero spread of 1 gives 5, not 3.
        s = std::max(5.0f, s + (hero != nullptr ? hero->spread : 0.0f));
    }
    // There is one gap fewer than there are objects. For n = 5 and s = 10 the total is 40, so the
    // fan starts at -20 and runs -20, -10, 0, 10, 20.
    const float total = s * static_cast<float>(n - 1);
    const Vector3 first = TurnAboutUp(Flat(hitObject.dir), -std::min(total, 360.0f) / 2.0f);
    // From a full circle on, the objects share 360 degrees evenly, so that the last does not land
    // on the first. For n = 8 and s = 60 the total of 420 gives a step of 45, from -180 to 135.
    const float step = total >= 360.0f ? 360.0f / static_cast<float>(n) : s;
    for (int i = 0; i < n; ++i) {
        RHitObject* sub = weapon->CreateSubHitObject(hitObject);
        // With no positive step the object still exists and keeps the direction it was created
        // with.
        if (sub == nullptr || !(step > 0.0f)) continue;
        sub->dir = engine::SafeNormalize(TurnAboutUp(first, step * static_cast<float>(i)));
        sub->SetForward(sub->dir);
    }
}

// --- parry -------------------------------------------------------------------------------------------

void RHitObjectManager::CounterAttack(RHitObject& hitObj) {
    const Vector3 origin = hitObj.GetPosition();
    const float now = Now();
    const float reach = hitObj.colliderData.radius;
    // By index: a batted bubble is appended during the walk.
    for (std::size_t i = 0; i < state->_BulletList.size(); ++i) {
        // The reference is to the object, not to the list entry, so it survives the list growing
        // when a batted bubble is appended.
        RHitObject& h = *state->_BulletList[i];
        if (&h == &hitObj || h.NeedDespawn()) continue;
        const Vector3 position = h.GetPosition();
        const Vector3 toH = position - origin;
        const float distance = glm::length(toH);
        const float a = engine::Angle(hitObj.dir, toH);
        const float sumRadius = reach + h.colliderData.radius;

        if (h.hitObjectType == kBubbleType) {
            if (now - h.GetCounterAttackTimer() < kReparryTime) continue;
            // The swing's angle is its full width, hence the half: 120 accepts bubbles up to 60
            // degrees off its heading.
            if (!(distance < sumRadius && a <= hitObj.colliderData.angle / 2.0f)) continue;
            RHitObject* batted = CreateHitObject(RPlayer::Instance(), kBattedBubbleType);
            // Without a hero nothing is made, and the bubble is left as it was.
            if (batted == nullptr) continue;
            batted->firePos = h.firePos;
            batted->SetPosition(position);
            if (engine::Transform* t = batted->GetTransform(); t != nullptr && h.GetTransform() != nullptr)
                t->SetLocalScale(h.GetTransform()->GetLocalScale());
            batted->colliderData.radius = h.colliderData.radius;
            batted->dir = hitObj.dir;
            batted->speed = h.speed + hitObj.knockback;
            batted->knockback = h.knockback + hitObj.knockback;
            batted->attackDamage = h.attackDamage * 3.0f;
            // Set after CreateHitObject, whose OnCreate starts the lifetime at now. The batted
            // bubble thus goes on from the age of the one it replaces.
            batted->SetSpawnTime(h.GetSpawnTime());
            batted->SetCounterAttackTimer();
            batted->fireDamage = hitObj.fireDamage;
            batted->iceDamage = hitObj.iceDamage;
            batted->elecDamage = hitObj.elecDamage;
            // Flagged, not removed: taking it out of the list would shift the entries this walk
            // has yet to visit.
            h.MarkDespawn();
            engine::AudioManager::PlaySound(kCounterRangedSound);
            RRenderUtils::SpawnParticle(kCounterLiteEffect, true, nullptr, true, position, false);
            continue;
        }
        if (h.targetClanType != Clan::Player || h.IsTouchOrTrap()) continue;
        switch (h.colliderData.colliderType) {
            case ColliderTypeEnum::Sphere:
                if (distance < sumRadius && a <= hitObj.colliderData.angle / 2.0f) {
                    CounterSphereHitObject(h, true);
                    hitObj.AddHitCount();
                }
                break;
            case ColliderTypeEnum::Sector: {
                // Of two swings, one that began before the parrying swing is not parried: against
                // a swing begun at 2.0, one from 1.9 goes through and one from 2.1 is caught.
                if (h.GetSpawnTime() < hitObj.GetSpawnTime()) break;
                // Both sectors have a width, so their half angles add up: 120 and 60 allow 90
                // degrees.
                if (!(distance < sumRadius && a <= (hitObj.colliderData.angle + h.colliderData.angle) / 2.0f))
                    break;
                const Vector3 u = engine::SafeNormalize(toH);
                // Midway between the swing's far edge and the other's near edge on the line
                // joining them. At distance 4 with reach 3 and radius 2, those lie at 3 and 2, so
                // the point is 2.5 from the origin.
                const Vector3 hitPoint =
                    ((origin + reach * u) + (position - h.colliderData.radius * u)) * 0.5f;
                CounterSectorHitObject(h, hitPoint, true);
                hitObj.AddHitCount();
                break;
            }
            case ColliderTypeEnum::Cube: {
                const engine::Transform* t = h.GetTransform();
                if (t == nullptr) break;
                const Vector3 size = h.colliderData.size;
                // The swing's centre is brought into the box's own space, where the box is centred
                // and lies along the axes.
                if (!SphereRectCollision(t->InverseTransformPoint(origin), reach, size.x, size.y, size.z))
                    break;
                // The angle is measured to the rear end, size.z back along the heading, and not to
                // the centre as for the other shapes.
                const Vector3 rear = position - h.dir * size.z;
                if (engine::Angle(hitObj.dir, rear - origin) > hitObj.colliderData.angle / 2.0f) break;
                // The rule about which swing began first holds for Melee boxes alone; flying ones
                // are parried whatever their age.
                if (h.colliderData.moveType == MoveTypeEnum::Melee &&
                    h.GetSpawnTime() < hitObj.GetSpawnTime())
                    break;
                CounterCubeHitObject(h, true);
                hitObj.AddHitCount();
                break;
            }
            default:
                break;
        }
    }
}

// The sides change even when there is no hero; the owner fields then keep their old values.
void RHitObjectManager::SetSidesToHero(RHitObject& hitObj) {
    hitObj.targetClanType = Clan::Enemy;
    hitObj.clanType = Clan::Player;
    if (const RPlayer* hero = RPlayer::Instance(); hero != nullptr) {
        hitObj.ownerUID = hero->ID;
        hitObj.isOwnerPhantom = hero->unitState.isPhantom;
    }
}

void RHitObjectManager::CounterSphereHitObject(RHitObject& hitObj, bool withSound) {
    const MoveTypeEnum move = hitObj.colliderData.moveType;
    if (move == MoveTypeEnum::Projectile) {
        // Turning a Projectile twice would send it on its old way again, so repeated contact
        // within 0.1 is ignored.
        if (Now() - hitObj.GetCounterAttackTimer() < kReparryTime) return;
        hitObj.SetCounterAttackTimer();
        hitObj.ReverseProjectileDirection();
        // A harmless lob only turns round.
        const Clan clan = hitObj.clanType;
        const Clan target = hitObj.targetClanType;
        SetSidesToHero(hitObj);
        // Zero damage gets its old sides back, so it still targets whom it did and can be turned
        // again once the re-parry time has passed. Its owner stays the hero.
        if (!(hitObj.attackDamage > 0.0f)) {
            hitObj.clanType = clan;
            hitObj.targetClanType = target;
        }
    } else {
        SetSidesToHero(hitObj);
        // The height is dropped, so the object goes back level: (3, 1, 4) becomes (-0.6, 0, -0.8).
        hitObj.dir = engine::SafeNormalize(Vector3(-hitObj.dir.x, 0.0f, -hitObj.dir.z));
        // These kinds get their full duration again for the way back; the other kinds keep the
        // lifetime they had left.
        if (move == MoveTypeEnum::Linear || move == MoveTypeEnum::Linear_Falling ||
            move == MoveTypeEnum::Linear_Spin)
            hitObj.ResetSpawnTime();
    }
    const Vector3 position = hitObj.GetPosition();
    const char* sound = kCounterRangedSound;
    if (move == MoveTypeEnum::Melee) {
        hitObj.attackDamage *= 3.0f;
        ExplosiveKnockback(position, kPushRadius, kMeleePush);
        sound = kCounterMeleeSound;
    } else {
        ExplosiveKnockback(position, kPushRadius, kRangedPush);
        CounterTutorial(kTutorialCounterRanged);
    }
    if (withSound) engine::AudioManager::PlaySound(sound);
    RRenderUtils::SpawnParticle(kCounterEffect, true, nullptr, true, position, false);
}

void RHitObjectManager::CounterSectorHitObject(RHitObject& hitObj, const Vector3& hitPoint, bool withSound) {
    // The attacker has to be looked up before SetSidesToHero, which overwrites ownerUID with the
    // hero's.
    if (RNPC* npc = RUnitManager::GetNpc(hitObj.ownerUID);
        npc != nullptr && !npc->unitState.isDead &&
        IsOnList(npc->RUnitType, {200, 201, 202, 203, 204, 205, 206, 440, 441, 520, 521})) {
        // Time slows when DropWeapons reports success, not for each parry of these types.
        if (npc->DropWeapons()) RUnitManager::SetTimeScaleWithTime(kSlowMotionScale, kSlowMotionTime);
    }
    SetSidesToHero(hitObj);
    const char* sound = kCounterRangedSound;
    if (hitObj.colliderData.moveType == MoveTypeEnum::Melee) {
        hitObj.attackDamage *= 3.0f;
        // Pushes from the contact point, where the effect is shown too. Unlike the sphere and box
        // cases, dir is left unchanged.
        ExplosiveKnockback(hitPoint, kPushRadius, kMeleePush);
        CounterTutorial(kTutorialCounterMelee);
        sound = kCounterMeleeSound;
    } else {
        ExplosiveKnockback(hitPoint, kPushRadius, kRangedPush);
    }
    if (withSound) engine::AudioManager::PlaySound(sound);
    RRenderUtils::SpawnParticle(kCounterEffect, true, nullptr, true, hitPoint, false);
}

void RHitObjectManager::CounterCubeHitObject(RHitObject& hitObj, bool withSound) {
    SetSidesToHero(hitObj);
    // The whole vector is negated, height included, so a box on a slope goes back along the same
    // line.
    hitObj.dir = -hitObj.dir;
    const MoveTypeEnum move = hitObj.colliderData.moveType;
    // Linear boxes also have their scene object turned round and their lifetime restarted; other
    // kinds get the new dir alone.
    if (move == MoveTypeEnum::Linear) {
        if (const engine::Transform* t = hitObj.GetTransform(); t != nullptr)
            hitObj.SetForward(-t->GetForward());
        hitObj.ResetSpawnTime();
    }
    const Vector3 position = hitObj.GetPosition();
    const char* sound = kCounterRangedSound;
    float force = kRangedPush;
    if (move == MoveTypeEnum::Melee) {
        hitObj.attackDamage *= 3.0f;
        force = kMeleePush;
        sound = kCounterMeleeSound;
    }
    ExplosiveKnockback(position, kPushRadius, force);
    if (withSound) engine::AudioManager::PlaySound(sound);
    RRenderUtils::SpawnParticle(kCounterEffect, true, nullptr, true, position, false);
}

// The yoyo's parry covers flying spheres and boxes in contact with it. It has no heading or timing
// test, so it works on all sides, and sectors are passed over.
void RHitObjectManager::YoyoCounterAttack(RHitObject& yoyo) {
    const Vector3 origin = yoyo.GetPosition();
    for (std::size_t i = 0; i < state->_BulletList.size(); ++i) {
        RHitObject& h = *state->_BulletList[i];
        if (&h == &yoyo || h.NeedDespawn()) continue;
        if (h.targetClanType != Clan::Player || h.IsTouchOrTrap() || !h.IsFlyingBullet()) continue;
        if (h.colliderData.colliderType == ColliderTypeEnum::Sphere) {
            if (glm::distance(h.GetPosition(), origin) < yoyo.colliderData.radius + h.colliderData.radius)
                CounterSphereHitObject(h, true);
        } else if (h.colliderData.colliderType == ColliderTypeEnum::Cube) {
            const engine::Transform* t = h.GetTransform();
            const Vector3 size = h.colliderData.size;
            if (t != nullptr && SphereRectCollision(t->InverseTransformPoint(origin),
                                                    yoyo.colliderData.radius, size.x, size.y, size.z))
                CounterCubeHitObject(h, true);
        }
    }
}

void RHitObjectManager::ExplosiveKnockback(const Vector3& pos, float radius, float force) {
    auto& hits = state->_HitArray;
    // A cast of length 0 finds what overlaps the sphere at pos, so the direction given has no
    // effect. At most kHitArraySize results are pushed.
    const int count = engine::Physics::SphereCast(pos, radius, engine::kForward, hits, 0.0f, UnitLayerMask());
    for (int i = 0; i < count; ++i) {
        RUnit* unit = RUnit::FromCollider(hits[static_cast<std::size_t>(i)].GetCollider());
        if (unit == nullptr ||
            unit->RUnitType == static_cast<std::int32_t>(RUnitManager::RUnitTypeEnum::Player))
            continue;
        // Away from pos and level, so a difference in height adds no upward or downward push.
        unit->Knockback(engine::SafeNormalize(Flat(unit->GetTransform().GetPosition() - pos)), force);
    }
}

// The box is centred on the origin, and width, height and depth are measured from its centre to
// its faces, so they are half sizes. Contact that merely touches does not count.
bool RHitObjectManager::SphereRectCollision(const Vector3& spherePos, float radius, float width, float height,
                                            float depth) {
    // The box is symmetric, so absolute values reduce the eight octants to one.
    const float x = std::abs(spherePos.x);
    const float y = std::abs(spherePos.y);
    const float z = std::abs(spherePos.z);
    if (x >= radius + width || y >= radius + height || z >= radius + depth) return false;
    if (x < width || y < height || z < depth) return true;
    // Past the box on all three axes the nearest point is a corner. With half sizes 1 and radius
    // 1, a centre at 1.5 on each axis gives 0.75 and hits; at 1.7 it gives 1.47 and misses.
    const float dx = x - width;
    const float dy = y - height;
    const float dz = z - depth;
    return dx * dx + dy * dy + dz * dz < radius * radius;
}

// Shows a parry tutorial once per event, and just for a hero holding a Blade; otherwise the event
// stays open for a later parry.
void RHitObjectManager::CounterTutorial(std::int32_t eventId) {
    GameEventManager* events = GameEventManager::Instance();
    const RPlayer* hero = RPlayer::Instance();
    if (events == nullptr || hero == nullptr || events->IsDone(eventId)) return;
    if (hero->meleeWeapon == nullptr || hero->meleeWeapon->GetClass() != RWeapon::ClassEnum::Blade) return;
    RUnitManager::SetTimeScaleWithTime(kSlowMotionScale, kSlowMotionTime);
    // Marked done at once and not when the timer fires, so a second parry during the delay does
    // not queue the tutorial again.
    events->SetDone(eventId);
    // The manager is asked for again when the timer fires, as the one found above may be gone by
    // then; the event id is captured by value.
    RTimerManager::AddTimer(kTutorialDelay, [eventId] {
        if (GameEventManager* manager = GameEventManager::Instance(); manager != nullptr)
            manager->DoTutorial(eventId);
    });
}

}  // namespace Ruvan

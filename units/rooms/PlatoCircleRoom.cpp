/*
 * Swaps one item for another in three stages joined by cover fades: DoExchange records the item
 * and freezes the hero, ShowSourceItem hangs it over the slot, and FinishExchange frees the hero,
 * draws the reward and saves. _inputItems gathers what was offered and received during a visit,
 * and the draw leaves those out. The stored reward sits outside the component, so OnEnable can lay
 * it out again.
 */
#include "units/rooms/PlatoCircleRoom.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/services/Random.h"
#include "framework/data/RDataSaver.h"
#include "framework/render/RRenderUtils.h"
#include "framework/singletons/RManagerState.h"
#include "hero/player/RPlayer.h"
#include "items/drops/DropItemManager.h"
#include "items/model/RItemManager.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {
namespace {

struct State {
    // Run: the room set when it first runs, and the reward still lying in it (saved with the run;
    // a new run clears it).
    engine::Ref<PlatoCircleRoom> Instance;
    std::int32_t ExchangedItemType = 0;
};
RManagerState<State> state("PlatoCircleRoom");

using Pool = RItemManager::RItemPoolTypeEnum;

engine::Vector3 PositionOf(const engine::Ref<engine::Transform>& at) {
    const engine::Transform* transform = at.Get();
    return transform == nullptr ? engine::Vector3(0.0f) : transform->GetPosition();
}

// An item without a row counts as rarity 0.
std::int32_t RarityOf(std::int32_t itemType) {
    const RItemDataData* row = RDataSaver::RItemDataDic().TryGet(itemType);
    return row == nullptr ? 0 : row->Rarity;
}

}  // namespace

PlatoCircleRoom* PlatoCircleRoom::Instance() {
    return state->Instance.Get();
}

std::int32_t& PlatoCircleRoom::ExchangedItemType() {
    return state->ExchangedItemType;
}

void PlatoCircleRoom::OnEnable() {
    NpcRoomBase::OnEnable();
    // The pool it was drawn from isn't kept, so it is worked out again from the reward's own
    // rarity: rarity 3 gives 35 + 3 = 38.
    if (const std::int32_t reward = state->ExchangedItemType; reward > 0)
        DropItemManager::CreateDropItem(PositionOf(ItemSlot), reward,
                                        static_cast<Pool>(kFirstPool + RarityOf(reward)));
    _inputItems.clear();
}

void PlatoCircleRoom::Start() {
    if (state->Instance.Get() == nullptr) state->Instance = this;
}

void PlatoCircleRoom::OnDestroy() {
    if (state->Instance.Get() == this) state->Instance = nullptr;
}

void PlatoCircleRoom::Update() {
    if (RPlayer::Instance() == nullptr) return;
    if (DropItemManager::ItemDic().empty()) state->ExchangedItemType = 0;
    if (const RPlayer* hero = WalkingHero(); hero != nullptr) {
        UpdateNpcPanel(*hero);
        UpdateSelectItemPop(*hero, ItemSlot.Get());
    }
}

void PlatoCircleRoom::DoExchange(std::int32_t itemType) {
    // Listed before the draw, so the hero can't get back the item just offered.
    _inputItems.push_back(itemType);
    _sourceItemType = itemType;
    RPlayer::isImmobile() = true;
    FadeCover(kCoverDim, [this] { ShowSourceItem(); });
}

void PlatoCircleRoom::ShowSourceItem() {
    if (RPlayer* hero = RPlayer::Instance(); hero != nullptr)
        hero->GetObject().GetTransform().SetPosition(kHeroPlace);
    RUnitManager::ResetCameraPosition();
    _sourceItem =
        MakeSourceItem(_sourceItemType, PositionOf(ItemSlot) + engine::Vector3(0.0f, kSourceLift, 0.0f),
                       kModelHeight, false);
    // The exchange waits for the cover to clear, so the item is on view for the length of that
    // fade.
    FadeCover(kCoverClear, [this] { FinishExchange(); });
}

void PlatoCircleRoom::FinishExchange() {
    RPlayer::isImmobile() = false;
    RRenderUtils::SpawnParticle(kExchangeEffect, true, nullptr, true, PositionOf(ItemSlot), false);
    if (engine::SceneObject* item = _sourceItem.Get(); item != nullptr) engine::Destroy(item);
    _sourceItem = nullptr;
    const RPlayer* hero = RPlayer::Instance();
    // Without a hero the luck is 0, and the rarity stays as it is.
    const float luck = hero == nullptr ? 0.0f : hero->luckUps;
    CreateExchangedItem(ExchangePool(RarityOf(_sourceItemType), luck, engine::Random::Range(0.0f, 100.0f)));
    RUnitManager::SaveRunData();
}

// The sign of luck lets at most one of the two steps happen. With luck 25 the limit is 2 * 5 = 10,
// so a draw of 7.5 lifts rarity 2 to 3 and gives pool 38; with luck -25 it drops to 1 and pool 36.
// A rarity of 4 raised to 5 is clamped back to 4.
std::int32_t PlatoCircleRoom::ExchangePool(std::int32_t rarity, float luck, float draw) {
    std::int32_t r = rarity;
    if (luck > 0.0f && draw < 2.0f * std::sqrt(luck)) ++r;
    if (luck < 0.0f && draw < 2.0f * std::sqrt(-luck)) --r;
    return kFirstPool + std::clamp(r, 0, kMaxRarity);
}

void PlatoCircleRoom::CreateExchangedItem(std::int32_t pool) {
    std::vector<RItemManager::PoolItem> items;
    RItemManager::CreateRuntimeItemPool(static_cast<Pool>(pool), items);
    std::int32_t sum = 0;
    for (RItemManager::PoolItem& item : items) {
        // Zeroed rather than erased, and only in this local list. Weights 10, 5 and -3 with the
        // second already used give a sum of 10, since negative weights add nothing.
        if (std::find(_inputItems.begin(), _inputItems.end(), item.id) != _inputItems.end()) item.weight = 0;
        sum += std::max(0, item.weight);
    }
    // An empty pool and a fully used one both end here with sum 0. The fallback isn't checked
    // against the visit's list.
    const std::int32_t reward = sum <= 0 ? kFallbackItem : RItemManager::DrawFromPool(items, sum);
    // Stored before FinishExchange saves the run, so the save includes it.
    state->ExchangedItemType = reward;
    _inputItems.push_back(reward);
    DropItemManager::CreateDropItem(PositionOf(ItemSlot), reward, static_cast<Pool>(pool));
}

STONETOWER_COMPONENT(PlatoCircleRoom, c) {
    c.Base<NpcRoomBase>().Field("ItemSlot", &PlatoCircleRoom::ItemSlot);
}

}  // namespace Ruvan

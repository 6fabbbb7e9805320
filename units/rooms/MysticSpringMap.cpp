/*
 * Carries a sacrifice through a chain of callbacks: DoSacrifice freezes the hero and dims the
 * cover, DropSourceItem makes the falling item once the fade ends, Update polls that item's
 * height, and PlayImpact starts two timers that end in FinishSacrifice. The item's id waits in
 * _sourceItemType from the first step to the last, so the reward doesn't depend on the falling
 * object still existing. The stored reward lives outside the component and can outlast the room.
 * The hero is frozen in the first step and freed only in the last, so the chain has to run to its
 * end.
 */
#include "units/rooms/MysticSpringMap.h"

#include <glm/geometric.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Localization.h"
#include "framework/data/RDataSaver.h"
#include "framework/render/RRenderUtils.h"
#include "framework/singletons/RManagerState.h"
#include "framework/timers/RTimer.h"
#include "framework/timers/RTimerManager.h"
#include "framework/ui/RUIBase.h"
#include "framework/ui/RUIManager.h"
#include "framework/ui/UIData.h"
#include "hero/player/RPlayer.h"
#include "items/drops/DropItemManager.h"
#include "items/model/RItemManager.h"
#include "screens/bag/UIBagPop.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {
namespace {

struct State {
    // Run: the room set when it first runs, and the reward still lying in it (saved with the run;
    // a new run clears it).
    engine::Ref<MysticSpringMap> Instance;
    std::int32_t ExchangedItemType = 0;
};
RManagerState<State> state("MysticSpringMap");

using UIName = RUIManager::UINameEnum;
using Rarity = RItemManager::RItemRarityEnum;
constexpr auto kSpringPool = RItemManager::RItemPoolTypeEnum::MysticSpring;

// A screen that doesn't exist counts as closed.
bool IsOnScreen(UIName name) {
    const RUIBase* screen = RUIManager::GetUI<RUIBase>(name);
    return screen != nullptr && screen->isOnScreen;
}

engine::Vector3 PositionOf(const engine::Ref<engine::Transform>& at) {
    const engine::Transform* transform = at.Get();
    return transform == nullptr ? engine::Vector3(0.0f) : transform->GetPosition();
}

}  // namespace

MysticSpringMap* MysticSpringMap::Instance() {
    return state->Instance.Get();
}

// Handed out as a reference, so a caller can write the stored reward as well as read it.
std::int32_t& MysticSpringMap::ExchangedItemType() {
    return state->ExchangedItemType;
}

void MysticSpringMap::OnEnable() {
    NpcRoomBase::OnEnable();
    // Laid out before the first Update, which clears the stored type as soon as it finds no drop
    // item.
    if (state->ExchangedItemType > 0)
        DropItemManager::CreateDropItem(PositionOf(ItemSlot), state->ExchangedItemType, kSpringPool);
    _sourceItem = nullptr;
    _sourceItemType = 0;
    _isImpactEffectPlayed = false;
}

void MysticSpringMap::Start() {
    // The first room keeps the slot while it lives; a second one started meanwhile doesn't replace
    // it.
    if (state->Instance.Get() == nullptr) state->Instance = this;
}

void MysticSpringMap::OnDestroy() {
    // _timer holds whichever of the two impact timers is pending, so one removal stops the chain.
    RTimerManager::RemoveTimer(_timer);
    if (state->Instance.Get() == this) state->Instance = nullptr;
}

void MysticSpringMap::Update() {
    if (RPlayer::Instance() == nullptr) return;
    // An empty item dictionary is how the room learns that the reward was picked up. This runs
    // even while the hero stands still.
    if (DropItemManager::ItemDic().empty()) state->ExchangedItemType = 0;
    if (const RPlayer* hero = WalkingHero(); hero != nullptr) {
        UpdateSelectItemPop(*hero, ItemSlot.Get());
        UpdateSign(*hero);
    }
    engine::SceneObject* item = _sourceItem.Get();
    if (item == nullptr) return;
    const float height = item->GetTransform().GetPosition().y;
    if (!_isImpactEffectPlayed) {
        _sinkTimer += engine::Time::DeltaTime();
        // An item that comes to rest above the water still completes the sacrifice.
        if (height < 0.0f || _sinkTimer > kSinkTimeout) PlayImpact();
    }
    // A sunken item stays until it is below -5, while one at rest goes in the same frame its wait
    // ends. At height 0.4 after 3 s, PlayImpact sets the flag and the second condition then holds
    // at once.
    if (height < kLostDepth || (_isImpactEffectPlayed && height >= 0.0f)) {
        engine::Destroy(item);
        _sourceItem = nullptr;
    }
}

void MysticSpringMap::UpdateSign(const RPlayer& hero) {
    const engine::Transform* sign = SignPosition.Get();
    const engine::Vector3 at = hero.GetObject().GetTransform().GetPosition();
    // A missing sign counts as out of reach, so the message closes.
    if (sign != nullptr && glm::distance(sign->GetPosition(), at) <= kSignReach) {
        if (!IsOnScreen(UIName::UIMessagePop) && !RUnitManager::IsTimePaused()) {
            const UIData data{{"Message", engine::Localization::GetTranslation(kSignTerm)},
                              {"NoButton", true}};
            RUIManager::OpenUI(UIName::UIMessagePop, &data);
        }
    } else if (IsOnScreen(UIName::UIMessagePop)) {
        RUIManager::CloseUI(UIName::UIMessagePop);
    }
}

void MysticSpringMap::DoSacrifice(std::int32_t itemType) {
    RPlayer::isImmobile() = true;
    _sourceItemType = itemType;
    // The bare `this` relies on FadeCover, which skips the callback once the room is gone.
    FadeCover(kCoverDim, [this] { DropSourceItem(); });
}

void MysticSpringMap::DropSourceItem() {
    if (RPlayer* hero = RPlayer::Instance(); hero != nullptr)
        hero->GetObject().GetTransform().SetPosition(kHeroPlace);
    RUnitManager::ResetCameraPosition();
    // Cleared before the new item exists: with the flag left over from an earlier sacrifice,
    // Update would destroy an item still above 0 on its first look.
    _isImpactEffectPlayed = false;
    _sinkTimer = 0.0f;
    _sourceItem = MakeSourceItem(_sourceItemType, PositionOf(DropPoint), 0.0f, true);
    FadeCover(kCoverClear, [] {});
    // Nothing to fall: the sacrifice ends at once.
    if (_sourceItem.Get() == nullptr) FinishSacrifice();
}

// Built from the drop point rather than the item, so both effects appear at the same spot wherever
// the item drifted.
engine::Vector3 MysticSpringMap::ImpactPoint() const {
    const engine::Vector3 drop = PositionOf(DropPoint);
    return {drop.x, kImpactHeight, drop.z};
}

void MysticSpringMap::PlayImpact() {
    _isImpactEffectPlayed = true;
    RRenderUtils::SpawnParticle(kWaterImpact, true, nullptr, true, ImpactPoint(), false);
    engine::Ref<MysticSpringMap> self(this);
    // A chain still waiting from before is dropped, so its reward can't arrive beside this one's.
    RTimerManager::RemoveTimer(_timer);
    _timer = RTimerManager::AddTimer(kImpactDelay, [self] {
        MysticSpringMap* room = self.Get();
        if (room == nullptr) return;
        if (engine::ParticleSystem* effect = RRenderUtils::SpawnParticle(kSacrificeEffect, true, nullptr,
                                                                         true, room->ImpactPoint(), false);
            effect != nullptr)
            effect->GetTransform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
        // Kept in the same _timer, so OnDestroy can stop this half too. The reward comes 0.5 + 1.0
        // = 1.5 game seconds after the impact.
        room->_timer = RTimerManager::AddTimer(kRewardDelay, [self] {
            if (MysticSpringMap* later = self.Get(); later != nullptr) later->FinishSacrifice();
        });
    });
}

void MysticSpringMap::FinishSacrifice() {
    // The reward is made before the save so that the saved run includes its type.
    CreateExchangedItem();
    RUnitManager::SaveRunData();
    RPlayer::isImmobile() = false;
}

void MysticSpringMap::CreateExchangedItem() {
    const RItemDataData* row = RDataSaver::RItemDataDic().TryGet(_sourceItemType);
    // An item without a row gets rarity 0 and ends in the last branch, with one heart.
    const auto rarity = static_cast<Rarity>(row == nullptr ? 0 : row->Rarity);
    const engine::Vector3 slot = PositionOf(ItemSlot);
    auto reward = [&](std::int32_t item) {
        DropItemManager::CreateDropItem(slot, item, kSpringPool);
        state->ExchangedItemType = item;
    };
    // Expansions are tried before hearts. A Legendary item with the ring slots already at their
    // maximum fails this test, isn't Epic, and so reaches the 10 hearts. Hearts leave
    // ExchangedItemType as it was, so OnEnable doesn't lay them out again.
    if (rarity == Rarity::Legendary && UIBagPop::NumRingSlot() < UIBagPop::kMaxRingSlot) {
        reward(kRingSlotItem);
    } else if (rarity == Rarity::Epic && UIBagPop::NumWeaponGrid() < UIBagPop::kMaxGrid) {
        reward(kBagCellItem);
    } else if (rarity == Rarity::Legendary) {
        DropItemManager::DropHearts(slot, 10);
    } else if (rarity == Rarity::Epic) {
        DropItemManager::DropHearts(slot, 5);
    } else if (rarity == Rarity::Rare) {
        DropItemManager::DropHearts(slot, 2);
    } else {
        DropItemManager::DropHearts(slot, 1);
    }
    if (engine::ParticleSystem* effect = RRenderUtils::SpawnParticle(kSpawnEffect, true, ItemSlot.Get());
        effect != nullptr)
        RRenderUtils::SetColor(effect, kSpawnColour);
}

STONETOWER_COMPONENT(MysticSpringMap, c) {
    c.Base<NpcRoomBase>()
        .Field("ItemSlot", &MysticSpringMap::ItemSlot)
        .Field("DropPoint", &MysticSpringMap::DropPoint)
        .Field("SignPosition", &MysticSpringMap::SignPosition);
}

}  // namespace Ruvan

/*
 * Holds the steps the rooms share: saving and choosing a conversation on entry, opening and
 * closing screens by distance, fading the cover, and building the item on show. A derived room
 * calls the Update helpers each frame with the hero from WalkingHero, so the screens stay as they
 * are while the hero stands still. FadeCover is the link between the stages of a room's sequence,
 * as each stage passes the next one as its callback.
 */
#include "units/rooms/NpcRoomBase.h"

#include <glm/geometric.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"
#include "framework/assets/RAssetManager.h"
#include "framework/data/RDataSaver.h"
#include "framework/render/BlackCamera.h"
#include "framework/ui/RUIBase.h"
#include "framework/ui/RUIManager.h"
#include "hero/player/RPlayer.h"
#include "items/drops/DropItemManager.h"
#include "items/model/RItemManager.h"
#include "screens/npc/UINpcPanel.h"
#include "units/events/ConversationChain.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {
namespace {

using UIName = RUIManager::UINameEnum;

bool IsOnScreen(UIName name) {
    const RUIBase* screen = RUIManager::GetUI<RUIBase>(name);
    return screen != nullptr && screen->isOnScreen;
}

}  // namespace

void NpcRoomBase::OnEnable() {
    // The loading flag is read before it is cleared. The first room of a continued run therefore
    // skips the save, and the next room, finding the flag down, saves.
    if (!RUnitManager::IsNewRun() && !RUnitManager::isLoadRun()) RUnitManager::SaveRunData();
    RUnitManager::isLoadRun() = false;
    UpdateNpcEvent();
}

void NpcRoomBase::UpdateNpcEvent() {
    const ConversationChain::Choice choice = ConversationChain::Choose(InitConversationId);
    conversationId = choice.conversationId;
    hasNewTalk = choice.hasNewTalk;
    ConversationChain::ShowAlertMark(MainNpc.Get(), hasNewTalk);
}

void NpcRoomBase::HideAlertMark() {
    ConversationChain::ShowAlertMark(MainNpc.Get(), false);
    hasNewTalk = false;
}

RPlayer* NpcRoomBase::WalkingHero() {
    RPlayer* hero = RPlayer::Instance();
    return hero != nullptr && hero->unitState.isInWalking ? hero : nullptr;
}

void NpcRoomBase::UpdateNpcPanel(const RPlayer& hero) {
    const engine::SceneObject* npc = MainNpc.Get();
    const engine::Vector3 at = hero.GetObject().GetTransform().GetPosition();
    // The distance includes height, and exactly 2 units still counts as within reach. A pause
    // blocks only the opening; closing works regardless.
    if (npc != nullptr && glm::distance(npc->GetTransform().GetPosition(), at) <= kPanelReach) {
        if (!IsOnScreen(UIName::UINpcPanel) && !RUnitManager::IsTimePaused()) {
            // Set before opening, so the panel can already find its room when it comes up.
            UINpcPanel::Room() = this;
            RUIManager::OpenUI(UIName::UINpcPanel);
        }
    } else if (IsOnScreen(UIName::UINpcPanel)) {
        RUIManager::CloseUI(UIName::UINpcPanel);
    }
}

void NpcRoomBase::UpdateSelectItemPop(const RPlayer& hero, const engine::Transform* itemSlot) {
    const engine::Vector3 at = hero.GetObject().GetTransform().GetPosition();
    // A reward on the ground fails this test, so the choice closes and can't come back until the
    // item is picked up.
    if (itemSlot != nullptr && glm::distance(itemSlot->GetPosition(), at) <= kItemSlotReach &&
        DropItemManager::ItemDic().empty()) {
        if (!IsOnScreen(UIName::UISelectItemPop) && !RUnitManager::IsTimePaused())
            RUIManager::OpenUI(UIName::UISelectItemPop);
    } else if (IsOnScreen(UIName::UISelectItemPop)) {
        RUIManager::CloseUI(UIName::UISelectItemPop);
    }
}

void NpcRoomBase::FadeCover(const engine::Color& colour, std::function<void()> then) {
    engine::Ref<NpcRoomBase> self(this);
    // The weak reference is checked when the fade ends, not when it starts, because the room may
    // be destroyed in between.
    auto guarded = [self, then = std::move(then)] {
        if (self.Get() != nullptr) then();
    };
    engine::Image* cover = BlackCamera::SelfImage().Get();
    if (cover == nullptr) {
        // Without a cover the callback runs inside this call, so callers must set all the state it
        // needs before calling FadeCover.
        guarded();
        return;
    }
    engine::UITweens::ColorTo(*cover, colour, kCoverFade).SetUnscaled(true).OnComplete(std::move(guarded));
}

engine::SceneObject* NpcRoomBase::MakeSourceItem(std::int32_t itemType, engine::Vector3 position,
                                                 float modelHeight, bool falls) {
    const RItemDataData* row = RDataSaver::RItemDataDic().TryGet(itemType);
    // Both lookups come before CreateObject, so a failure leaves no empty holder in the world.
    if (row == nullptr) return nullptr;
    const auto prefab = RAssetManager::LoadPrefab(row->Name);
    if (prefab == nullptr) return nullptr;
    engine::SceneObject* holder = engine::Runtime::Current().GetWorld().CreateObject("SourceItem");
    engine::Transform& transform = holder->GetTransform();
    transform.SetPosition(position);
    transform.SetLocalScale(engine::Vector3(kSourceItemScale));
    // Without a body the holder stays where it was placed.
    if (falls) holder->AddComponent<engine::Rigidbody>();
    engine::SceneObject* model = engine::Instantiate(*prefab, &transform, false);
    // A local position is multiplied by the holder's scale: a modelHeight of 0.2 lifts the model
    // 0.4 world units.
    model->GetTransform().SetLocalPosition({0.0f, modelHeight, 0.0f});
    RItemManager::NormalizeItemSize(itemType, model->GetTransform(), kSourceItemScale);
    return holder;
}

STONETOWER_COMPONENT(NpcRoomBase, c) {
    c.Field("MainNpc", &NpcRoomBase::MainNpc)
        .Field("InitConversationId", &NpcRoomBase::InitConversationId)
        .Field("NpcName", &NpcRoomBase::NpcName)
        .Field("NpcAvatarName", &NpcRoomBase::NpcAvatarName);
}

}  // namespace Ruvan

#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Color.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace Ruvan {

class RPlayer;

// A safe-house room with a character (the sacrifice spring, the exchange circle, the riverside): a
// component on the room's map. When the room opens it saves the run (not in a new run, nor in the
// first room of a continued one) and chooses the character's conversation; every frame the hero's
// position opens and closes the room's screens. Each room derives from it, and its OnEnable runs
// this one's first.
class NpcRoomBase : public engine::Component {
  public:
    // Within this of the character its panel opens; within this of the item slot the item choice.
    static constexpr float kPanelReach = 2.0f;
    static constexpr float kItemSlotReach = 2.0f;
    // The cover's colour while an item is given away, and its fades (unscaled seconds).
    static constexpr engine::Color kCoverDim{0.15f, 0.15f, 0.15f, 1.0f};
    static constexpr engine::Color kCoverClear{0.0f, 0.0f, 0.0f, 0.0f};
    static constexpr float kCoverFade = 1.0f;
    // The item held up while it is given away is twice its size.
    static constexpr float kSourceItemScale = 2.0f;

    // Set on the map's template: the character (its child "AlertMark" is the new-talk mark), the
    // first event of its conversation chain, its name term and avatar.
    engine::Ref<engine::SceneObject> MainNpc;
    std::int32_t InitConversationId = 0;
    std::string NpcName;
    std::string NpcAvatarName;
    // The conversation the panel plays, and whether it has not been heard yet.
    std::int32_t conversationId = 0;
    bool hasNewTalk = false;

    // The room opens: the run saved unless it is new or being continued, the loading flag cleared,
    // the conversation chosen.
    void OnEnable() override;
    void UpdateNpcEvent();
    // The panel opened the conversation: the mark hides.
    void HideAlertMark();

  protected:
    // The hero, when it exists and walks: only then do the screens open and close.
    static RPlayer* WalkingHero();
    // The character panel opens within reach of the character and closes beyond it.
    void UpdateNpcPanel(const RPlayer& hero);
    // The item choice opens within reach of the item slot while nothing lies on the ground.
    static void UpdateSelectItemPop(const RPlayer& hero, const engine::Transform* itemSlot);
    // The black cover tweened to `colour` on unscaled time, then `then` (at once without a cover);
    // `then` does nothing once this room is gone.
    void FadeCover(const engine::Color& colour, std::function<void()> then);
    // A new object at `position`, twice the size, holding a copy of the item's template raised by
    // `modelHeight` and fitted to it; with a falling body when `falls`. Null, making nothing, when the
    // item has no row or template.
    static engine::SceneObject* MakeSourceItem(std::int32_t itemType, engine::Vector3 position,
                                               float modelHeight, bool falls);
};

}  // namespace Ruvan

#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/EventHandlers.h"
#include "framework/status/GameStatusEnum.h"
#include "items/model/RItemManager.h"

namespace engine {
class Image;
class ParticleSystem;
class SceneObject;
class TextMesh;
}  // namespace engine

namespace Ruvan {

class RActiveItem;
class RWeapon;

// One of the HUD's three active-item slots: it shows entry `slotIndex` of the hero's active items
// (picture, mana cost, the mask of the mana still missing, the grey cover, the flash when it
// becomes affordable) and fades with the item grid. A drag out of it aims the item in slow motion
// (an item joystick at the finger, aim effects in the arena, a cancel icon); the release pays the
// mana and runs the item's effect unless it was cancelled or the effect refuses. A tap opens the
// active-item guide. Only one drag runs at a time, so the aim state is shared by the slots.
class ActiveItemDrag : public engine::Component,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler,
                       public engine::IPointerClickHandler {
  public:
    enum class DragType : std::int32_t {
        NoPosition = 0,
        FreePosition = 1,
        Horizontal = 2,
        FreeDirection = 3
    };

    // Reach of aiming from the hero.
    static constexpr float DragRadius = 10.0f;
    // Game time scale while a finger aims.
    static constexpr float kAimTimeScale = 0.05f;
    // A tap this soon after a drag event opens no guide.
    static constexpr float kTapAfterDrag = 1.0f;
    // Ground range within which a unit blocks a summon's spot.
    static constexpr float kSummonClearance = 1.0f;
    // How long the substitution's log stands where the hero was before going back to its pool.
    static constexpr float kNinjaLogSeconds = 2.0f;
    static constexpr std::int32_t kFirstActiveItem = 10000;
    static constexpr std::int32_t kLastActiveItem = 10043;
    static constexpr const char* kUseInBattleTerm = "TIPS_USE_IN_BATTLE";
    static constexpr const char* kInsufficientManaTerm = "INSUFFICIENT_MANA";
    static constexpr const char* kInvalidOperationTerm = "INVALID_OPERATION";
    static constexpr const char* kPopupStyle = "TextPopup";
    static constexpr std::int32_t kPopupFontSize = 6;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    // Losing the window's focus ends a drag.
    void OnApplicationPause(bool paused) override;

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;

    // Faded: each graphic's remembered colour at a low alpha; else the remembered colours.
    void SetFade(bool isFade);
    // Every graphic at alpha 0.
    void HideIcon();
    // Back to idle: aim effects returned, the joystick and HUD as before the drag.
    void EndDrag();

    // The drag under way, if any, is dropped without using its item: time scale 1, hero free.
    static void CancelDrag();
    // The slot aiming now, or null.
    static ActiveItemDrag* DraggingSlot();

    // Only these items may be used in a safe-house room.
    static bool IsUsableInRoom(std::int32_t itemType);
    // Aim effects and mode of an item (every aim effect a child of `dragEffect`).
    DragType CreateAimEffects(std::int32_t itemType, engine::SceneObject& dragEffect);
    // The aim point for the item joystick's direction and magnitude, clamped into the arena.
    static engine::Vector3 AimPoint(const engine::Vector3& hero, const engine::Vector3& dir, float magnitude);
    // The six points of a tornado's path from s0 along d: only the second is not clamped.
    static std::array<engine::Vector3, 6> TornadoPath(const engine::Vector3& s0, const engine::Vector3& d);

    // The item's effect at t with direction d; true when it completes (the item is then paid `cost`,
    // which an effect may change).
    bool UseEffect(const RActiveItem& item, const engine::Vector3& t, const engine::Vector3& d,
                   std::int32_t& cost);

    // --- the effects -----------------------------------------------------------------------------

    void ThrowBomb(const engine::Vector3& targetPos);
    void DeathBeam(const engine::Vector3& targetPos);
    void CreatMyRunit(const engine::Vector3& targetPos);
    static RItemManager::RItemPoolTypeEnum GetPoolTypeFromItem(std::int32_t itemType);
    // A unit type drawn from a summon pool's row as it stands; 0 when it gives nothing.
    static std::int32_t RandomUnitFromPool(RItemManager::RItemPoolTypeEnum poolType);
    static engine::SceneObject* CreatMyRunit(std::int32_t unitType, const engine::Vector3& targetPos);
    static engine::SceneObject* CreatEnemyUnit(std::int32_t unitType, const engine::Vector3& targetPos);
    void ChaosBoxSummon(const engine::Vector3& targetPos);
    void ShootBullets(const engine::Vector3& shootDir, int numBullets, float spreadAngle);
    void ShootBullet(const engine::Vector3& shootDir);
    void SummonTornado(const engine::Vector3& shootDir);

    // Set on the slot template.
    std::int32_t slotIndex = 0;

    engine::Ref<engine::TextMesh> CDText;
    engine::Ref<engine::Image> IconImg;
    engine::Ref<engine::Image> SlotImg;
    engine::Ref<engine::Image> MaskImg;
    engine::Ref<engine::Image> EffectImg;
    engine::Ref<engine::Image> GrayImg;
    engine::Ref<engine::Image> FrameImg;

    engine::Ref<engine::SceneObject> _dragEffect;
    engine::Ref<engine::ParticleSystem> _dragAreaEffect;
    engine::Ref<engine::ParticleSystem> _dragAreaGlowEffect;
    std::shared_ptr<RActiveItem> _currentItem;

    // Shared by the three slots: one drag at a time.
    static float& _LastDragTimer();
    static engine::Vector3& _TargetPosition();
    static DragType& _DragType();

  private:
    // Beginning a drag went as far as aiming (the checks passed).
    bool BeginAim(const engine::Vector2& finger);
    void StepAim();
    void Release();
    void ShowManaTip(std::int32_t cost) const;
    void ShowInvalid(const engine::Vector3& at) const;
    void ColourArea(bool red);
    // The item's own weapon, made for one use; null (logged) without a row.
    std::shared_ptr<RWeapon> ItemWeapon() const;
    bool MagicHat(const engine::Vector3& t, std::int32_t& cost);
    bool Transformation(const engine::Vector3& t);
    void PhilosopherStone();
    void SummonFromPool(const RActiveItem& item, const engine::Vector3& t);

    engine::Color _cdTextColor = engine::kWhite;
    engine::Color _iconImgColor = engine::kWhite;
    engine::Color _slotImgColor = engine::kWhite;
    engine::Color _maskImgColor = engine::kWhite;
    engine::Color _effectImgColor = engine::kWhite;
    engine::Color _grayImgColor = engine::kWhite;
    engine::Color _frameImgColor = engine::kWhite;
    GameStatusEnum _statusAtBegin{};
};

}  // namespace Ruvan

#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationMask.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "hero/hitobjects/RHitObjectHandle.h"
#include "hero/player/PlayerVolley.h"
#include "units/unit/RUnit.h"

namespace engine {
class AnimationLayer;
class AnimationPlayer;
class AnimationState;
class BoxCollider;
class Collider;
class ParticleSystem;
class SceneObject;
class SphereCollider;
class Transform;
}  // namespace engine

namespace Ruvan {

class RActiveItem;
class RHitObject;
class RItem;
class RWeapon;

// The hero, the one unit the player steers. It adds to the unit base the stat sheet, mana and the
// two bottles, the held weapons and ring slots, the bag and item lists, the touch state, the three
// control modes and the per-frame update that the battle loop calls: the countdowns of its modes,
// the touch, moving, aiming, the attack of the frame (a swing on a lift, a raised shield, a ranged
// volley whenever its interval has passed, charging and releasing a charging wand), picking up and
// the upkeep of its yoyo balls and held beams. It takes hits (the shield's block and parry, the
// force field, dizziness, the shock that knocks its weapons loose), owns and equips items (the
// columns of what it holds, wears and keeps added to its stats by PlayerAttribute), runs its timed
// modes and dies and rises again. One hero per run: RPlayer::Instance().
//
// Sources: RPlayer.cpp (state, set-up, update, movement), RPlayerAttack.cpp (aiming and
// attacks), RPlayerShield.cpp (being hit and the shield), RPlayerItems.cpp (owned items and
// equipment), RPlayerModes.cpp (modes, debuffs, death and resurrection).
class RPlayer : public RUnit {
  public:
    using RUnit::Initialize;
    using Vector3 = engine::Vector3;

    static constexpr int NumEquipments = 4;
    // Without auto-aim, the aim reaches only this far once an enemy stands farther up the arena.
    static constexpr float LockingRange = 4.0f;
    static constexpr std::int32_t kStartMaxHP = 10;
    static constexpr std::int32_t kStartMaxMana = 8;
    static constexpr std::int32_t kBottleSize = 32;
    // The spacing of parallel shots.
    static constexpr float kBulletDis = 0.5f;
    static constexpr float kStartSpread = 20.0f;
    // Degrees between angled shots in omnidirection mode.
    static constexpr float kOmnidirectionSpread = 30.0f;
    // The share of the way the hero turns toward its aim in each update.
    static constexpr float kAimTurn = 0.35f;
    // A raised shield stays up at least this long; within the first kParryTime of it a hit on the
    // shield is turned round, later ones are blocked.
    static constexpr float kShieldMinTime = 0.3f;
    static constexpr float kParryTime = 0.2f;
    // How long the hit of type kDizzyHitType leaves the hero dizzy; the stars blink at the end.
    static constexpr float kDizzyTime = 5.0f;
    // Seconds of invincibility after rising again.
    static constexpr float kResurrectInvincibleTime = 5.0f;

    // The hero's template, named after its unit type.
    static constexpr const char* kTemplateName = "Player";
    // The capsule's material once the hero is set up.
    static constexpr const char* kLivingMaterial = "No_Friction";
    // The child of a weapon model the charge effects sit at.
    static constexpr const char* kMuzzleName = "muzzle";
    static constexpr const char* kChargeDoneEffect = "ChargeDone";
    static constexpr const char* kUpgradeTextStyle = "TextPopup";
    static constexpr std::int32_t kUpgradeTextSize = 6;
    // The clip events of the swings.
    static constexpr const char* kMeleeAttackEvent = "MeleeAttack";
    static constexpr const char* kMeleeAttackDoneEvent = "MeleeAttackDone";
    // Sounds.
    static constexpr const char* kChargingSound = "weapon_charging";
    static constexpr const char* kChargeDoneSound = "charge_done";
    static constexpr const char* kChargingUpgradeSound = "charging_upgrade";
    static constexpr const char* kRaiseSwordSound = "raise_sword";
    static constexpr const char* kSwordSlashSound = "sword_slash";
    static constexpr const char* kMagicBallSound = "shoot_magicball";
    static constexpr const char* kBlastWandSound = "blastwand_shoot";
    static constexpr const char* kArrowSound = "shoot_arrow";
    static constexpr const char* kBubbleSound = "bubble_pop";
    // Weapons with a rule of their own.
    static constexpr std::int32_t kBlastWand = 20103;
    static constexpr std::int32_t kTitanWand = 20108;
    static constexpr std::int32_t kSplinterWand = 20113;
    static constexpr std::int32_t kChaosWand = 20114;
    static constexpr std::int32_t kYoyoWand = 20115;
    static constexpr std::int32_t kBubblesWand = 20116;
    static constexpr std::int32_t kFireworksWand = 20117;
    // Items and hits with a rule of their own.
    static constexpr std::int32_t kCoinShield = 20403;
    static constexpr std::int32_t kAntiDizzyRing = 20702;
    static constexpr std::int32_t kDizzyHitType = 5070;
    static constexpr std::int32_t kFirstGoldenRing = 20605;
    static constexpr std::int32_t kLastGoldenRing = 20607;
    static constexpr std::int32_t kHeartBottle = 10039;
    static constexpr std::int32_t kManaBottle = 10040;
    static constexpr std::int32_t kResurrectionItem = 30025;
    // The content the shield, the modes, death and rising again ask for by name.
    static constexpr const char* kRaiseShieldSound = "raise_shield";
    static constexpr const char* kHitShieldSound = "hit_shield";
    static constexpr const char* kCounterShieldSound = "counter_shield";
    static constexpr const char* kShieldBrokenSound = "shield_broken1";
    static constexpr const char* kDizzySound = "debuff_dizzy";
    static constexpr const char* kPickupSound = "item_pickup";
    static constexpr const char* kItemBrokenEffect = "ItemBroken";
    static constexpr const char* kSuperEffect = "DevilBloodEffect";
    static constexpr const char* kOmnidirectionEffect = "OmnidirectionEffect";
    static constexpr const char* kForceFieldTemplate = "ForceFieldObject";
    static constexpr const char* kHeartBrokenEffect = "HeartBroken";
    static constexpr const char* kDeadMaterial = "Dead_Friction";
    // The yoyo balls' springs: stiff, or loose while ring 20707 is worn.
    static constexpr float kYoyoSpring = 8.0f;
    static constexpr float kYoyoSpringLoose = 2.0f;

    // --- the run's hero and the flags other parts set (statics) ---------------------------------

    // The hero of the run, or null.
    static RPlayer* Instance();
    // The radius of the hero's capsule (0 without one), for the target searches.
    static float& colliderRadius();
    // The hero neither moves, aims, attacks nor picks up (conversations, item aiming, rituals).
    static bool& isImmobile();
    // An active item is being aimed: the target marker stays shown.
    static bool& isUsingItem();
    // A swing or a raised shield is under way.
    static bool& isMeleeAttack();
    // The hero is dizzy: its movement is reversed.
    static bool& isChaotic();
    // A picked-up melee weapon goes to an empty melee hand.
    static bool& isAutoEquip();
    // Kept, never read.
    static float& luck();
    // Raised by every setter of health, extra health, mana and the bottles; the HUD listens.
    static engine::Event<>& PlayerDataUpdateAction();
    // The bag of weapons and rings not worn, the active items (the first three are the HUD's
    // slots) and the passive items' ids. They outlive the hero; a run's end empties them.
    static std::vector<std::shared_ptr<RWeapon>>& WeaponList();
    static std::vector<std::shared_ptr<RActiveItem>>& ActiveItemList();
    static std::vector<std::int32_t>& PassiveItemList();

    // --- the unit base's operations --------------------------------------------------------------

    // Set through the base, then PlayerDataUpdateAction.
    void SetHP(float value) override;
    void SetMaxHP(float value) override;
    // Extra health shows the held shield's durability.
    void SetExHP(float value) override;
    // The move speed of the stat curve, kept in FS; in battle a titan wand charged beyond its full
    // charge slows the hero, down to 30 % at ten times the charge.
    float GetSpeed() override;
    // The base's, then the target marker, which no longer lies under the hero.
    void OnDestroy() override;
    // The hero of a new run: the unit base's fresh state, the start coins, health, mana and stats,
    // empty hands and ring slots, the standing clip and masks, the charge, dizzy and range effects
    // hidden, the shield and force-field colliders off, the capsule on and frictionless, the target
    // marker taken out from under the hero.
    void Initialize() override;
    // While dead: only the hit flash runs out.
    void RDeadUnitUpdate() override;
    // The hero's frame (see the class comment), in its fixed order.
    void RUnitUpdate() override;

    // --- mana and bottles -------------------------------------------------------------------------

    std::int32_t GetMana() const { return _mana; }
    std::int32_t GetMaxMana() const { return _maxMana; }
    void SetMaxMana(std::int32_t value);
    // Clamped to [0, maximum]; the maximum whatever `value` is while the unit manager's infinite
    // mana is on.
    void SetMana(std::int32_t value);
    // The bottles store what they are given, unclamped.
    std::int32_t GetHeartInBottle() const { return _heartInBottle; }
    void SetHeartInBottle(std::int32_t value);
    bool IsHeartBottleFull() const { return _heartInBottle >= _maxHeartInBottle; }
    std::int32_t GetManaInBottle() const { return _manaInBottle; }
    void SetManaInBottle(std::int32_t value);
    bool IsManaBottleFull() const { return _manaInBottle >= _maxManaInBottle; }

    // --- movement -----------------------------------------------------------------------------------

    // GetSpeed halved while frozen.
    float GetMoveSpeed();
    // Move direction and facing back to world forward (teleports into and out of a store).
    void ResetMoveDir();
    // The finger is down: the control mode of the settings moves the hero.
    void PlayerMove();
    // The joystick's vector: a creeping start within 0.382 of its centre, full speed beyond.
    void JoystickControl();
    // The hero runs toward a point that follows the finger's drag from where it came down.
    void CoordControl();
    // Holds the steering point within the arena widened by 0.5 on every side.
    void LimitAim();

    // --- aiming and attacking ------------------------------------------------------------------------

    // Turns the hero a share of the way toward the nearest enemy in reach (led when it walks
    // steadily), toward world forward in battle without one, along its move direction out of battle.
    void PlayerAim();
    // At once toward the nearest living enemy in battle, else along the move direction.
    void TurnToNearestEnemy();
    // The attack of one frame: a charging wand's release, a swing or a raised shield on a lift
    // (then no shot in this frame), else the ranged step; then the model in the hand.
    void PlayerAttack();
    // Seconds between volleys: the stat curve of the hero's and the weapon's points, halved once
    // by the tower's overclock around it or by super mode.
    float GetRangeAttackRate();
    // Seconds between swings: the melee weapon's own, halved once by the overclock or super mode
    // and again by ring 20710; the largest float without a melee weapon.
    float GetMeleeAttackRate();
    // A volley (or a special wand's shot) once the interval has passed, with its arm clip.
    void CheckRangeAttackTime();
    // One volley of the ranged weapon from the shot pattern.
    void RangeAttack();
    // While the finger holds a charging wand: the charge grows, faster for a faster hero, and
    // shows at the weapon's muzzle.
    void ChargeRangeWeapon();
    // The finger lifted from a charging wand: the titan and chaos wands fire on any charge, the
    // others only when fully charged; the charge starts again.
    void ReleaseCharge();
    // A swing once its interval has passed: the swing clip, whose events hit and end it.
    void CheckMeleeAttackTime();
    // The swing clip's event "MeleeAttack": the melee weapon's hit.
    void MeleeAttack();
    // The swing clip's event "MeleeAttackDone": the swing is over.
    void MeleeAttackDone();
    // The model in the hand: the ranged weapon's when true, else the melee weapon's.
    void ResetCurrentWeapon(bool isRangeAttack);
    // A copy of the weapon template of that name in one hand, unless it is there already.
    void UpdateCurrentWeapon(const std::string& weaponName, bool isRightHand);
    // No model in either hand.
    void SetNoWeapon();
    // No attacks for `v` seconds of game time; the hero still moves and aims.
    void FreezeAttack(float v);
    // The next swing is ready at once.
    void clearMeleeAtkCD();
    // Game time of the last swing.
    float getMeleeAtkTimer() const { return _meleeAtkTimer; }
    void ResetRangeAttackTimer();
    void DestroyAllYoyoBalls();
    void SetYoyoBallSpringValue(float v);
    void DestroyAllBindingBeams();

    // --- being hit and the shield ------------------------------------------------------------------

    // A hit object's cast touched one of the hero's colliders (null for none): false when the hit
    // is ignored (another side's, a front swing on the body behind a raised shield) or parried,
    // true when the hero took it (damage, a block, or only the push of the force field).
    bool BeCollide(RHitObject* hitObject, engine::Collider* collider) override;
    // The shield goes up: its collider on, its clip and sound; a raised shield stays.
    void RaiseShield();
    // Lowers the shield, but not within 0.3 s of raising it unless `noWait`.
    void LowerShield(bool noWait);
    // The shield breaks: its effect and sound, and it leaves the hand as an unequip does.
    void CrashShield();
    // A hit on the shield within its parry window turns round as the hero's own, with the parry
    // clip; false for a touch, trap or beam, which cannot be turned.
    bool ShieldCounter(RHitObject& hitObj);
    // Both held weapons fall to the ground, the melee one first; the hands hold the placeholder.
    void DropEquippedWeapons();

    // --- owned items and equipment ------------------------------------------------------------------

    // A weapon by its category: into its hand when that is empty (a melee weapon only while
    // isAutoEquip) or `equipNow`, the held one to the bag; else to the bag. A ring with `equipNow`
    // goes into the first free unlocked ring slot, else to the bag. Null takes nothing.
    void AddWeapon(const std::shared_ptr<RWeapon>& weapon, bool equipNow);
    // Into the hand or ring slot, the old item's columns taken back and the new one's given.
    void EquipMeleeWeapon(const std::shared_ptr<RWeapon>& weapon);
    void EquipRangeWeapon(const std::shared_ptr<RWeapon>& weapon);
    void EquipEquipment(int index, const std::shared_ptr<RWeapon>& weapon);
    // Out of the bag.
    void RemoveWeapon(const std::shared_ptr<RWeapon>& weapon);
    void AddActiveItem(const std::shared_ptr<RActiveItem>& item);
    void RemoveActiveItem(const std::shared_ptr<RActiveItem>& item);
    // Into the passive list with its columns; an id without an item row is refused.
    void AddPassiveItem(std::int32_t type);
    // An item the drop manager took off the ground for the hero: an active item, or a weapon the
    // hero's weapon pool lists; anything else is lost.
    void PickupItem(const std::shared_ptr<RItem>& item);
    // Gives the hero a new item by id (bought, drawn, restored): a passive item's effect (and the
    // passive list where it stays), a weapon through AddWeapon, an active item with the mana for
    // one use; a totem nothing. An id without an item row is refused. `show` changes nothing.
    void ObtainAnItem(std::int32_t type, bool equip, bool show);

    // How many ring slots hold that item id.
    int CheckEquipment(std::int32_t itemType) const;
    // The counts the pools and stores ask for.
    int GetOwnedItemCount(std::int32_t itemType) const;
    int GetOwnedGoldenRingCount() const;
    int GetOwnedWeaponCount(std::int32_t category, std::int32_t rarity) const;
    int GetOwnedActiveItemCount(std::int32_t rarity) const;
    bool HasWandWithRarity(std::int32_t rarity) const;
    bool HasActiveItemWithRarity(std::int32_t rarity) const;
    // The bottle is among the three active items on the HUD.
    bool IsHeartBottleEquipped() const;
    bool IsManaBottleEquipped() const;

    // --- modes, debuffs, death and resurrection --------------------------------------------------------

    // Invincible for `duration` seconds, its debuffs cleared, tinted.
    void SetInvincible(float duration);
    // Super mode for `duration` seconds: halved intervals, doubled shots, bigger wand shots. Set
    // again it replaces the time left and keeps its one effect.
    void SetSuperMode(float duration);
    bool IsSuper() const { return _superTimer > 0.0f; }
    void EndSuperMode();
    // Omnidirection mode: volleys of 12 shots all around while its timer is above 0.
    void SetOmnidirectionMode(float duration);
    bool IsOmnidirection() const { return _omnidirectionTimer > 0.0f; }
    // Off, the shot pattern rebuilt from what the hero holds and wears.
    void EndOmnidirectionMode();
    // The force field: every hit only pushes the hero while it lasts.
    void EnableForceField(float duration);
    void DisableForceField();
    bool IsForceFieldOn() const;
    // The force field, super mode and omnidirection mode end.
    void ClearAllBuffs();
    // Dizzy, or an element's debuff.
    bool HasDebuff() override;
    // Dizziness ends, then the element debuffs.
    void ClearAllDebuffs() override;
    // Entering a store: attacks unfrozen, arm clips, charge and dizzy effects and held beams gone.
    void ResetStatus();
    // The hero falls once: its weapons to the ground, its body dropping, its modes ended.
    void Die() override;
    // The hero owns a resurrection item.
    bool IsResurrectable() const;
    // With game time paused the resurrection item rises and grows over the hero, then the hero
    // rises with 1 health.
    void DoResurrectionAnimation();
    // One resurrection item is used up; the hero lives again with `hp`, invincible for 5 s.
    void Resurrect(float hp);

    // --- read-outs for the screens and tests ---------------------------------------------------------

    float GetChargeTimer() const { return _chargeTimer; }
    bool IsChargeDone() const { return _isChargeDone; }
    bool IsAttackFreezed() const { return _isAttackFreezed; }
    bool IsTouch() const { return _isTouch; }
    bool IsPrepareMeleeAttack() const { return _prepareMeleeAttack; }
    float GetRangeAtkTimer() const { return _rangeAtkTimer; }
    const Vector3& GetMoveDir() const { return _moveDir; }
    const Vector3& GetAimPos() const { return _tempPlayerAimPos; }
    std::int32_t GetAttackSide() const { return _attackSide; }
    const std::string& GetCurrentWeaponName() const { return _currentWeaponName; }
    engine::SceneObject* GetCurrentWeapon() const { return _currentWeapon.Get(); }
    engine::AnimationPlayer* GetAnimation() const { return _animation.Get(); }
    engine::AnimationState* GetRunState() const { return _animStateRun.Get(); }
    // The hit objects of the last volley, and those the hero holds: its beams and yoyo balls.
    const std::vector<RHitObjectHandle>& GetLastVolley() const { return _hitObjs; }
    const std::vector<RHitObjectHandle>& GetBindingHitObjects() const { return _bindingHitObjList; }
    const std::vector<RHitObjectHandle>& GetYoyoBalls() const { return _yoyoBalls; }

    // --- the stat sheet (all 0 when made unless said; Initialize sets the rest) ---------------------

    float speedUps = 0.0f;
    // Ranged damage: points, a flat bonus and a multiplier (1 from Initialize), the arguments of the
    // damage curve.
    float damageUps = 0.0f;
    float flatDamageUps = 0.0f;
    float damageMultiplier = 0.0f;
    float attackRateUps = 0.0f;
    // Kept, never read.
    float weightUps = 0.0f;
    float luckUps = 0.0f;
    // The shot pattern: paths forward (1 from Initialize), angled, sideways and backward.
    std::int32_t forwardPathCount = 0;
    std::int32_t angledPathCount = 0;
    std::int32_t sidewaysPathCount = 0;
    std::int32_t backwardPathCount = 0;
    // Degrees between angled shots; also opens the splinters' fan and the wands' sprays. 20 from
    // Initialize.
    float spread = 0.0f;
    // Extra difficulty taken on with an item, added to the flow level.
    std::int32_t difficulty = 0;
    float storeDiscount = 0.0f;
    float extraPickupRadius = 0.0f;
    // Enemy shots within this radius (plus 3) of the hero fly at half speed.
    float stickyRadius = 0.0f;
    float extraHeartDropRate = 0.0f;
    float stealing = 0.0f;
    std::int32_t defense = 0;
    std::int32_t meleeDefense = 0;
    std::int32_t tradeSkill = 0;
    // Mana gained when a wave is cleared; 1 from Initialize.
    std::int32_t manaCharge = 0;
    std::int32_t assassin = 0;
    // Resurrections used in this run.
    std::int32_t resurrection = 0;
    // The move speed GetSpeed computed last.
    float FS = 0.0f;

    // The held weapons: the shared placeholder 20100 in an empty hand once the hero is set up.
    std::shared_ptr<RWeapon> rangeWeapon;
    std::shared_ptr<RWeapon> meleeWeapon;
    // The ring slots, the placeholder in an empty one.
    std::array<std::shared_ptr<RWeapon>, NumEquipments> equipments;

    // The next lift of the finger is ignored (the HUD's new-wave button sets it).
    bool skipOneMeleeAttack = false;

    // --- set on the template ---------------------------------------------------------------------------

    engine::Ref<engine::Transform> RightHand;
    engine::Ref<engine::Transform> LeftHand;
    // The marker where the finger steers; taken out from under the hero at Initialize.
    engine::Ref<engine::Transform> TargetPoint;
    engine::Ref<engine::ParticleSystem> ChargeEffect;
    engine::Ref<engine::ParticleSystem> ChargeEffectEnergy;
    engine::Ref<engine::ParticleSystem> ChargeEffectSparks;
    engine::Ref<engine::ParticleSystem> ChargeEffectGlow;
    engine::Ref<engine::ParticleSystem> DizzyStars;
    engine::Ref<engine::ParticleSystem> MeleeRangeOutline;
    engine::Ref<engine::ParticleSystem> MeleeRangeGlow;
    // The clips: layer 0 the whole body, 1 the right arm, 2 the left arm, 3 both arms.
    engine::ClipRef _animStand;
    engine::ClipRef _animStandMelee;
    engine::ClipRef _animStandTwoHanded;
    engine::ClipRef _animStandBlock;
    engine::ClipRef _animRun;
    engine::ClipRef _animSlash;
    engine::ClipRef _animSlashTwoHanded;
    engine::ClipRef _animShoot;
    engine::ClipRef _animShootMove;
    engine::ClipRef _animChargeWand;
    engine::ClipRef _animDraw;
    engine::ClipRef _animFall;
    engine::ClipRef _animParry;
    engine::MaskRef _rightArmMask;
    engine::MaskRef _leftArmMask;
    engine::MaskRef _bothArmsMask;

    // --- timers and flags (game time in seconds) ---------------------------------------------------

    // Set directly by the tests and the hero's other work; the update keeps them otherwise.
    std::int32_t _maxMana = 0;
    std::int32_t _mana = 0;
    std::int32_t _maxHeartInBottle = kBottleSize;
    std::int32_t _heartInBottle = 0;
    std::int32_t _maxManaInBottle = kBottleSize;
    std::int32_t _manaInBottle = 0;
    // Times of the last swing and the last volley.
    float _meleeAtkTimer = 0.0f;
    float _rangeAtkTimer = 0.0f;
    float _chargeTimer = 0.0f;
    bool _isChargeDone = false;
    // Time the shield was raised.
    float _shieldTimer = 0.0f;
    bool _isAttackFreezed = false;
    float _chaosTimer = 0.0f;
    float _dizzyStarFlashTimer = 0.0f;
    float _invincibleTimer = 0.0f;
    float _forceFieldTimer = 0.0f;
    float _forceFieldFlashTimer = 0.0f;
    float _superTimer = 0.0f;
    float _omnidirectionTimer = 0.0f;
    // The finger was down in the last update; a lift waits to become a swing or a raised shield.
    bool _isTouch = false;
    bool _prepareMeleeAttack = false;
    // The shot pattern's alternating side.
    std::int32_t _attackSide = 1;
    // Objects of the modes, shown while they run.
    engine::Ref<engine::SceneObject> _forceFieldObject;
    engine::Ref<engine::ParticleSystem> _devilsBloodEffect;
    engine::Ref<engine::ParticleSystem> _omnidirectionEffect;

  private:
    // The arm layers and the whole body.
    static constexpr int kBodyLayer = 0;
    static constexpr int kRightArmLayer = 1;
    static constexpr int kLeftArmLayer = 2;
    static constexpr int kBothArmsLayer = 3;

    // The held weapon is the empty hand's placeholder (or nothing).
    static bool IsEmpty(const std::shared_ptr<RWeapon>& weapon);
    // A held weapon's class; 0 for none.
    static std::int32_t ClassOf(const std::shared_ptr<RWeapon>& weapon);

    // Step 7 of the update: the finger down or lifted.
    void TrackTouch();
    // The stance on a lift, and the one while the finger rests.
    void LiftStance();
    void StandStillStance();
    // The melee weapon's stance while no attack runs (out of battle or frozen).
    void MeleeStance();
    // The charge effect hidden and its sound stopped, when shown.
    void HideChargeEffect();
    // Step 9: the yoyo balls on their springs and the held beams.
    void UpdateYoyoBalls();
    void UpdateBindingBeams();
    // The countdowns of the modes (steps 2 to 5).
    void UpdateModes();
    // The finger's screen position: the first touch, else the mouse.
    static engine::Vector2 FingerPosition();
    // The titan wand's charge ratio beyond which it over-charges.
    float ChargeRatio() const;
    // The tower's overclock reaches the hero, or super mode is on.
    bool IsAttackRateHalved() const;
    // The arm clip of a volley.
    void PlayShotClip();
    // The titan wand's over-charge: the multiple shown above the hero and the effects reddening.
    void UpdateOverCharge(float q);
    // The charge effects back to their remembered colours.
    void ResetChargeColors();

    // Animation helpers; all do nothing without an animation player or clip.
    engine::AnimationLayer* Layer(int index) const;
    bool IsPlayingOn(int layer, const engine::ClipRef& clip) const;
    engine::AnimationState* PlayOn(int layer, const engine::ClipRef& clip, float fade,
                                   bool fromStart = false);
    void StopArmLayers();
    // Layer 0 plays `clip` with a 0.1 s fade unless it does already; the run state is cleared.
    void StandOn(const engine::ClipRef& clip);
    void ShowEffect(const engine::Ref<engine::ParticleSystem>& effect, bool shown) const;
    static bool IsShown(const engine::Ref<engine::ParticleSystem>& effect);

    // Being hit: a block or a parry on the shield, and a hit on the body.
    bool ShieldHit(RHitObject& hitObject);
    bool BodyHit(RHitObject& hitObject);
    // The first parry of all slows time and shows its tutorial.
    void CounterShieldTutorial();
    // Where the weapon model is (the hero's position without one).
    Vector3 WeaponModelPosition() const;
    // The melee range marker for a blade or two-handed weapon, hidden for anything else.
    void ShowMeleeRange(const RWeapon& weapon);
    // The tutorial of that event 0.5 s from now, unless it is done.
    static void ShowTutorialLater(std::int32_t eventId);
    // The rigid body falls (dead) or is held on the ground upright (alive).
    void SetBodyFalling(bool falling);

    engine::Ref<engine::AnimationPlayer> _animation;
    engine::Ref<engine::AnimationState> _animStateRun;
    engine::Ref<engine::BoxCollider> _shieldCollider;
    engine::Ref<engine::SphereCollider> _forceFieldCollider;
    engine::Ref<engine::SceneObject> _currentWeapon;
    std::string _currentWeaponName;
    engine::Color _chargeEffectGlowColor = engine::kWhite;
    engine::Color _chargeEffectSparkColor = engine::kWhite;

    // Coordinate-following state.
    bool _firstTouchProcessed = false;
    engine::Vector2 _tempTouchStartPos{0.0f};
    Vector3 _tempPlayerStartPos{0.0f};
    Vector3 _tempPlayerAimPos{0.0f};
    float _lastMoveTime = 0.0f;
    Vector3 _moveDir = engine::kForward;

    // The shot pattern.
    float _bulletDis = kBulletDis;
    float _realBulletAngle = 0.0f;
    std::vector<PlayerVolley::Shot> _volley;
    std::vector<RHitObjectHandle> _hitObjs;
    std::vector<RHitObjectHandle> _bindingHitObjList;
    std::vector<RHitObjectHandle> _yoyoBalls;
    // Aiming's scratch list of candidates.
    std::vector<RUnit*> _aimCandidates;
};

}  // namespace Ruvan

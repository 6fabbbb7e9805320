#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Instantiate.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/SceneFile.h"
#include "engine/input/Input.h"
#include "engine/input/InputFrame.h"
#include "framework/controls/ControlManager.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "hero/player/RPlayer.h"
#include "tests/hero/support/WeaponFixture.h"
#include "units/manager/RUnitManager.h"

namespace hero_test {

using engine::InputFrame;
using engine::Vector2;
using Ruvan::ControlManager;
using Ruvan::RHitObject;
using Ruvan::RHitObjectManager;
using Ruvan::RPlayer;
using Ruvan::RUnitManager;
using Ruvan::RWeapon;
using weapon_test::Vector3;

// Weapons of the game's content the tests hold.
constexpr std::int32_t kShortSword = 20200;  // a blade swinging every 0.4 s
constexpr std::int32_t kGreatSword = 20205;  // a two-handed sword swinging every 0.8 s
constexpr std::int32_t kRoundShield = 20401;
constexpr std::int32_t kMagicWand = 20101;
constexpr std::int32_t kFlameBow = 20300;
constexpr std::int32_t kTitanWand = 20108;  // charging, Cooldown 1.5
constexpr std::int32_t kChaosWand = 20114;  // charging, Cooldown 2
// An ordinary charging wand of the tests' own rows: Cooldown 1, the magic wand's model (with its
// muzzle), firing the tests' straight shot.
constexpr std::int32_t kChargingWand = 20192;

// The weapons' fixture (the game's content and tables, the hero of a run at (0, 0, 8) facing +z)
// with the hit objects' per-frame step, the joystick and control settings of the scene "Game" on
// a 1080 x 1920 screen (its canvas at scale 1, the joystick's base 150 pixels in radius), a battle
// under way, and the battle loop's frame: the engine's frame, the joystick's refresh, then the
// hero's update.
class HeroFixture : public weapon_test::WeaponFixture {
  protected:
    static constexpr float kFrame = 0.02f;
    static constexpr float kJoystickRadius = 150.0f;

    void SetUp() override {
        WeaponFixture::SetUp();
        if (HasFatalFailure()) return;
        Ruvan::RItemDataData charging = Item(kChargingWand, 1, 11, weapon_test::kShotType);
        charging.Name = "MagicWand";
        charging.Cooldown = 1.0f;
        PutItems({charging});
        RHitObjectManager::Instance();
        for (const auto& entry : engine::SceneFile::Load("Game.scene.json"))
            if (entry->Root().GetName() == "Controls") engine::Instantiate(entry->Root());
        ASSERT_NE(ControlManager::Instance(), nullptr);
        RUnitManager::isInBattle() = true;
        Runtime().Step(kFrame);
        played_.clear();
        log_.Clear();
    }
    static ControlManager& Controls() { return *ControlManager::Instance(); }

    // One frame of the battle loop with this frame's input.
    void Frame(const InputFrame& input = {}) {
        engine::Input::Report(input);
        Runtime().Step(kFrame);
        if (Ruvan::DynamicJoystick* joystick = Controls().Joystick.Get(); joystick != nullptr)
            joystick->UpdateJoystick();
        if (!hero_->unitState.isDead) hero_->RUnitUpdate();
    }
    void Frames(float seconds, const InputFrame& input = {}) {
        Frame(input);
        for (float t = kFrame; t < seconds - 1e-4f; t += kFrame)
            Frame();
    }
    // A finger put down at `at`.
    void Down(Vector2 at = {540, 500}) { Frame(InputFrame().TouchDown(0, at)); }
    // The finger lifted: its touch ends in this frame and is gone in the next, the first update
    // that sees no finger.
    void Lift() {
        Frame(InputFrame().TouchUp(0));
        Frame();
    }

    // The hero holds the weapon of that id in the hand its category names.
    std::shared_ptr<RWeapon> Hold(std::int32_t id) {
        std::shared_ptr<RWeapon> weapon = Make(id);
        EXPECT_NE(weapon, nullptr) << id;
        if (weapon != nullptr && weapon->GetCategory() == RWeapon::CategoryEnum::Melee) {
            hero_->meleeWeapon = weapon;
        } else {
            hero_->rangeWeapon = weapon;
        }
        return weapon;
    }

    // The live hit objects of that type.
    static std::vector<RHitObject*> Live(std::int32_t type) {
        std::vector<RHitObject*> found;
        for (RHitObject* h : RHitObjectManager::BulletList())
            if (h->hitObjectType == type && h->IsInUse() && !h->NeedDespawn()) found.push_back(h);
        return found;
    }
    int Played(const std::string& sound) const {
        return static_cast<int>(std::count(played_.begin(), played_.end(), sound));
    }
    static Vector3 Facing(const RPlayer& hero) { return hero.GetTransform().GetForward(); }
};

}  // namespace hero_test

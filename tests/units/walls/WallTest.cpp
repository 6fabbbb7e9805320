/*
 * Drives a wall unit through its life: set up from a data row, hit, set on fire and broken. The
 * fixture opens the gaming HUD before each test, because hits and breaking show up there as a
 * flashing warning and as tips. Its helpers read back the warning, the tips and the effects left
 * in the world. The tests pass hits to the wall through BeCollide, then compare its health and
 * flags with the HUD, the world and the sounds gathered in played_.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMesh.h"
#include "framework/data/RUnitDataData.h"
#include "framework/render/RRenderUtils.h"
#include "screens/hud/UIGamingPage.h"
#include "screens/tips/UIWarningTip.h"
#include "tests/support/VectorAsserts.h"
#include "tests/units/support/UnitFixture.h"
#include "units/walls/RWall.h"

namespace {

using namespace unit_test;
using Ruvan::RUIManager;
using Ruvan::RWall;

class WallTest : public UnitFixture {
  protected:
    void SetUp() override {
        UnitFixture::SetUp();
        RUIManager::OpenUI(RUIManager::UINameEnum::UIGamingPage);
        // A fatal failure in SetUp skips the test body, so WarningShown can use the HUD instance
        // without a check of its own.
        ASSERT_NE(Ruvan::UIGamingPage::Instance(), nullptr);
    }

    // A wall of that unit type from a row of 10 health and weight 50, resisting fire by 1.
    RWall* MakeWall(int unitType, Vector3 at = {0, 0, 6}) {
        engine::SceneObject* o = World().CreateObject("Wall");
        o->GetTransform().SetPosition(at);
        auto* mesh = o->AddComponent<engine::MeshRenderer>();
        mesh->SetSharedMaterials(UnitMaterials());
        auto* wall = o->AddComponent<RWall>();
        wall->meshList = {mesh};
        // Clan, unit type, ID and speed are in place before Initialize runs; the row below repeats
        // the type but sets no speed.
        wall->clanType = Clan::Player;
        wall->RUnitType = unitType;
        wall->ID = Ruvan::RUnitManager::ID();
        wall->SetSpeed(4.0f);
        Ruvan::RUnitDataData row;
        row.RUnitType = unitType;
        // Read as hexadecimal: "300" becomes 0x300, which is 768.
        row.UnitFlag = "300";
        row.HP = 10;
        row.ExHP = 2;
        row.Weight = 50;
        row.FireResistance = 1;
        wall->Initialize(row);
        return wall;
    }

    // The HUD's stone warning is flashing.
    static bool WarningShown() {
        const engine::Image* warning = Ruvan::UIGamingPage::Instance()->_stoneWarning.Get();
        return warning != nullptr && warning->IsEnabled();
    }

    // The warning tips on screen.
    std::vector<Ruvan::UIWarningTip*> TipsOnScreen() {
        std::vector<Ruvan::UIWarningTip*> tips;
        // The search can also return tips that are not showing, so isOnScreen decides what counts.
        for (auto* tip : Ruvan::RUnitManager::UIManager()->GetComponentsInChildren<Ruvan::UIWarningTip>(true))
            if (tip->isOnScreen) tips.push_back(tip);
        return tips;
    }

    // The live effects of that name and where they stand.
    std::vector<Vector3> EffectsNamed(const std::string& name) {
        std::vector<Vector3> at;
        // Only active root objects count, so an effect parented to another object would be missed.
        // The result keeps the order of Roots(), which the break test relies on for its two
        // positions.
        for (engine::SceneObject* root : World().Roots())
            if (root->ActiveSelf() && root->GetName() == name &&
                root->GetComponent<engine::ParticleSystem>() != nullptr)
                at.push_back(root->GetTransform().GetPosition());
        return at;
    }
};

TEST_F(WallTest, InitializeTakesHealthWeightAndResistancesFromTheRow) {
    RWall* wall = MakeWall(10003);
    EXPECT_EQ(wall->unitFlag, 0x300u);
    EXPECT_FLOAT_EQ(wall->GetHP(), 10.0f);
    EXPECT_FLOAT_EQ(wall->GetMaxHP(), 10.0f);
    EXPECT_FLOAT_EQ(wall->GetExHP(), 2.0f);
    EXPECT_FLOAT_EQ(wall->GetWeight(), 50.0f);
    EXPECT_FLOAT_EQ(wall->fireResist, 1.0f);
    EXPECT_FLOAT_EQ(wall->GetSpeed(), 4.0f);  // not the row's
}

TEST_F(WallTest, AShotCountsButLeavesTheWallWholeAndSilent) {
    RWall* wall = MakeWall(10003);
    // Each hit of 5 is accepted yet costs nothing; if they counted, the four would add up to 20
    // against a health of 10.
    for (MoveType move : {MoveType::Fixed, MoveType::Linear, MoveType::Tracking, MoveType::Projectile}) {
        Ruvan::RHitObject shot = Hit(5, move);
        EXPECT_TRUE(wall->BeCollide(&shot, nullptr));
    }
    EXPECT_FLOAT_EQ(wall->GetHP(), 10.0f);
    EXPECT_FALSE(wall->unitState.isBeHit);
    EXPECT_FALSE(WarningShown());
    EXPECT_TRUE(played_.empty());
    EXPECT_FALSE(wall->BeCollide(nullptr, nullptr));
}

TEST_F(WallTest, ASwingDamagesFlashesAndWarnsOfTheTower) {
    RWall* wall = MakeWall(10003);
    // Four hits of 1 leave 10 - 4 = 6 health; the ExHP of 2 soaks up none of it.
    for (MoveType move : {MoveType::Melee, MoveType::Binding, MoveType::Explosion, MoveType::Special}) {
        Ruvan::RHitObject swing = Hit(1, move);
        EXPECT_TRUE(wall->BeCollide(&swing, nullptr));
    }
    EXPECT_FLOAT_EQ(wall->GetHP(), 6.0f);
    // Still 0.1 after four hits: the flash time does not add up from hit to hit.
    EXPECT_FLOAT_EQ(wall->GetFlashTimer(), 0.1f);
    EXPECT_TRUE(wall->unitState.isBeHit);
    EXPECT_TRUE(WarningShown());
    EXPECT_EQ(played_, std::vector<std::string>(4, "stone_warning"));

    // A flaming blow above its resistance sets it burning, and the burning wears it down.
    Ruvan::RHitObject torch = Hit(0, MoveType::Melee);
    // The blow itself does 0 damage, so only the fire matters: 4 less the resistance of 1 leaves a
    // debuff of 3.
    torch.fireDamage = 4;
    wall->BeCollide(&torch, nullptr);
    EXPECT_FLOAT_EQ(wall->fireDebuff, 3.0f);
    // No further hit lands, so the fall from 6 to 4 health comes from the burning alone.
    Live(*wall, 2.0f, 0.25f);
    EXPECT_FLOAT_EQ(wall->GetHP(), 4.0f);
}

TEST_F(WallTest, BreakingTellsThePlayerOnceAndLeavesTwoEffects) {
    RWall* wall = MakeWall(10003, {1, 0, 6});
    // Damage equal to the whole health of 10 is already fatal.
    Ruvan::RHitObject blow = Hit(10, MoveType::Melee);
    wall->BeCollide(&blow, nullptr);
    EXPECT_TRUE(wall->unitState.isDead);
    EXPECT_TRUE(wall->NeedDespawn());

    const auto tips = TipsOnScreen();
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips.front()->Warning->GetText(), "The fence is broken!");
    testing_support::ExpectNear(tips.front()->tipBG->GetAnchoredPosition(), {0, 400});
    const auto effects = EffectsNamed("FenceBroken");
    ASSERT_EQ(effects.size(), 2u);
    // The wall stands at x = 1 and the effects 2.5 to either side of it: 1 + 2.5 = 3.5 and 1 - 2.5
    // = -1.5, both raised by 0.2.
    testing_support::ExpectNear(effects[0], {3.5f, 0.2f, 6});
    testing_support::ExpectNear(effects[1], {-1.5f, 0.2f, 6});
    // The order is part of the check: the break is heard before the warning of the same blow.
    EXPECT_EQ(played_, (std::vector<std::string>{"fence_broken", "stone_warning"}));

    // Dying again must add no tip, effect or sound.
    wall->Die();
    EXPECT_EQ(TipsOnScreen().size(), 1u);
    EXPECT_EQ(EffectsNamed("FenceBroken").size(), 2u);
    EXPECT_EQ(played_.size(), 2u);
}

TEST_F(WallTest, TheBreakEffectFollowsTheUnitType) {
    // 777 has no effect of its own and falls back to the fence's.
    const std::pair<int, const char*> cases[] = {
        {10002, "StrawWallBroken"}, {10004, "StoneWallBroken"}, {10003, "FenceBroken"}, {777, "FenceBroken"}};
    for (const auto& [type, effect] : cases) {
        SCOPED_TRACE(type);
        // 10003 and 777 share an effect name, so effects of the earlier wall may still be live;
        // the check is for two more, not two in all.
        const std::size_t before = EffectsNamed(effect).size();
        MakeWall(type)->Die();
        EXPECT_EQ(EffectsNamed(effect).size(), before + 2);
    }
}

}  // namespace

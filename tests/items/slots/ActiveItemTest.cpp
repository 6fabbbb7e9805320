/*
 * Drives an active item through its HUD slot: the drag starts an aim in slow motion, the release
 * uses the item at the target and takes its mana, and a refusal or a cancel takes nothing. Aim
 * sends the slot its drag events and runs a frame, Release ends the drag and reports the mana
 * spent, and Use does both with a target the test picks. The item list, time scale, target and
 * dragging slot are static state, so tests clear the list between items and check that time and
 * movement come back after a drag.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <glm/geometric.hpp>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/RDataSaver.h"
#include "framework/pool/RSpawnPool.h"
#include "framework/status/RGameManager.h"
#include "framework/ui/RUIManager.h"
#include "hero/beam/BeamController.h"
#include "hero/hitobjects/RHitObject.h"
#include "hero/hitobjects/RHitObjectManager.h"
#include "hero/player/RPlayer.h"
#include "hero/weapons/RWeapon.h"
#include "items/drops/DropItemManager.h"
#include "items/drops/DropWeaponManager.h"
#include "items/model/RActiveItem.h"
#include "items/model/RItemManager.h"
#include "items/slots/ActiveItemDrag.h"
#include "screens/hud/UIGamingPage.h"
#include "tests/units/battle/BattleFixture.h"
#include "units/arena/MapBoundary.h"
#include "units/manager/RUnitManager.h"

namespace active_item_test {
namespace {

using engine::Vector3;
using Ruvan::ActiveItemDrag;
using Ruvan::RPlayer;
using Ruvan::RUnitManager;
using UIName = Ruvan::RUIManager::UINameEnum;
using Clan = Ruvan::RUnitManager::ClanTypeEnum;

constexpr int kBomb = 10000;
constexpr int kDeathBeam = 10001;
constexpr int kWolfWhistle = 10006;
constexpr int kHerb = 10012;
constexpr int kTransform = 10014;
constexpr int kMagicHat = 10016;
constexpr int kKuchiHorn = 10025;   // Spread 1.5
constexpr int kGoldenHorn = 10026;  // Spread 3
constexpr int kNinjaScroll = 10024;
constexpr int kDice = 10034;
constexpr int kHeartBottle = 10039;
constexpr int kManaBottle = 10040;
// A unit type, which Count compares with RUnitType, unlike the item ids around it.
constexpr int kBurbird = 100;
constexpr int kLegendaryItem = 10043;

// A battle with the hero at z 8, full mana of 20 and no active items. Distances in the tests are
// measured from that spot, and costs from that 20.
class ActiveItemTest : public unit_test::BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        SetUpRun();
        EnterBattle();
        // Being in a room limits which items may aim, so tests start outside one.
        Manager::isInSafeHouse() = false;
        hero_ = Hero();
        ASSERT_NE(hero_, nullptr);
        hero_->GetTransform().SetPosition({0, 0, 8});
        hero_->SetMaxMana(20);
        hero_->SetMana(20);
        page_ = Ruvan::UIGamingPage::Instance();
        ASSERT_NE(page_, nullptr);
        slot_ = page_->GetItemSlot(0);
        ASSERT_NE(slot_, nullptr);
        // Emptied so that the item a test gives is the one at index 0, the slot the fixture holds.
        RPlayer::ActiveItemList().clear();
    }
    // Puts the item at the front, where slot 0 finds it after the refresh. Earlier items move back
    // and stay, so a test that wants just one clears the list first. A failed assert leaves this
    // helper but not the test that called it.
    void Give(int id) {
        auto item = Ruvan::RItemManager::CreateActiveItem(id);
        ASSERT_NE(item, nullptr) << id;
        RPlayer::ActiveItemList().insert(RPlayer::ActiveItemList().begin(), item);
        page_->RefreshItemSlots();
    }
    // A drag from the slot with the joystick handle pushed `dir` (screen x, y) by `share` of its
    // radius; the aim runs one frame.
    void Aim(engine::Vector2 dir = {0, 1}, float share = 0.5f) {
        engine::PointerEventData data;
        data.position = {100, 100};
        slot_->OnBeginDrag(data);
        slot_->OnDrag(data);
        if (page_->_itemJoystick.Get() != nullptr) {
            // Held still: the page's own step would follow the mouse.
            page_->_itemJoystick->SetActive(false);
            // Half the rect's width, scaled by the canvas, is the radius in screen units. A rect
            // 200 wide at scale 1.5 has radius 150, so a share of 0.5 moves the handle by 75.
            const float r = page_->_itemJoystick->GetComponent<engine::RectTransform>()->GetRect().size.x *
                            0.5f * Ruvan::RUIManager::Canva()->GetScaleFactor();
            page_->_joystickHandlePosition =
                page_->_itemJoystickPosition + Vector3(dir.x, dir.y, 0) * r * share;
        }
        aimedFrames_ = 0;
        AimFrames(1);
    }
    void AimFrames(int n) {
        // The page's own joystick step follows the mouse; tests hold the handle where they put it.
        const Vector3 handle = page_->_joystickHandlePosition;
        for (int i = 0; i < n; ++i) {
            Runtime().Step(kDt);
            page_->_joystickHandlePosition = handle;
        }
        aimedFrames_ += n;
    }
    // The release; the mana it took (the battle charges mana by itself between frames).
    int Release() {
        // Read right before the release, with no frame in between, so the battle's own charging
        // stays out of the difference. The result is negative when the item gives mana: a mana
        // bottle that fills 15 up to 20 returns -5.
        const int before = hero_->GetMana();
        engine::PointerEventData data;
        slot_->OnEndDrag(data);
        return before - hero_->GetMana();
    }
    // The target is written after Aim because the aim's frame sets it from the joystick handle. No
    // frame runs between this write and the release, so the item is used exactly at `at`.
    int Use(Vector3 at) {
        Aim();
        ActiveItemDrag::_TargetPosition() = at;
        return Release();
    }
    // An enemy far off, so that the wave is not cleared and no portal opens.
    void HoldTheWave() { Probe(Clan::Enemy, "holder")->GetTransform().SetPosition({0, 0, 34}); }
    // False both when the aim effect is gone and when it exists but is hidden, as a drag over the
    // cancel icon needs just "not aiming". Tests that care about the difference look at
    // _dragEffect directly.
    bool Aiming() const { return slot_->_dragEffect.Get() != nullptr && slot_->_dragEffect->ActiveSelf(); }
    // Counts living units of one type. References that no longer resolve and units already marked
    // dead may still be in the list and are passed over. A clan other than Enemy is looked up
    // among the friends.
    int Count(Clan clan, int type) const {
        const auto& list = clan == Clan::Enemy ? Manager::EnemyList() : Manager::FriendList();
        return static_cast<int>(std::count_if(list.begin(), list.end(), [&](const auto& ref) {
            const Ruvan::RUnit* u = ref.Get();
            return u != nullptr && u->RUnitType == type && !u->unitState.isDead;
        }));
    }

    RPlayer* hero_ = nullptr;
    Ruvan::UIGamingPage* page_ = nullptr;
    ActiveItemDrag* slot_ = nullptr;
    int aimedFrames_ = 0;
};

TEST_F(ActiveItemTest, AimingSlowsTimeAndTheReleasePaysTheCostOnce) {
    Give(kBomb);
    Aim();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), ActiveItemDrag::kAimTimeScale);
    EXPECT_TRUE(RPlayer::isImmobile());
    EXPECT_TRUE(Aiming());
    Release();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(RPlayer::isImmobile());
    // GetCD is the item's price in mana. The item is still at index 0 after its use, so the price
    // can be read from it here.
    EXPECT_EQ(hero_->GetMana(), 20 - RPlayer::ActiveItemList()[0]->GetCD());
    EXPECT_EQ(slot_->_dragEffect.Get(), nullptr);
    EXPECT_EQ(ActiveItemDrag::DraggingSlot(), nullptr);
}

TEST_F(ActiveItemTest, ACostZeroItemIsNeverRefusedForMana) {
    Give(kManaBottle);
    // With no mana at all, an item that costs 0 must still pass the check that turns others away.
    hero_->SetMana(0);
    Aim();
    EXPECT_TRUE(Aiming());
    EXPECT_EQ(Release(), 0);
    EXPECT_EQ(slot_->_currentItem, nullptr);
}

TEST_F(ActiveItemTest, TooLittleManaShowsTheTipAndRestoresTimeOnRelease) {
    Give(kBomb);
    hero_->SetMana(1);
    Aim();
    // A refused drag creates no effect and must not leave time slowed while the finger is still
    // down. The release then has nothing to use and nothing to charge.
    EXPECT_EQ(slot_->_dragEffect.Get(), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(Release(), 0);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(ActiveItemTest, LiftingOverTheCancelIconUsesNothingAndMovingOutAimsAgain) {
    Give(kBomb);
    Aim();
    const Vector3 icon = page_->_cancelIcon->GetTransform().GetPosition();
    engine::PointerEventData over;
    over.position = {icon.x, icon.y};
    // Makes sure the icon's position really counts as inside the cancel area; otherwise the checks
    // below would test an ordinary drag.
    ASSERT_TRUE(page_->IsInCancelArea(over.position));
    slot_->OnDrag(over);
    EXPECT_FALSE(Aiming());
    engine::PointerEventData out;
    out.position = {icon.x, icon.y - 400};
    slot_->OnDrag(out);
    EXPECT_TRUE(Aiming());
    // Goes back over the icon so that the release happens there. It must cost nothing and leave
    // the item in the list.
    slot_->OnDrag(over);
    EXPECT_EQ(Release(), 0);
    EXPECT_EQ(RPlayer::ActiveItemList().size(), 1u);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(ActiveItemTest, InARoomOnlyTheFourRoomItemsAim) {
    Manager::isInSafeHouse() = true;
    for (int id : {kBomb, kHerb, kMagicHat, kHeartBottle, kManaBottle, kDice}) {
        RPlayer::ActiveItemList().clear();
        Give(id);
        Aim();
        // The slot is held to whatever IsUsableInRoom answers for the id, in both directions.
        // Release runs for refused items too, since time must be normal after either outcome.
        EXPECT_EQ(slot_->_dragEffect.Get() != nullptr, ActiveItemDrag::IsUsableInRoom(id)) << id;
        Release();
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f) << id;
    }
    // The loop would also pass if slot and function were wrong together, so one usable and one
    // unusable item are pinned here.
    EXPECT_TRUE(ActiveItemDrag::IsUsableInRoom(kHerb));
    EXPECT_FALSE(ActiveItemDrag::IsUsableInRoom(kBomb));
}

TEST_F(ActiveItemTest, TheAimPointStaysInTheArena) {
    // The handle at the rim: DragRadius from the hero while that is inside.
    const Vector3 in = ActiveItemDrag::AimPoint({0, 0, 8}, {0, 0, 1}, 1.0f);
    EXPECT_FLOAT_EQ(glm::distance(in, Vector3(0, 0, 8)), ActiveItemDrag::DragRadius);
    // Full pushes sideways and backwards from a spot where the plain drag radius could lead
    // outside. The point returned must be valid whatever the direction.
    for (const Vector3 dir : {Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 0, -1)}) {
        const Vector3 p = ActiveItemDrag::AimPoint({5, 0, 2}, dir, 1.0f);
        EXPECT_TRUE(Ruvan::MapBoundary::IsValidPosition(p)) << p.x << " " << p.z;
    }
    Give(kBomb);
    // The same rule through a real drag, with the handle pushed fully to the right.
    hero_->GetTransform().SetPosition({5.5f, 0, 1});
    Aim({1, 0}, 1.0f);
    EXPECT_TRUE(Ruvan::MapBoundary::IsValidPosition(ActiveItemDrag::_TargetPosition()));
    Release();
}

TEST_F(ActiveItemTest, ATapSoonAfterADragOpensNoGuide) {
    Give(kBomb);
    Aim();
    Release();
    engine::PointerEventData tap;
    // A click that arrives right after a drag has ended must not count as a tap. Sixty frames
    // later the same click opens the guide.
    slot_->OnPointerClick(tap);
    EXPECT_FALSE(IsShown(UIName::UIGuideActiveItem));
    Frames(60);
    slot_->OnPointerClick(tap);
    EXPECT_TRUE(IsShown(UIName::UIGuideActiveItem));
}

TEST_F(ActiveItemTest, ASummonOverATakenSpotTurnsRedAndIsNotPaid) {
    Give(kWolfWhistle);
    Aim({0, 1}, 0.0f);  // on the hero itself
    ASSERT_TRUE(Aiming());
    engine::ParticleSystem* marker = nullptr;
    // Takes the first child that has a particle system. The assignment sits in the condition, so
    // the marker ends up null if no child has one, which the assert below catches.
    for (engine::Transform* c : slot_->_dragEffect->GetTransform().Children())
        if ((marker = c->GetObject().GetComponent<engine::ParticleSystem>()) != nullptr) break;
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->main.startColor, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(Release(), 0);
    EXPECT_EQ(Count(Clan::Player, 11010), 0);

    // The half push moves the target off the hero. The slot and item are the same as before, so
    // the spot alone decides between refusal and summon.
    Aim({0, 1}, 0.5f);  // a free spot ahead
    EXPECT_EQ(Release(), RPlayer::ActiveItemList()[0]->GetCD());
    EXPECT_EQ(Count(Clan::Player, 11010), 1);
}

TEST_F(ActiveItemTest, BottlesWithNothingToGiveCompleteAndArePaid) {
    Give(kHeartBottle);
    hero_->SetHeartInBottle(5);
    const float hp = hero_->GetHP();
    ASSERT_FLOAT_EQ(hp, hero_->GetMaxHP());
    // At full health the bottle completes but heals nothing and keeps its 5 hearts. The bound only
    // rules out a gain of mana and does not fix the price.
    EXPECT_GT(Use(hero_->GetTransform().GetPosition()), -1);
    EXPECT_EQ(hero_->GetHeartInBottle(), 5);
    EXPECT_FLOAT_EQ(hero_->GetHP(), hp);

    RPlayer::ActiveItemList().clear();
    Give(kManaBottle);
    hero_->SetManaInBottle(0);
    hero_->SetMana(10);
    EXPECT_EQ(Use(hero_->GetTransform().GetPosition()), 0);
    // Mana is already at its maximum of 20, so there is no room to pour into and the bottle keeps
    // its 8.
    hero_->SetManaInBottle(8);
    hero_->SetMana(20);
    Use(hero_->GetTransform().GetPosition());
    EXPECT_EQ(hero_->GetManaInBottle(), 8);
    hero_->SetMana(15);
    Aim();
    // Set again because the aim's frame may have charged some mana. From 15 the hero lacks 5 of
    // 20, so 5 of the bottle's 8 are used and 3 remain.
    hero_->SetMana(15);
    Release();
    EXPECT_EQ(hero_->GetMana(), 20);
    EXPECT_EQ(hero_->GetManaInBottle(), 3);
}

TEST_F(ActiveItemTest, TheTransformationRefusesBossesAndFarEnemiesAndNeverMakesABurbirdOfABurbird) {
    Give(kTransform);
    auto* boss = Probe(Clan::Enemy, "boss", kBossProbe);
    boss->GetTransform().SetPosition({0, 0, 12});
    EXPECT_EQ(Use({0, 0, 12}), 0);
    EXPECT_FALSE(boss->unitState.isDead);
    // Moved away so that the boss is not near the spot where the next targets stand.
    boss->GetTransform().SetPosition({0, 0, 30});

    auto* far = Probe(Clan::Enemy, "far");
    far->GetTransform().SetPosition({0, 0, 25});  // 17 from the hero
    EXPECT_EQ(Use({0, 0, 25}), 0);

    far->GetTransform().SetPosition({0, 0, 12});
    EXPECT_GT(Use({0, 0, 12}), 0);
    EXPECT_EQ(Count(Clan::Enemy, kBurbird), 1);

    // Repeated because the claim is "never": one round could pass by luck if the new unit is
    // picked at random. Each round turns the Burbird into something else and that back into a
    // Burbird, with mana refilled before each use so that cost cannot be the reason for a refusal.
    for (int i = 0; i < 5; ++i) {
        hero_->SetMana(20);
        EXPECT_GT(Use({0, 0, 12}), 0) << i;
        Frames(1);
        EXPECT_EQ(Count(Clan::Enemy, kBurbird), 0) << i;
        // Turn the new one back into a Burbird for the next round.
        hero_->SetMana(20);
        Use({0, 0, 12});
        Frames(1);
        EXPECT_EQ(Count(Clan::Enemy, kBurbird), 1) << i;
    }
}

TEST_F(ActiveItemTest, TheMagicHatOnALegendaryItemCostsFive) {
    Give(kMagicHat);
    ASSERT_NE(Ruvan::DropItemManager::CreateDropItem({0, 0, 10}, kLegendaryItem,
                                                     Ruvan::RItemManager::RItemPoolTypeEnum::Kubi),
              0);
    Aim();
    // Lowered only after the aim has begun, so it is the release that meets the price of the item
    // under the target. With 4 against a price of 5, nothing is paid and the drop stays.
    hero_->SetMana(4);
    ActiveItemDrag::_TargetPosition() = {0, 0, 10};
    EXPECT_EQ(Release(), 0);
    EXPECT_EQ(Ruvan::DropItemManager::ItemDic().size(), 1u);
    hero_->SetMana(20);
    EXPECT_EQ(Use({0, 0, 10}), 5);
    ASSERT_EQ(Ruvan::DropItemManager::ItemDic().size(), 1u);
    // The count is still one, so the new id shows that the drop was exchanged and not joined by a
    // second.
    EXPECT_NE(Ruvan::DropItemManager::ItemDic()[0].item->itemType, kLegendaryItem);
}

TEST_F(ActiveItemTest, TheMagicHatKeepsAnItemWithoutASourcePool) {
    Give(kMagicHat);
    ASSERT_NE(Ruvan::DropItemManager::CreateDropItem({0, 0, 10}, kBomb,
                                                     Ruvan::RItemManager::RItemPoolTypeEnum::None),
              0);
    // The hat replaces an item from the pool it came from. With None there is no such pool, so the
    // use is refused, unpaid, and the drop keeps its id.
    EXPECT_EQ(Use({0, 0, 10}), 0);
    ASSERT_EQ(Ruvan::DropItemManager::ItemDic().size(), 1u);
    EXPECT_EQ(Ruvan::DropItemManager::ItemDic()[0].item->itemType, kBomb);
}

TEST_F(ActiveItemTest, TheDiceWithoutAPortalRefuses) {
    Give(kDice);
    HoldTheWave();
    Frames(1);
    // The refusal means something only if there is no portal; the enemy that holds the wave keeps
    // one from opening.
    ASSERT_TRUE(Manager::_portals().empty());
    EXPECT_EQ(Use({0, 0, 8}), 0);
    EXPECT_EQ(RPlayer::ActiveItemList().size(), 1u);
}

TEST_F(ActiveItemTest, SpreadDecidesHowManyComeFromAPool) {
    struct Case {
        int item;
        int unit;
        int count;
        float x;
    };
    // A unit of -1 skips the type check, so the golden horn is tested by number alone. The two
    // cases aim at x -3 and 3 so that the first summon does not take the second's spot.
    for (const Case c : {Case{kKuchiHorn, 11002, 1, -3.0f}, Case{kGoldenHorn, -1, 3, 3.0f}}) {
        RPlayer::ActiveItemList().clear();
        Give(c.item);
        // Taken anew for each case, because the unit from the first case is still in the friend
        // list during the second.
        const std::size_t before = Manager::FriendList().size();
        hero_->SetMana(20);
        Use({c.x, 0, 16});
        EXPECT_EQ(Manager::FriendList().size() - before, static_cast<std::size_t>(c.count)) << c.item;
        if (c.unit > 0) {
            EXPECT_EQ(Count(Clan::Player, c.unit), 1);
        }
    }
}

TEST_F(ActiveItemTest, AnItemsHitObjectDealsItsRowsDamageNotTheHeros) {
    // The hero's own bonuses would multiply a weapon's damage; an item's is its row's alone.
    hero_->flatDamageUps = 50.0f;
    hero_->damageUps = 3.0f;
    // Built through the weapon's own factory, without the slot, so the damage is seen before any
    // aiming or cost. A 50 flat bonus and a factor of 3 on the hero would show at once if they
    // leaked in.
    for (const int id : {kBomb, kDeathBeam}) {
        const auto weapon = Ruvan::RItemManager::CreateWeapon(id, false);
        ASSERT_NE(weapon, nullptr) << id;
        const float rowDamage = Ruvan::RDataSaver::RItemDataDic().Get(id).FlatDamageUps;
        ASSERT_GT(rowDamage, 0.0f) << id;
        Ruvan::RHitObject* hit = weapon->CreateHitObject(hero_, Vector3(0.0f));
        ASSERT_NE(hit, nullptr) << id;
        EXPECT_FLOAT_EQ(hit->attackDamage, rowDamage) << id;
        EXPECT_EQ(hit->clanType, Clan::Player) << id;
    }

    // The death beam in use: one hit object of its row's type, with the row's damage, along z.
    HoldTheWave();
    Give(kDeathBeam);
    hero_->SetMana(20);
    EXPECT_GT(Use({3, 0, 12}), 0);
    const Ruvan::RHitObject* beam = nullptr;
    for (const Ruvan::RHitObject* h : Ruvan::RHitObjectManager::BulletList())
        if (h->hitObjectType == Ruvan::RDataSaver::RItemDataDic().Get(kDeathBeam).RHitObjectType) beam = h;
    ASSERT_NE(beam, nullptr);
    EXPECT_FLOAT_EQ(beam->attackDamage, Ruvan::RDataSaver::RItemDataDic().Get(kDeathBeam).FlatDamageUps);
    EXPECT_NEAR(beam->firePos.x, 3.0f, 0.01f);
    // Its line, once cast, runs through whatever stands in it up the arena's whole length.
    Ruvan::RHitObjectManager::UpdateHitObjects();
    ASSERT_NE(beam->beamController.Get(), nullptr);
    const engine::LineRenderer* line = beam->beamController->GetLineRenderer();
    ASSERT_NE(line, nullptr);
    ASSERT_GT(line->GetPositionCount(), 1);
    // The last point shows how far the line reaches. The target was at z 12, so an end at 30 or
    // more means the beam does not stop there, and an x still near 3 means it runs straight.
    const Vector3 end = line->GetPosition(line->GetPositionCount() - 1);
    EXPECT_NEAR(end.x, 3.0f, 0.01f);
    EXPECT_GE(end.z, 30.0f);
}

TEST_F(ActiveItemTest, TheSubstitutionsLogGoesBackToItsPoolAfterAMoment) {
    HoldTheWave();
    Give(kNinjaScroll);
    EXPECT_GT(Use({4, 0, 12}), 0);
    engine::SceneObject* log = nullptr;
    // Found by the start of its name among the active root objects, so an idle log waiting in the
    // pool is not picked.
    for (engine::SceneObject* o : World().Roots())
        if (o->GetName().rfind("NinjaLog", 0) == 0 && o->ActiveSelf()) log = o;
    ASSERT_NE(log, nullptr);
    EXPECT_TRUE(Ruvan::RSpawnPool::IsInUsed(log));
    const int frames = static_cast<int>(ActiveItemDrag::kNinjaLogSeconds / kDt);
    // Stops five frames short of the log's time, then the second loop runs ten, ending five past
    // it. The margin on both sides absorbs the rounding of seconds to whole frames.
    for (int i = 0; i < frames - 5; ++i)
        Runtime().Step(kDt);
    EXPECT_TRUE(Ruvan::RSpawnPool::IsInUsed(log));
    for (int i = 0; i < 10; ++i)
        Runtime().Step(kDt);
    EXPECT_FALSE(Ruvan::RSpawnPool::IsInUsed(log));
}

TEST_F(ActiveItemTest, ATornadoPathLeavesTheArenaOnlyAtItsSecondPoint) {
    for (int i = 0; i < 50; ++i) {
        const auto path = ActiveItemDrag::TornadoPath({5, 0, 1}, {1, 0, 0});
        // From x 5 heading right, the second point lies 8 further on, at 13. It is the one point
        // allowed outside, so the range check starts at index 2; many paths are built in case
        // their points vary.
        EXPECT_FLOAT_EQ(path[1].x, 13.0f);
        for (std::size_t k = 2; k < path.size(); ++k)
            EXPECT_TRUE(Ruvan::MapBoundary::IsValidPosition(path[k])) << k;
    }
}

TEST_F(ActiveItemTest, ADragEndsWhenTheHudHidesTheWindowLosesFocusOrTheStatusChanges) {
    Give(kBomb);
    Aim();
    page_->OnHide(false);
    EXPECT_EQ(ActiveItemDrag::DraggingSlot(), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(RPlayer::isImmobile());
    // The HUD is shown again so that the next aim has a page to work with.
    page_->OnShow(nullptr);

    Aim();
    slot_->OnApplicationPause(true);
    EXPECT_EQ(ActiveItemDrag::DraggingSlot(), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);

    Aim();
    Ruvan::RGameManager::SetCurrStatus(Ruvan::GameStatusEnum::Store);
    // The status change alone does not end the drag here; a frame of the aim has to run to notice
    // it. The release that follows then finds no drag and charges nothing.
    AimFrames(1);
    EXPECT_EQ(ActiveItemDrag::DraggingSlot(), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(Release(), 0);

    // The HUD's pause button ends it before the pause pop-up opens.
    Ruvan::RGameManager::SetCurrStatus(Ruvan::GameStatusEnum::Gaming);
    Aim();
    ASSERT_NE(ActiveItemDrag::DraggingSlot(), nullptr);
    page_->OpenPauseUI();
    EXPECT_EQ(ActiveItemDrag::DraggingSlot(), nullptr);
    EXPECT_FALSE(RPlayer::isUsingItem());
}

TEST_F(ActiveItemTest, ThePausePopUpEndsADragHoweverItOpens) {
    Give(kBomb);
    Aim();
    ASSERT_NE(ActiveItemDrag::DraggingSlot(), nullptr);
    // Read after the aim has started and compared with no frame in between, so any change would
    // come from opening the pop-up.
    const int mana = hero_->GetMana();
    // Opened by name, not by the HUD's button: the pop-up itself ends the aim, unpaid.
    Ruvan::RUIManager::OpenUI(UIName::UIPausePop);
    EXPECT_EQ(ActiveItemDrag::DraggingSlot(), nullptr);
    EXPECT_FALSE(RPlayer::isUsingItem());
    EXPECT_FALSE(RPlayer::isImmobile());
    EXPECT_EQ(hero_->GetMana(), mana);
    // Time stays stopped under the pop-up rather than going back to the aim's slow motion.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(Aiming());
}

}  // namespace
}  // namespace active_item_test

/*
 * Drives RUIManager through opening, closing and stacking screens, converting coordinates and
 * spawning UI effects, then checks the scene objects, pop-up stack, mask, page history and log
 * that result. The manager is static, so a test calls it directly and lets frames run before
 * reading a result that an animation delays. A frame of the screen fixture lasts 0.05 s, so
 * Frames(10) is half a second. The last fixture swaps in the shipped content, goes through the
 * loading statuses by hand and puts the previous content folder back when it ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/content/BundleDownloader.h"
#include "engine/content/ContentFolder.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/text/Localization.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UIParticle.h"
#include "framework/assets/RAssetManager.h"
#include "framework/render/RRenderUtils.h"
#include "tests/framework/ui/ScreenFixture.h"

namespace {

using namespace ui_test;
using Ruvan::RUIManager;

class ScreenManagerTest : public ScreenFixture {};

TEST_F(ScreenManagerTest, LoadingBuildsTheLayersAndTheHiddenMask) {
    engine::RectTransform* root = RUIManager::CanvasRT();
    ASSERT_NE(root, nullptr);
    std::vector<std::string> names;
    for (engine::Transform* child : root->GetTransform().Children())
        names.push_back(child->GetObject().GetName());
    // Comparing whole vectors pins the order as well as the names, and rules out a fifth child.
    // Screens that belong to no layer are parented to this same root, so one left open by the
    // loading would fail here.
    EXPECT_EQ(names, (std::vector<std::string>{"Bg", "Bottom", "Middle", "Top"}));
    ASSERT_NE(RUIManager::GetMask(), nullptr);
    EXPECT_FALSE(RUIManager::GetMask()->ActiveSelf());
    EXPECT_EQ(RUIManager::GetMask()->GetTransform().GetParent(),
              &RUIManager::GetLayer("Top")->GetTransform());
    EXPECT_FLOAT_EQ(RUIManager::UI_Config().MaskColor.a, 0.5f);
    EXPECT_FLOAT_EQ(RUIManager::ResRatio(), 1.0f);
}

// Opens one screen of each type in turn without resetting between them, so later cases run with
// the earlier screens still in the scene.
TEST_F(ScreenManagerTest, EachTypeLandsOnItsLayerAndReopens) {
    struct Case {
        Name name;
        const char* layer;  // null: the UI root
    };
    const Case cases[] = {{Name::UIManual, "Bottom"},
                          {Name::UIGamingMessageBar, "Middle"},
                          {Name::UIPausePop, "Top"},
                          {Name::UIStoreItemPop, nullptr},
                          {Name::UIWarningTip, "Top"}};
    for (const Case& c : cases) {
        RUIManager::OpenUI(c.name);
        Frames(10);
        engine::Transform* layer = c.layer ? &RUIManager::GetLayer(c.layer)->GetTransform()
                                           : &RUIManager::CanvasRT()->GetTransform();
        // Tips are not found by GetUI; find it under its layer.
        Ruvan::RUIBase* s = Get(c.name);
        // The tip was the last thing opened, so it is the last child of its layer. Top also holds
        // the mask and the pause pop-up from the earlier case, which is why the first child would
        // not do.
        if (s == nullptr)
            s = layer->GetChild(layer->ChildCount() - 1)->GetObject().GetComponent<Ruvan::RUIBase>();
        ASSERT_NE(s, nullptr) << static_cast<int>(c.name);
        EXPECT_EQ(s->GetTransform().GetParent(), layer);
        EXPECT_EQ(s->Name, c.name);
        if (c.name != Name::UIWarningTip) {
            EXPECT_TRUE(s->isOnScreen) << static_cast<int>(c.name);
        }
        RUIManager::CloseUI(c.name);
        Frames(10);
        // Only these two pop-ups are followed through a close and a second open. For the other
        // names the loop asserts nothing after CloseUI.
        if (c.name == Name::UIPausePop || c.name == Name::UIStoreItemPop) {
            EXPECT_FALSE(s->isOnScreen);
            // A hidden screen is not destroyed but parked far outside the canvas, so s can still
            // be read here and the next open can bring the same instance back.
            EXPECT_EQ(s->GetTransform().GetLocalPosition(), engine::Vector3(10000, 10000, 10000));
            RUIManager::OpenUI(c.name);
            Frames(10);
            EXPECT_TRUE(s->isOnScreen);
            EXPECT_EQ(Get(c.name), s);  // reused, never made again
        }
    }
}

// Follows the stack from one pop-up to three and back to none. At each step only the top may take
// input, and the single mask sits directly below it.
TEST_F(ScreenManagerTest, PopUpsStackFreezeAndShareTheMask) {
    RUIManager::OpenUI(Name::UIGamingPage);
    Frames(10);
    Ruvan::RUIBase* page = Get(Name::UIGamingPage);
    RUIManager::OpenUI(Name::UIPausePop);
    Frames(10);
    Ruvan::RUIBase* pause = Get(Name::UIPausePop);
    EXPECT_FALSE(Interactable(page));
    EXPECT_TRUE(Interactable(pause));
    engine::SceneObject* mask = RUIManager::GetMask();
    EXPECT_TRUE(mask->ActiveSelf());
    // The mask moves among the siblings instead of being made per pop-up. If Top holds nothing
    // else, the order is now mask, pause (0 and 1); once the exit pop-up opens it becomes pause,
    // mask, exit, with the mask at 1 and the exit pop-up at 2.
    EXPECT_EQ(mask->GetTransform().GetSiblingIndex() + 1, pause->GetTransform().GetSiblingIndex());

    RUIManager::OpenUI(Name::UIExitPop);
    Frames(2);
    Ruvan::RUIBase* exit = Get(Name::UIExitPop);
    EXPECT_FALSE(Interactable(pause));
    EXPECT_EQ(mask->GetTransform().GetSiblingIndex() + 1, exit->GetTransform().GetSiblingIndex());

    // A second pause over everything: a new instance, GetUI still gives the first.
    RUIManager::OpenUI(Name::UIPausePop);
    Frames(10);
    // From the bottom up the stack is pause, exit, second pause. The size is asserted, not just
    // expected, because back() on an empty stack would be undefined.
    ASSERT_EQ(RUIManager::GetPopStack().size(), 3u);
    Ruvan::RUIBase* secondPause = RUIManager::GetPopStack().back().Get();
    EXPECT_NE(secondPause, pause);
    EXPECT_EQ(Get(Name::UIPausePop), pause);

    // Closing by the exit pop-up's name closes the top, whatever its name.
    RUIManager::CloseUI(Name::UIExitPop);
    Frames(10);
    EXPECT_FALSE(secondPause->isOnScreen);
    EXPECT_TRUE(exit->isOnScreen);
    // Closing the top hands input back to the pop-up beneath it, and the mask drops down with it
    // to stay just below the new top.
    EXPECT_TRUE(Interactable(exit));
    EXPECT_EQ(mask->GetTransform().GetSiblingIndex() + 1, exit->GetTransform().GetSiblingIndex());

    // A page's or a tip's name closes nothing.
    RUIManager::CloseUI(Name::UIGamingPage);
    RUIManager::CloseUI(Name::UIWarningTip);
    // The pause and exit pop-ups are left. CloseUI looks at the name to decide whether it means a
    // pop-up at all, then takes the top one.
    EXPECT_EQ(RUIManager::GetPopStack().size(), 2u);

    RUIManager::CloseUI(Name::UIPausePop);  // closes the exit pop-up, without animation (None)
    Frames(1);
    EXPECT_FALSE(exit->isOnScreen);
    EXPECT_TRUE(Interactable(pause));
    RUIManager::CloseUI(Name::UIPausePop);
    // One frame is too short for the mask to fade, so it must still be active here; the ten
    // further frames cover the rest of the fade and the pause pop-up's own hide.
    Frames(1);
    EXPECT_TRUE(mask->ActiveSelf());  // fading out
    Frames(10);
    EXPECT_FALSE(mask->ActiveSelf());
    EXPECT_FALSE(pause->isOnScreen);
    EXPECT_TRUE(Interactable(page));
}

TEST_F(ScreenManagerTest, MaskClickClosesTheTopOnlyWhenConfigured) {
    RUIManager::OpenUI(Name::UIExitPop);
    Frames(1);
    auto click = [this] {
        // The exit pop-up covers the screen; tap where only the mask would be after moving it away.
        Get(Name::UIExitPop)->GetTransform().SetLocalPosition({5000, 0, 0});
        // The press and the release are reported in separate frames to make one tap near the
        // corner, with two more frames for the close to take effect.
        engine::Input::Report(engine::InputFrame().TouchDown(0, {10, 10}));
        Frames(1);
        engine::Input::Report(engine::InputFrame().TouchUp(0));
        Frames(2);
    };
    RUIManager::UI_Config().isUseMaskCloseUI = false;
    click();
    EXPECT_EQ(RUIManager::GetPopStack().size(), 1u);
    // The pop-up was opened before the flag changed, so closing it now shows that the flag is read
    // at the click and not when the pop-up opens.
    RUIManager::UI_Config().isUseMaskCloseUI = true;
    click();
    EXPECT_TRUE(RUIManager::GetPopStack().empty());
}

// Covers what a page change hides, what it leaves alone, and how the page history is trimmed and
// reordered.
TEST_F(ScreenManagerTest, PagesHideOthersKeepToolbarsAndAHistoryOfFour) {
    RUIManager::OpenUI(Name::UIGamingPage);
    Frames(10);
    // Nobody opened the bar by name: the gaming page brought its toolbar along.
    Ruvan::RUIBase* bar = Get(Name::UIGamingMessageBar);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isOnScreen);
    RUIManager::OpenUI(Name::UIPausePop);
    RUIManager::OpenUI(Name::UIStoreItemPop);
    RUIManager::OpenUI(Name::UIWarningTip);
    RUIManager::OpenUI(Name::UIMessagePop);
    Frames(1);

    RUIManager::OpenUI(Name::UIManual);
    Frames(10);
    EXPECT_FALSE(Get(Name::UIGamingPage)->isOnScreen);
    EXPECT_FALSE(bar->isOnScreen);  // not one of the manual's toolbars
    EXPECT_FALSE(Get(Name::UIPausePop)->isOnScreen);
    // The page change empties the stack itself, so the mask has nothing left to sit under and goes
    // too.
    EXPECT_TRUE(RUIManager::GetPopStack().empty());
    EXPECT_FALSE(RUIManager::GetMask()->ActiveSelf());
    EXPECT_TRUE(Get(Name::UIStoreItemPop)->isOnScreen);  // additional pop-ups stay

    // These count as pages here despite their names. With the gaming page and the manual, five
    // pages have now been opened; the history keeps the last four, oldest first, so the gaming
    // page has dropped out.
    for (Name n : {Name::UIBagPop, Name::UIBeatGamePop, Name::UILoginPop})
        RUIManager::OpenUI(n);
    EXPECT_EQ(RUIManager::GetHistory(),
              (std::vector<Name>{Name::UIManual, Name::UIBagPop, Name::UIBeatGamePop, Name::UILoginPop}));
    // Reopening a page already in the history moves its entry to the end instead of adding a
    // second one. The size stays at four, so the manual is not pushed out.
    RUIManager::OpenUI(Name::UIBagPop);
    EXPECT_EQ(RUIManager::GetHistory(),
              (std::vector<Name>{Name::UIManual, Name::UIBeatGamePop, Name::UILoginPop, Name::UIBagPop}));
    EXPECT_EQ(RUIManager::GetCurrPageEnum(), Name::UIBagPop);

    // The home status hides the game's screens but not the history.
    RUIManager::GameStatusChangeHandler(Ruvan::GameStatusEnum::MainUI, Ruvan::ActionStatusEnum::Enter);
    Frames(10);
    EXPECT_FALSE(Get(Name::UIBagPop)->isOnScreen);
    // This pop-up outlived the page changes above, but the home status hides it as well.
    EXPECT_FALSE(Get(Name::UIStoreItemPop)->isOnScreen);
    EXPECT_EQ(RUIManager::GetHistory().size(), 4u);
}

TEST_F(ScreenManagerTest, CoordinatesConvertBetweenTheWorldTheScreenAndTheCanvas) {
    EXPECT_EQ(RUIManager::WorldToUIPosition({0, 0, 10}), engine::Vector2(0, 0));  // no camera yet
    engine::SceneObject* cameraObject = World().CreateObject("Main Camera");
    // The camera is found through its tag when a conversion is asked for: the call above ran
    // before it existed, and nothing tells the manager about it afterwards.
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    // Straight ahead of the camera is the canvas centre.
    const engine::Vector2 centre = RUIManager::WorldToUIPosition({0, 0, 10});
    EXPECT_NEAR(centre.x, 0.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-3f);
    EXPECT_GT(RUIManager::WorldToUIPosition({1, 1, 10}).x, 0.0f);
    EXPECT_EQ(RUIManager::UIToWorldPosition({100, 200}), engine::Vector3(100, 200, 0));
}

// Without what a conversion needs it gives zero, never what an earlier call gave.
TEST_F(ScreenManagerTest, ConversionsWithoutACameraOrAUIRootGiveZero) {
    engine::SceneObject* cameraObject = World().CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    // A nonzero answer comes first on purpose: if a later call without a camera returned a
    // remembered value, it would differ from zero and be caught.
    ASSERT_GT(RUIManager::WorldToUIPosition({1, 1, 10}).x, 0.0f);
    engine::Destroy(cameraObject);
    Frames(1);
    EXPECT_EQ(RUIManager::WorldToUIPosition({1, 1, 10}), engine::Vector2(0, 0));

    ASSERT_EQ(RUIManager::UIToWorldPosition({100, 200}), engine::Vector3(100, 200, 0));
    engine::Transform& root = RUIManager::CanvasRT()->GetTransform();
    // Turned 90 degrees about y, the canvas plane runs along the line of sight, so a screen point
    // meets it at no single place.
    root.SetEulerAngles({0, 90, 0});  // edge-on to the screen
    EXPECT_EQ(RUIManager::UIToWorldPosition({100, 200}), engine::Vector3(0, 0, 0));
    root.SetEulerAngles({0, 0, 0});
    // Turning the root back must restore the normal answer. It also makes the last result nonzero
    // again before the root is destroyed.
    ASSERT_EQ(RUIManager::UIToWorldPosition({100, 200}), engine::Vector3(100, 200, 0));
    engine::Destroy(&root.GetObject());
    Frames(1);
    ASSERT_EQ(RUIManager::CanvasRT(), nullptr);
    EXPECT_EQ(RUIManager::UIToWorldPosition({100, 200}), engine::Vector3(0, 0, 0));
    // The first camera is gone, so a new one is made; the missing UI root is then the only reason
    // left for a zero.
    cameraObject = World().CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    EXPECT_EQ(RUIManager::WorldToUIPosition({1, 1, 10}), engine::Vector2(0, 0));
}

TEST_F(ScreenManagerTest, UnknownTypeIsRefusedOnce) {
    RUIManager::OpenUI(Name::UIIdentityPop);
    RUIManager::OpenUI(Name::UIIdentityPop);
    // Two opens, one error: the refusal is remembered. Counting exactly also catches any other
    // error logged along the way.
    EXPECT_EQ(log_.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(
        log_.Contains(engine::LogLevel::Error, "Screen template UIIdentityPop has the unknown type 9"));
    EXPECT_EQ(Get(Name::UIIdentityPop), nullptr);
    // Looking in the world as well as through GetUI shows that no half-made object stays behind.
    EXPECT_EQ(World().Find("UIIdentityPop"), nullptr);
}

// Movement is blocked only when both conditions hold: a sensor dialog is open and the scene source
// returns the right number. Each is missing once below, first the source, then the dialogs.
TEST_F(ScreenManagerTest, SensorDialogsCloseAndBlockMovementInTheNormalStore) {
    RUIManager::OpenUI(Name::UISelectItemPop);
    RUIManager::OpenUI(Name::UIStoreItemPop);
    Frames(1);
    EXPECT_FALSE(RUIManager::IsBlockMovement());
    RUIManager::SetCurrentSceneSource([] { return 100; });
    EXPECT_TRUE(RUIManager::IsBlockMovement());
    RUIManager::HideSensorDialogs();
    Frames(10);
    EXPECT_FALSE(Get(Name::UISelectItemPop)->isOnScreen);
    EXPECT_FALSE(Get(Name::UIStoreItemPop)->isOnScreen);
    // The source still returns 100, so hiding the dialogs is what lifts the block.
    EXPECT_FALSE(RUIManager::IsBlockMovement());
}

TEST_F(ScreenManagerTest, UIParticlesRunOnRealTimeWithTheirAdapterUnderTheGivenParent) {
    engine::Transform* top = &RUIManager::GetLayer("Top")->GetTransform();
    engine::ParticleSystem* sparks = RUIManager::SpawnUIParticle("UISparks", false, top);
    ASSERT_NE(sparks, nullptr);
    EXPECT_EQ(sparks->GetTransform().GetParent(), top);
    const auto systems = sparks->GetObject().GetComponentsInChildren<engine::ParticleSystem>(true);
    ASSERT_EQ(systems.size(), 3u);
    // Unscaled time and the adapter must be set on all three systems of the effect, not just on
    // the one that SpawnUIParticle returns.
    for (const engine::ParticleSystem* system : systems) {
        EXPECT_TRUE(system->main.useUnscaledTime);
        ASSERT_NE(system->GetComponent<engine::UIParticle>(), nullptr);
        EXPECT_EQ(system->GetComponent<engine::UIParticle>()->scale, 1.0f);
    }
    // A paused game does not stop a UI effect.
    engine::Time::SetTimeScale(0.0f);
    Frames(5);
    EXPECT_FALSE(sparks->Particles().empty());

    // The pooled effect comes back with its adapter, not a second one.
    Ruvan::RRenderUtils::DespawnParticle(sparks);
    EXPECT_EQ(RUIManager::SpawnUIParticle("UISparks", false, top), sparks);
    // Spawning from the pool runs the same set-up on an object that already has its adapter, so
    // the set-up must add one only where it is missing.
    EXPECT_EQ(sparks->GetObject().GetComponents<engine::UIParticle>().size(), 1u);

    // A missing effect gives null and a warning, whose text says that the particle cannot be
    // loaded, so callers have to check the result.
    EXPECT_EQ(RUIManager::SpawnUIParticle("NoSuchEffect", true, top), nullptr);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Warning, "粒子无法加载"));
}

}  // namespace

namespace {

// The shipped UI root, configuration, screens of each type and world text styles load through the
// shipped manifest and work together.
class ShippedUIContentTest : public testing_support::FrameworkFixture {
  protected:
    void SetUp() override {
        // The folder is shared by the whole process, so the old path is kept before it is
        // replaced. LoadLayerNames takes no path and reads from the current folder, so it has to
        // come after Set.
        previous_ = engine::ContentFolder::Path();
        // The shipped manifest, read on first use as the game reads it.
        engine::ContentFolder::Set(STONETOWER_SHIPPED_CONTENT);
        // Its layers, as the game loads them at start-up (the physics settings name them).
        engine::ContentFolder::LoadLayerNames();
    }
    void TearDown() override {
        // Without this, tests that run later in the same process would read the shipped content.
        engine::ContentFolder::Set(previous_);
        FrameworkFixture::TearDown();
    }
    // Name and RUIManager come from the using lines near the top: both unnamed namespaces in one
    // source file are the same namespace.
    static Ruvan::RUIBase* Get(Name name) { return RUIManager::GetUI<Ruvan::RUIBase>(name); }
    std::filesystem::path previous_;
};

TEST_F(ShippedUIContentTest, TheRootTheScreensOfEachTypeAndTheTextStylesWork) {
    // Each bundle in the manifest is opened up front, so a broken one fails here under its own
    // name and not later as a missing screen.
    for (const auto& [type, bundles] : Ruvan::RAssetManager::Manifest().assetTypeABDic)
        for (const std::string& bundle : bundles)
            ASSERT_NE(engine::BundleDownloader::Current().OpenNow(bundle), nullptr) << bundle;
    Ruvan::RTimerManager::Instance();
    // The statuses are entered by hand in this order, with the unit manager ahead of the UI
    // manager for each.
    for (const auto status : {Ruvan::GameStatusEnum::Loading, Ruvan::GameStatusEnum::GameLoading}) {
        Ruvan::RUnitManager::GameStatusChangeHandler(status, Ruvan::ActionStatusEnum::Enter);
        RUIManager::GameStatusChangeHandler(status, Ruvan::ActionStatusEnum::Enter);
    }
    ASSERT_NE(RUIManager::Scaler(), nullptr);
    EXPECT_EQ(RUIManager::Scaler()->GetReferenceResolution(), engine::Vector2(1080, 1920));
    EXPECT_NE(engine::EventSystem::Current(), nullptr);
    EXPECT_EQ(RUIManager::UI_Config().FadeCurve, engine::Ease::OutSine);
    EXPECT_EQ(engine::Localization::GetTranslation("TIPS"), "Tips");
    EXPECT_NE(World().Find("UnitCanvas"), nullptr);

    // The loading opened the HUD page with its toolbar; one screen of each other type opens too.
    RUIManager::OpenUI(Name::UIPausePop);
    RUIManager::OpenUI(Name::UIMessagePop);
    RUIManager::OpenATips(Name::UIWarningTip, "careful");
    // Found by object name because GetUI does not return tips.
    const Ruvan::RUIBase* tip = World().Find("UIWarningTip")->GetComponent<Ruvan::RUIBase>();
    struct Case {
        Name name;
        const Ruvan::RUIBase* screen;
        engine::Transform* parent;
    };
    const Case cases[] = {
        {Name::UIGamingPage, Get(Name::UIGamingPage), &RUIManager::GetLayer("Bottom")->GetTransform()},
        {Name::UIGamingMessageBar, Get(Name::UIGamingMessageBar),
         &RUIManager::GetLayer("Middle")->GetTransform()},
        {Name::UIPausePop, Get(Name::UIPausePop), &RUIManager::GetLayer("Top")->GetTransform()},
        {Name::UIMessagePop, Get(Name::UIMessagePop), &RUIManager::CanvasRT()->GetTransform()},
        {Name::UIWarningTip, tip, &RUIManager::GetLayer("Top")->GetTransform()},
    };
    // Half a second is enough for the shows to finish and short enough that the tip, which hides
    // itself after about two seconds, is still up for the loop below.
    Runtime().RunFor(0.5, 0.05f);
    for (const Case& c : cases) {
        ASSERT_NE(c.screen, nullptr) << Ruvan::EnumName(c.name);
        EXPECT_TRUE(c.screen->isOnScreen) << Ruvan::EnumName(c.name);
        EXPECT_EQ(c.screen->GetTransform().GetParent(), c.parent) << Ruvan::EnumName(c.name);
    }
    RUIManager::CloseUI(Name::UIPausePop);
    Runtime().RunFor(0.5, 0.05f);
    EXPECT_FALSE(Get(Name::UIPausePop)->isOnScreen);

    for (const char* style : {"TextPopup", "TextPopupCritical"})
        EXPECT_TRUE(RUIManager::IsPopupExists(RUIManager::ShowPopup("1", {0, 0, 0}, 6, style))) << style;
    Runtime().RunFor(3.0, 0.05f);  // the tip hides by itself
    EXPECT_FALSE(tip->isOnScreen);
    // Checked last so that it covers the whole run: shipped content has to load, show and hide
    // without a single warning.
    EXPECT_EQ(log_.Count(engine::LogLevel::Error) + log_.Count(engine::LogLevel::Warning), 0);
}

}  // namespace

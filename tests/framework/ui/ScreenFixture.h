/*
 * Gives screen tests a small set of made-up content and a screen manager that has been through its
 * loading phase. The constructor only writes files: the UI root, the configuration, the screen
 * templates and a few extra templates. SetUp then adds an event system and calls Start, which
 * builds the manifest from those files, creates the timer manager and sends the Loading status to
 * the unit and screen managers. That order matters, because the manifest must describe templates
 * already written and loading relies on the manifest. Restart repeats the same steps on managers
 * that have been reset.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/input/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "framework/timers/RTimerManager.h"
#include "framework/ui/RUIBase.h"
#include "framework/ui/RUIManager.h"
#include "tests/framework/support/ContentManifest.h"
#include "tests/framework/support/FrameworkFixture.h"
#include "tests/support/TestContent.h"
#include "units/manager/RUnitManager.h"

namespace ui_test {

using Name = Ruvan::RUIManager::UINameEnum;
using Type = Ruvan::RUIManager::UITypeEnum;
using Anim = Ruvan::RUIManager::UIAnimTypeEnum;

// Content with the UI root, the configuration and one screen template per test screen; the
// loading phase has built the layers. Frames are 0.05 s.
class ScreenFixture : public testing_support::FrameworkFixture {
  protected:
    ScreenFixture() {
        // The same size as the canvas scaler's reference resolution below.
        engine::Screen::SetResolution(1080, 1920);
        content_.Write("prefabs/UICanvas.prefab.json", R"({"components": [
            {"component": "RectTransform"}, {"component": "Canvas"},
            {"component": "CanvasScaler", "referenceResolution": [1080, 1920]},
            {"component": "RUIManager"}]})");
        // At 0.05 s a frame, an animation of 0.2 s takes 4 frames and a tip of 2 s takes 40, which
        // is what tests pass to Frames.
        content_.Write("configs/RUIConfig.json",
                       R"({"UIAnimTime": 0.2, "TipTime": 2, "MaskColor": [0, 0, 0, 0.5]})");
        // The extra text is pasted in directly after the AnimType number, so it has to begin with
        // a comma.
        Screen("UIGamingPage", Type::Page, Anim::Fade, R"(, "IncludeToolbar": [1])");
        Screen("UIGamingMessageBar", Type::ToolBar, Anim::Fade);
        Screen("UIManual", Type::Page, Anim::None);
        Screen("UIBagPop", Type::Page, Anim::None);
        Screen("UIBeatGamePop", Type::Page, Anim::None);
        Screen("UILoginPop", Type::Page, Anim::None);
        Screen("UIPausePop", Type::Pop, Anim::ScaleAndFade);
        Screen("UIExitPop", Type::Pop, Anim::None);
        Screen("UIStoreItemPop", Type::AdditionalPop, Anim::Fade);
        Screen("UISelectItemPop", Type::AdditionalPop, Anim::None);
        Screen("UIWarningTip", Type::Tip, Anim::TipMove);
        Screen("UIMessagePop", Type::Tip, Anim::None, R"(, "ShouldHideOnPageChanged": false)");
        // The type is given as a bare number through the cast, and Screen writes it into the
        // template as 9.
        Screen("UIIdentityPop", static_cast<Type>(9), Anim::None);
        // One pop-up per animation, with the children screens look up.
        const std::string children = R"([{"name": "Tip", "components": [{"component": "RectTransform"}]},
            {"name": "bangFitPanel", "components": [{"component": "RectTransform",
                "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]},
            {"name": "Panel", "components": [{"component": "RectTransform"}],
             "children": [{"name": "Label"}, {"name": "Label"}]}])";
        // Each of these gets the same children. Two of the grandchildren share the name Label, so
        // a lookup by that name has more than one match.
        for (const auto& [name, anim] : kAnimatedPops)
            Screen(name, Type::Pop, anim, "", children);
        // World text styles; "NoText" lacks the text on its first child.
        content_.Write("prefabs/TextPopup.prefab.json", R"({"children": [{"name": "Text", "components": [
            {"component": "RectTransform"}, {"component": "TextMesh", "fontSize": 6}]}]})");
        content_.Write("prefabs/NoText.prefab.json", R"({"children": [{"name": "Text"}]})");
        // A UI effect with a particle system below it, one of them inactive.
        content_.Write("prefabs/UISparks.prefab.json", R"({"components": [{"component": "ParticleSystem",
            "main": {"duration": 1, "loop": true}}], "children": [
            {"name": "Glow", "components": [{"component": "ParticleSystem"}]},
            {"name": "Later", "active": false, "components": [{"component": "ParticleSystem"}]}]})");
    }

    // One screen name per animation, because a template is found by its name and holds a single
    // AnimType. The table is kept here so that tests can walk the same pairs the constructor
    // wrote.
    static constexpr std::pair<const char*, Anim> kAnimatedPops[] = {{"UIRestartPop", Anim::Fade},
                                                                     {"UISellAllPop", Anim::ScaleAndFade},
                                                                     {"UILosePop", Anim::Mask},
                                                                     {"UITotemSlotsPop", Anim::None},
                                                                     {"UIItemOperationPop", Anim::Paper},
                                                                     {"UIPassiveItemPop", Anim::TipMove},
                                                                     {"UIConversation", Anim::TipHighLight}};

    void SetUp() override {
        // Added here and not in Start, which Restart calls again, so that a restart does not put a
        // second event system into the world.
        World().CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
        Start();
    }
    // Every manager as a new process has it, then the manifest and the loading phase again.
    void Restart() {
        // The managers are reset before Start fetches them, so Start works on fresh state while
        // the content files stay as written.
        ResetFramework();
        Start();
    }
    void Start() {
        // A fatal assertion returns from the function it stands in, so this needs a void function
        // and cannot be in the constructor. When it fails, the rest of Start is skipped and no
        // manager is loaded.
        ASSERT_TRUE(testing_support::UseContentManifest());
        Ruvan::RTimerManager::Instance();
        Load();
    }

    // Calls the two handlers directly, since no game manager is running here to announce the
    // status; the unit manager hears it first, then the screen manager.
    void Load() {
        Ruvan::RUnitManager::GameStatusChangeHandler(Ruvan::GameStatusEnum::Loading,
                                                     Ruvan::ActionStatusEnum::Enter);
        Ruvan::RUIManager::GameStatusChangeHandler(Ruvan::GameStatusEnum::Loading,
                                                   Ruvan::ActionStatusEnum::Enter);
    }

    // A screen template; `extra` adds fields to the screen component.
    void Screen(const std::string& name, Type type, Anim anim, const std::string& extra = "",
                const std::string& children = "[]") {
        // Type and animation are written as the enumerators' integer values, and `children` must
        // be a complete JSON array, which is why its default is an empty one and not an empty
        // string.
        content_.Write("prefabs/" + name + ".prefab.json",
                       R"({"components": [{"component": "RectTransform"}, {"component": "CanvasGroup"},
                           {"component": "Image"},
                           {"component": "RUIBase", "Type": )" +
                           std::to_string(static_cast<int>(type)) + R"(, "AnimType": )" +
                           std::to_string(static_cast<int>(anim)) + extra + R"(}], "children": )" + children +
                           "}");
    }

    static Ruvan::RUIBase* Get(Name name) { return Ruvan::RUIManager::GetUI<Ruvan::RUIBase>(name); }
    static bool Interactable(Ruvan::RUIBase* s) { return s->GetCanvasGroup()->IsInteractable(); }
    // Runs whole frames of 0.05 s, so Frames(4) covers one animation of the configured 0.2 s.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Runtime().Step(0.05f);
    }

    testing_support::TestContent content_;
};

}  // namespace ui_test

/*
 * Checks how the control manager turns stored preferences into joystick settings, and how it
 * hides, shows and fades in the joystick. Each manager is built on an inactive object, given the
 * shared joystick and then switched on, which runs its set-up. Results are read from the manager's
 * fields, the preferences, the joystick and the alpha of its images. Only one manager can be the
 * instance at a time, so a test that needs a fresh one must destroy the old one and let a frame
 * pass.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/services/Preferences.h"
#include "framework/controls/ControlManager.h"
#include "tests/framework/controls/JoystickFixture.h"

namespace {

using engine::Preferences;
using Ruvan::ControlManager;
using Ruvan::DynamicJoystick;

class ControlManagerTest : public controls_test::JoystickFixture {
  protected:
    void SetUp() override { joystick_ = MakeJoystick<DynamicJoystick>(); }

    // A control manager made the way a scene makes one: its joystick is set before it wakes.
    ControlManager* MakeManager(const char* name = "ControlManager") {
        auto* object = World().CreateObject(name);
        object->SetActive(false);
        auto* manager = object->AddComponent<ControlManager>();
        manager->Joystick = engine::Ref<DynamicJoystick>(joystick_);
        object->SetActive(true);
        return manager;
    }
    float Alpha(engine::RectTransform* rect) const {
        return rect->GetObject().GetComponent<engine::Image>()->GetAlpha();
    }

    DynamicJoystick* joystick_ = nullptr;
};

// An empty optional means that the key is not stored before the manager wakes; the other fields
// are what the manager must then report.
struct Settings {
    std::optional<int> controlMode, aimingMode, sensitivity;
    bool isJoystick, movable, autoAim;
    int sensitivityRead;
};

TEST_F(ControlManagerTest, SettingsComeFromThePreferencesWithTheirDefaults) {
    const std::vector<Settings> table = {
        {{}, {}, {}, true, false, true, 4},  // first start: fixed joystick, auto-aim
        {1, 0, 2, true, true, true, 2},      // floating joystick
        {2, 1, 9, true, false, false, 9},    // fixed joystick, aiming by hand
        {0, 5, 4, false, false, false, 4},   // coordinate following: no joystick
    };
    for (const Settings& s : table) {
        SCOPED_TRACE(testing::Message() << "controlMode " << s.controlMode.value_or(-1));
        Preferences::DeleteAll();
        if (s.controlMode) Preferences::SetInt("controlMode", *s.controlMode);
        if (s.aimingMode) Preferences::SetInt("aimingMode", *s.aimingMode);
        if (s.sensitivity) Preferences::SetInt("sensitivity", *s.sensitivity);
        // These start values differ from what the set-up must leave behind: multi-touch has to go
        // off, and a threshold of 1 is neither the 1.2 of a floating joystick nor the 99999 of a
        // fixed one. A set-up that skipped a step would show.
        joystick_->GetObject().SetActive(true);
        joystick_->SetMoveThreshold(1);
        engine::Input::SetMultiTouchEnabled(true);

        ControlManager* manager = MakeManager();
        EXPECT_EQ(ControlManager::Instance(), manager);
        EXPECT_EQ(manager->IsJoystick, s.isJoystick);
        EXPECT_EQ(manager->IsAutoAim, s.autoAim);
        EXPECT_EQ(manager->Sensitivity, s.sensitivityRead);
        // Missing keys are written back with their defaults, 2 for controlMode and 4 for
        // sensitivity. An absent aimingMode stays absent and only reads as auto-aim.
        EXPECT_EQ(Preferences::GetInt("controlMode", -1), s.controlMode.value_or(2));
        EXPECT_EQ(Preferences::GetInt("sensitivity", -1), s.sensitivity.value_or(4));
        EXPECT_EQ(Preferences::HasKey("aimingMode"), s.aimingMode.has_value());
        EXPECT_FALSE(engine::Input::MultiTouchEnabled());
        if (s.isJoystick) {
            EXPECT_EQ(manager->IsJoystickMovable(), s.movable);
            EXPECT_FLOAT_EQ(joystick_->GetMoveThreshold(), s.movable ? 1.2f : 99999.0f);
        }
        EXPECT_EQ(joystick_->GetObject().ActiveSelf(), s.isJoystick);

        // The object goes away in the following frame. Without both lines the next row's manager
        // would meet a live instance and destroy itself, as the last test shows.
        engine::Destroy(&manager->GetObject());
        Frame();
    }
}

TEST_F(ControlManagerTest, JoystickFadesInAfterTheDelay) {
    MakeManager();  // the fixed joystick fades in after 1.5 s
    // Stops just short of the 1.5 s delay, while the images are still invisible. The next run ends
    // at 2.52 s, when the fade is complete.
    Runtime().RunFor(1.48, 0.02f);
    EXPECT_FLOAT_EQ(Alpha(base_), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(handle_), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(arrow_), 0.0f);
    Runtime().RunFor(1.04, 0.02f);
    // Each piece ends at its own alpha: 1 for the base, 0.6 for the handle and 0.85 for the arrow.
    // The fixture paints the arrow red, so a fade that turned it white would be noticed.
    EXPECT_FLOAT_EQ(Alpha(base_), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(handle_), 0.6f);
    EXPECT_FLOAT_EQ(Alpha(arrow_), 0.85f);
    // The base and handle turn white; the arrow keeps its colour.
    EXPECT_EQ(base_->GetObject().GetComponent<engine::Image>()->GetColor(), engine::Color(1, 1, 1, 1));
    EXPECT_EQ(arrow_->GetObject().GetComponent<engine::Image>()->GetColor(), engine::Color(1, 0, 0, 0.85f));
}

TEST_F(ControlManagerTest, HidingAndShowingTheJoystick) {
    ControlManager* manager = MakeManager();
    // Three seconds let the first fade finish, so the base stands at alpha 1 before it is hidden.
    Runtime().RunFor(3.0, 0.02f);
    manager->HideJoystick();
    EXPECT_FALSE(joystick_->GetObject().ActiveSelf());
    manager->JoystickFadeIn(0);  // nothing for a hidden joystick
    manager->HideJoystick();
    // A fade that had started would have set the alpha to 0.
    EXPECT_FLOAT_EQ(Alpha(base_), 1.0f);

    manager->ShowJoystick();
    EXPECT_TRUE(joystick_->GetObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(base_), 0.0f);
    Runtime().RunFor(0.7, 0.02f);  // half way through the second after the 0.2 s delay
    const float halfWay = Alpha(base_);
    EXPECT_GT(halfWay, 0.0f);
    EXPECT_LT(halfWay, 1.0f);
    manager->ShowJoystick();  // shown already: the fade goes on undisturbed
    EXPECT_FLOAT_EQ(Alpha(base_), halfWay);
    // Now 1.3 s after the first ShowJoystick, past its 0.2 s delay and one second of fading. Had
    // the second call restarted the fade, it would be only 0.4 s in and the alpha below 1.
    Runtime().RunFor(0.6, 0.02f);
    EXPECT_FLOAT_EQ(Alpha(base_), 1.0f);

    // Fading in again stops the running fades first.
    manager->JoystickFadeIn(0.5f);
    Runtime().RunFor(0.4, 0.02f);
    // The handle stood at 0.6; a new fade drops it to 0 at once and keeps it there for the 0.5 s
    // delay, of which 0.4 s have passed.
    EXPECT_FLOAT_EQ(Alpha(handle_), 0.0f);
}

TEST_F(ControlManagerTest, ASecondManagerDestroysItsOwnObject) {
    ControlManager* first = MakeManager("First");
    // Removes what the first manager stored, so the controlMode read below can only come from the
    // second one's set-up.
    Preferences::DeleteAll();
    MakeManager("Second");
    EXPECT_EQ(ControlManager::Instance(), first);
    EXPECT_EQ(Preferences::GetInt("controlMode", -1), 2);  // its set-up still ran
    Frame();
    EXPECT_EQ(World().Find("Second"), nullptr);
    EXPECT_NE(World().Find("First"), nullptr);
    EXPECT_EQ(ControlManager::Instance(), first);
}

}  // namespace

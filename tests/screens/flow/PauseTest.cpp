#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Analytics.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/Toggle.h"
#include "framework/controls/ControlManager.h"
#include "screens/guides/UIGuidePop.h"
#include "screens/pause/UIPausePop.h"
#include "tests/screens/flow/GameAtHomeFixture.h"
#include "units/events/GameEventManager.h"
#include "units/manager/RUnitManager.h"

namespace {

using Ruvan::RUnitManager;
using Ruvan::UIPausePop;

class PauseTest : public screens_test::GameAtHomeFixture {
  protected:
    UIPausePop& Pause() { return Open<UIPausePop>(Name::UIPausePop); }
    static void Press(Ruvan::RUIBase& screen, const std::string& child) {
        engine::SceneObject* object = screen.GetObject(child);
        ASSERT_NE(object, nullptr) << child;
        object->GetComponent<engine::Button>()->OnClick().Invoke();
    }
    static bool Active(Ruvan::RUIBase& screen, const std::string& child) {
        engine::SceneObject* object = screen.GetObject(child);
        return object != nullptr && object->ActiveInHierarchy();
    }
};

TEST_F(PauseTest, FlowLevelMarks) {
    const struct {
        int level;
        const char* marks;
    } cases[] = {{-3, "---"}, {0, ""}, {3, "+++"}, {5, "×"}, {7, "×++"}, {32, "××××××++"}};
    for (const auto& c : cases)
        EXPECT_EQ(UIPausePop::FlowLevelMarks(c.level), c.marks) << c.level;
}

// Before the first wave the level buttons show; at 32 up changes nothing; down has no floor.
TEST_F(PauseTest, FlowLevelButtons) {
    RUnitManager::ThisLevelNum() = 1;
    RUnitManager::ThisWaveNum() = 0;
    auto& pause = Pause();
    EXPECT_TRUE(Active(pause, "BtnLevelUp"));
    EXPECT_TRUE(Active(pause, "BtnLevelDown"));
    while (RUnitManager::GetRawFlowLevel() < 32)
        Press(pause, "BtnLevelUp");
    Press(pause, "BtnLevelUp");
    EXPECT_EQ(RUnitManager::GetRawFlowLevel(), 32);
    EXPECT_EQ(pause._txtFlowLevel->GetText(), "××××××++");
    while (RUnitManager::GetRawFlowLevel() > -5)
        Press(pause, "BtnLevelDown");
    Press(pause, "BtnLevelDown");
    EXPECT_EQ(pause._txtFlowLevel->GetText(), "------");

    pause.ReturnGame();
    Frames(40);
    RUnitManager::ThisWaveNum() = 2;
    Pause();
    EXPECT_FALSE(Active(pause, "BtnLevelUp"));
    EXPECT_FALSE(Active(pause, "BtnLevelDown"));
}

// The tutorial comes with the first switch to coordinate following only; the slider shows in that
// mode alone; each mode is saved at once.
TEST_F(PauseTest, ControlModes) {
    auto& pause = Pause();
    auto* events = Ruvan::GameEventManager::Instance();
    ASSERT_NE(events, nullptr);
    Press(pause, "BtnCoord");
    EXPECT_TRUE(events->IsDone(Ruvan::GameEventManager::TutorialCoordMode));
    EXPECT_TRUE(IsShown(Name::UIGuideCoordMode));
    EXPECT_TRUE(Active(pause, "SliderSensitivity"));
    EXPECT_TRUE(Active(pause, "ImageCoord"));
    EXPECT_FALSE(Active(pause, "BtnCoord"));
    EXPECT_EQ(engine::Preferences::GetInt("controlMode", -1), 0);
    Ruvan::RUIManager::CloseUI(Name::UIGuideCoordMode);
    Frames(40);

    Press(pause, "BtnJoystick1");
    EXPECT_FALSE(Active(pause, "SliderSensitivity"));
    EXPECT_TRUE(Active(pause, "ImageJoystick1"));
    EXPECT_EQ(engine::Preferences::GetInt("controlMode", -1), 1);
    Press(pause, "BtnJoystick2");
    EXPECT_TRUE(Active(pause, "ImageJoystick2"));
    EXPECT_FALSE(Active(pause, "SliderSensitivity"));
    EXPECT_EQ(engine::Preferences::GetInt("controlMode", -1), 2);

    Press(pause, "BtnCoord");  // the second time: the tip only
    Frames(40);
    EXPECT_FALSE(IsShown(Name::UIGuideCoordMode));
    EXPECT_TRUE(Active(pause, "SliderSensitivity"));
    pause._sldSensitivity->SetValue(7.0f);
    EXPECT_EQ(Ruvan::ControlManager::Instance()->Sensitivity, 7);
    EXPECT_EQ(pause._txtSensitivity->GetText().back(), '7');
}

// Every way the pop-up closes resumes game time, unless another pausing screen is still up.
TEST_F(PauseTest, ClosingResumesTimeUnlessAnotherPauses) {
    auto& pause = Pause();
    EXPECT_TRUE(TimePaused());
    Press(pause, "BtnResume");
    Frames(40);
    EXPECT_FALSE(TimePaused());

    Pause();
    Ruvan::RUIManager::CloseUI(Name::UIPausePop);
    Frames(40);
    EXPECT_FALSE(pause.isOnScreen);
    EXPECT_FALSE(TimePaused());

    // A guide that paused the battle is still up under the pause pop-up.
    Open<Ruvan::RUIBase>(Name::UIGuideTips);
    EXPECT_TRUE(TimePaused());
    Pause();
    Ruvan::RUIManager::CloseUI(Name::UIPausePop);
    Frames(40);
    EXPECT_TRUE(IsShown(Name::UIGuideTips));
    EXPECT_TRUE(TimePaused());
}

// The id goes to the clipboard; every toggle is saved at once and read back by the next process.
TEST_F(PauseTest, CopyIdAndSavedSettings) {
    auto& pause = Pause();
    Press(pause, "BtnDistinctID");
    EXPECT_EQ(backend_.ClipboardText(), engine::Analytics::DistinctId());
    EXPECT_EQ(backend_.ClipboardText().size(), 32u);
    EXPECT_EQ(pause.GetObject("TextDistinctID")->GetComponent<engine::TextMesh>()->GetText(),
              engine::Analytics::DistinctId());

    pause._tglSound->SetIsOn(false);
    pause._tglShowTimer->SetIsOn(true);
    pause._tglDamageNumber->SetIsOn(false);
    pause.toggleAutoAim->SetIsOn(false);
    EXPECT_FALSE(RUnitManager::showDamageNumber());
    EXPECT_TRUE(engine::AudioManager::IsMuteAll());
    EXPECT_FALSE(Ruvan::ControlManager::Instance()->IsAutoAim);

    engine::Preferences::Close();  // a restart: only what was saved comes back
    engine::Preferences::Open();
    EXPECT_EQ(engine::Preferences::GetInt("Sound", -1), 0);
    EXPECT_EQ(engine::Preferences::GetInt("ShowTimer", -1), 1);
    EXPECT_EQ(engine::Preferences::GetInt("DamageNumber", -1), 0);
    EXPECT_EQ(engine::Preferences::GetInt("aimingMode", -1), 1);
}

// Music turned off and on again goes on from where it was switched off.
TEST_F(PauseTest, MusicResumesWhereItStopped) {
    auto& pause = Pause();
    engine::AudioManager::PlayMusic("battle_track", 1.0f, 0.0f, 12.5f);
    pause._tglMusic->SetIsOn(false);
    EXPECT_EQ(engine::Preferences::GetInt("Music", -1), 0);
    EXPECT_FALSE(engine::AudioManager::IsMusicEnabled());
    Seconds(3.0);
    pause._tglMusic->SetIsOn(true);
    EXPECT_TRUE(engine::AudioManager::IsMusicEnabled());
    EXPECT_EQ(engine::AudioManager::GetMusicName(), "battle_track");
    EXPECT_NEAR(engine::AudioManager::GetMusicPosition(), 12.5f, 0.05f);
}

}  // namespace

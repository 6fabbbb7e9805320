/*
 * Runs the main menu and splash scenes as the first scene of the game and checks what they play,
 * show and load next. The audio back-end and the analytics sink are replaced by recorders before
 * any scene exists. Start is left to the test, so that preferences and a saved run can be written
 * first and are found at start-up. Delayed scene changes are bracketed by one check shortly before
 * the due time and one after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Runtime.h"
#include "engine/services/Analytics.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "screens/scenes/MainMenuScene.h"
#include "tests/framework/support/FrameworkFixture.h"
#include "units/manager/RUnitManager.h"

namespace {

// What the audio manager was asked to play.
class PlayLog final : public engine::AudioBackend {
  public:
    // The audio manager owns this object, but the list belongs to the fixture and is only
    // referenced. It has to outlive the back-end, and the test can read it without reaching into
    // the manager.
    explicit PlayLog(std::vector<std::string>& played) : played_(played) {}
    bool PlayMusic(const std::string& name, float, float) override {
        played_.push_back("music " + name);
        return true;
    }
    void StopMusic() override {}
    void SetMusicVolume(float) override {}
    int PlaySound(const std::string& name, float) override {
        played_.push_back("sound " + name);
        // The length after the push serves as a handle, so handles start at 1 and do not repeat: a
        // sound logged after one piece of music gets 2.
        return static_cast<int>(played_.size());
    }
    void StopSound(int, float) override {}
    void SetSoundVolume(int, float) override {}
    bool IsSoundPlaying(int) const override { return false; }

  private:
    std::vector<std::string>& played_;
};

class MenuScenesTest : public testing_support::FrameworkFixture {
  protected:
    static constexpr float kFrame = 1.0f / 64.0f;

    // No scene is started here, because the menu's first look at preferences and saved runs must
    // come after the test has written them.
    void SetUp() override {
        engine::AudioManager::SetBackend(std::make_unique<PlayLog>(played_));
        events_ = std::make_shared<engine::AnalyticsRecordingSink>();
        engine::Analytics::SetSink(events_);
    }
    void TearDown() override {
        FrameworkFixture::TearDown();
        engine::Analytics::Close();
    }
    void Start(const std::string& scene) {
        // The scene name replaces the usual first scene; the two steps after it let the scene load
        // and its components start before anything is checked.
        app::RegisterGameScene(Runtime(), false, scene);
        Runtime().Step(kFrame);
        Runtime().Step(kFrame);
    }
    // Looks only at root objects and gives null when none carries the component, so tests assert
    // on it first.
    Ruvan::MainMenuScene* Menu() {
        for (engine::SceneObject* root : Runtime().GetWorld().Roots())
            if (auto* menu = root->GetComponent<Ruvan::MainMenuScene>(); menu != nullptr) return menu;
        return nullptr;
    }
    // Entries carry their kind in front, so "music x" and "sound x" stay distinct, and the whole
    // string has to match.
    bool Played(const std::string& what) const {
        return std::find(played_.begin(), played_.end(), what) != played_.end();
    }
    std::vector<std::string> played_;
    std::shared_ptr<engine::AnalyticsRecordingSink> events_;
};

// Without any preferences: the menu music plays, new game plays the start sound and enters at once
// (no saved run, so continue is hidden); "Game" loads 2 s later. No consent: nothing recorded.
TEST_F(MenuScenesTest, MainMenuWithoutPreferences) {
    Start("MainMenu");
    Ruvan::MainMenuScene* menu = Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(Played("music the_other_side_of_the_door"));
    EXPECT_FALSE(menu->buttonContinue->GetObject().ActiveInHierarchy());
    EXPECT_TRUE(events_->events.empty());
    // Invoke runs the button's handlers directly, without a pointer event or a frame.
    menu->buttonStartNew->OnClick().Invoke();
    EXPECT_TRUE(Played("sound start_game"));
    EXPECT_FALSE(menu->newGamePop->ActiveInHierarchy());
    EXPECT_FALSE(menu->buttonStartNew->IsInteractable());
    // 1.9 s is just short of the 2 s delay and the further 0.5 s passes it, so the scene change is
    // pinned between the two.
    Runtime().RunFor(1.9, kFrame);
    EXPECT_EQ(Runtime().Scenes().ActiveSceneName(), "MainMenu");
    Runtime().RunFor(0.5, kFrame);
    EXPECT_EQ(Runtime().Scenes().ActiveSceneName(), "Game");
}

// "Sound" 0: no start sound; "Music" 0: no menu music; a saved run shows continue and asks first.
TEST_F(MenuScenesTest, MainMenuSwitchedOffAndASavedRun) {
    engine::Preferences::SetInt("Sound", 0);
    engine::Preferences::SetInt("Music", 0);
    // An empty JSON object is enough here: the menu offers to continue because the file is there,
    // and this test never loads the run.
    std::ofstream(Ruvan::RUnitManager::GetRunDataPath()) << "{}";
    Start("MainMenu");
    Ruvan::MainMenuScene* menu = Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(Played("music the_other_side_of_the_door"));
    EXPECT_TRUE(menu->buttonContinue->GetObject().ActiveInHierarchy());
    menu->buttonStartNew->OnClick().Invoke();
    EXPECT_TRUE(menu->newGamePop->ActiveInHierarchy());
    menu->buttonNewGameYes->OnClick().Invoke();
    EXPECT_FALSE(Ruvan::RUnitManager::HasRunData());
    // Confirming enters the game, the moment at which the sound would play, so its absence shows
    // that the preference was obeyed.
    EXPECT_FALSE(Played("sound start_game"));
}

// The splash: the logo's fades, then "Game" after 3 s.
TEST_F(MenuScenesTest, SplashLoadsTheGame) {
    Start("Splash");
    EXPECT_EQ(Runtime().Scenes().ActiveSceneName(), "Splash");
    // With the two frames from Start this is about 2.83 s, still before the 3 s mark; the next 0.5
    // s crosses it.
    Runtime().RunFor(2.8, kFrame);
    EXPECT_EQ(Runtime().Scenes().ActiveSceneName(), "Splash");
    Runtime().RunFor(0.5, kFrame);
    EXPECT_EQ(Runtime().Scenes().ActiveSceneName(), "Game");
}

}  // namespace

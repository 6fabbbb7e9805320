/*
 * Checks how a finished run is summed up and what the end-of-run pop-ups do with it. The tests put
 * run figures straight into the static state of RUnitManager, open a screen through the fixture,
 * then read its labels or invoke its buttons by child name. Figures have to be in place before the
 * screen opens, since its labels are compared right after. Effects of a click are checked only
 * after some frames have run.
 */
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextMesh.h"
#include "framework/status/RGameManager.h"
#include "screens/results/RunStatistics.h"
#include "screens/results/UIBeatGamePop.h"
#include "screens/results/UIExitPop.h"
#include "screens/results/UILosePop.h"
#include "screens/results/UIRestartPop.h"
#include "tests/screens/flow/GameAtHomeFixture.h"
#include "units/manager/RUnitManager.h"

namespace {

using Ruvan::RUnitManager;
using Ruvan::RunStatistics;

class ResultsTest : public screens_test::GameAtHomeFixture {
  protected:
    // Missing children and missing text components come back as marker strings, so a comparison
    // fails with a readable value instead of dereferencing null.
    static std::string TextOf(Ruvan::RUIBase& screen, const std::string& child) {
        engine::SceneObject* object = screen.GetObject(child);
        if (object == nullptr) return "<none>";
        const auto* text = object->GetComponent<engine::TextMesh>();
        return text != nullptr ? text->GetText() : "<no text>";
    }
    // Runs the click handlers directly, without pointer input. The fatal assertion needs a void
    // function and leaves only this helper, so the calling test goes on after a failure.
    static void Press(Ruvan::RUIBase& screen, const std::string& child) {
        engine::SceneObject* object = screen.GetObject(child);
        ASSERT_NE(object, nullptr) << child;
        object->GetComponent<engine::Button>()->OnClick().Invoke();
    }
    // The run began `seconds` of game time ago.
    static void RunFor(double seconds) {
        RUnitManager::runTimer() = static_cast<float>(engine::Time::GetTimeAsDouble() - seconds);
    }
};

TEST_F(ResultsTest, RunTimeAndDamageRate) {
    // Leading zero units are dropped but later ones stay, and hours never roll over into days:
    // 90061 = 25 * 3600 + 60 + 1.
    const struct {
        std::int64_t seconds;
        const char* text;
    } times[] = {{0, "0s"},         {45, "45s"},        {59, "59s"},         {60, "1m 0s"},
                 {3599, "59m 59s"}, {3725, "1h 2m 5s"}, {90061, "25h 1m 1s"}};
    for (const auto& c : times)
        EXPECT_EQ(RunStatistics::FormatRunTime(c.seconds), c.text) << c.seconds;

    // The rate is damage per 100 seconds, rounded to a whole number.
    EXPECT_EQ(RunStatistics::DamageRate(1234.0, 100), 1234);
    EXPECT_EQ(RunStatistics::DamageRate(1.0, 8), 12);  // 12.5 to even
    EXPECT_EQ(RunStatistics::DamageRate(3.0, 8), 38);  // 37.5 to even
    // A run of zero seconds gives 0 instead of a division by zero.
    EXPECT_EQ(RunStatistics::DamageRate(500.0, 0), 0);
}

// 59.2 s of game time count as 60; no killer shows "?"; a killer its unit's translated name.
TEST_F(ResultsTest, LosePopShowsTheRunOnce) {
    RunFor(59.2);
    RUnitManager::DamageAmount() = 1234.0f;
    RUnitManager::KillerUnitType() = 0;
    RUnitManager::KillCount() = 7;
    Ruvan::UILosePop::FailWord() = "The hero has fallen";
    auto& lose = Open<Ruvan::UILosePop>(Name::UILosePop);
    EXPECT_EQ(TextOf(lose, "FailText"), "The hero has fallen");
    // Opening the pop-up uses up the fail word, so it cannot reappear after a later defeat.
    EXPECT_TRUE(Ruvan::UILosePop::FailWord().empty());
    EXPECT_EQ(TextOf(lose, "TextTime"), "1m 0s");
    // Rounded up from 2056.67; dividing by 59 seconds would give 2092, so this also pins the
    // rounding of the time.
    EXPECT_EQ(TextOf(lose, "TextDamageAmount"), "2057");  // 1234 / 60 * 100
    EXPECT_EQ(TextOf(lose, "TextLastHit"), "?");
    EXPECT_EQ(TextOf(lose, "TextKillCount"), "7");
    EXPECT_EQ(TextOf(lose, "LabelKillCount"), engine::Localization::GetTranslation("LABEL_KILL_COUNT"));
    // An empty translation would satisfy the comparison above with nothing on the label.
    EXPECT_FALSE(TextOf(lose, "LabelKillCount").empty());
    EXPECT_TRUE(TimePaused());

    EXPECT_EQ(RunStatistics::LastHitName(200), "Kuchi");
    EXPECT_EQ(RunStatistics::LastHitName(1060), "Huge Burbird");
    // A negative id is treated like 0, the case of no killer.
    EXPECT_EQ(RunStatistics::LastHitName(-3), "?");
}

// The beat-game pop-up never shows its bag; going on before the last pass resumes the battle,
// after it the message shows and game time stays paused.
TEST_F(ResultsTest, BeatGameGoesOnOrSaysThereIsNoMore) {
    for (const int pass : {1, 2}) {
        SCOPED_TRACE(pass);
        RUnitManager::NewGamePlusCount() = pass;
        // Set anew on each pass, because game time runs again after the first one resumes the
        // battle.
        RunFor(100.0);
        RUnitManager::DamageAmount() = 1234.0f;
        auto& beat = Open<Ruvan::UIBeatGamePop>(Name::UIBeatGamePop);
        EXPECT_FALSE(beat.GetObject("bt_Bag")->ActiveInHierarchy());
        EXPECT_TRUE(beat.GetObject("bt_Resume")->ActiveInHierarchy());
        EXPECT_EQ(TextOf(beat, "TextDamageAmount"), "1234");
        // Unlike the lose pop-up, this one has no last-hit text at all.
        EXPECT_EQ(beat.GetObject("TextLastHit"), nullptr);
        EXPECT_TRUE(TimePaused());
        Press(beat, "bt_Resume");
        Frames(40);
        EXPECT_FALSE(IsShown(Name::UIBeatGamePop));
        EXPECT_EQ(TimePaused(), pass == 2);
        EXPECT_EQ(IsShown(Name::UIMessagePop), pass == 2);
    }
}

// Restart from the beat-game pop-up asks first; no keeps the run, yes ends it and loads a new one.
TEST_F(ResultsTest, RestartAndExitConfirmations) {
    auto& beat = Open<Ruvan::UIBeatGamePop>(Name::UIBeatGamePop);
    Press(beat, "bt_Restart");
    Frames(40);
    auto* restart = Ruvan::RUIManager::GetUI<Ruvan::UIRestartPop>(Name::UIRestartPop);
    ASSERT_NE(restart, nullptr);
    // A closed screen can still be fetched, so a non-null pointer alone does not show that it is
    // open.
    EXPECT_TRUE(restart->isOnScreen);
    Press(*restart, "bt_No");
    Frames(40);
    EXPECT_FALSE(restart->isOnScreen);
    // The beat-game pop-up underneath still holds the pause.
    EXPECT_TRUE(TimePaused());

    auto& exit = Open<Ruvan::UIExitPop>(Name::UIExitPop);
    Press(exit, "bt_No");
    Frames(40);
    EXPECT_FALSE(exit.isOnScreen);

    // The pop-up was closed by "no" above; its handler is invoked on the same kept screen without
    // reopening it.
    Press(*Ruvan::RUIManager::GetUI<Ruvan::UIRestartPop>(Name::UIRestartPop), "bt_Yes");
    Frames(2);
    EXPECT_FALSE(TimePaused());
    // A new run, in its first store.
    EXPECT_EQ(Ruvan::RGameManager::GetCurrStatus(), Ruvan::GameStatusEnum::Store);
}

}  // namespace

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/services/Files.h"
#include "engine/text/Localization.h"
#include "framework/data/RDataSaver.h"
#include "tests/framework/ui/ScreenFixture.h"
#include "units/events/GameEventManager.h"

namespace {

using Ruvan::GameEventManager;
using Ruvan::RUIManager;
using Name = RUIManager::UINameEnum;

// A screen that notes every show with its data.
class RecordingScreen : public Ruvan::RUIBase {
  public:
    struct Show {
        // The enum is spelled out because inside this class the short Name means the inherited
        // member, the value that OnShow stores below.
        RUIManager::UINameEnum name;
        // Every entry of the data is a text here; anything else would show as "?".
        std::map<std::string, std::string> data;
    };
    // Static, so the test can read it without holding a screen. It also outlives each test, so the
    // fixture's constructor clears it.
    inline static std::vector<Show> shows;

    void OnShow(const Ruvan::UIData* data) override {
        RUIBase::OnShow(data);
        Show show{Name, {}};
        if (data != nullptr) {
            for (const auto& [key, value] : *data) {
                // The pointer form of any_cast gives null on another type instead of throwing, so
                // a wrong type shows up as "?" in the comparison.
                const auto* text = std::any_cast<std::string>(&value);
                show.data[key] = text != nullptr ? *text : "?";
            }
        }
        shows.push_back(show);
    }
};

// Registers the component under its name, which lets the prefabs written below refer to
// "RecordingScreen".
STONETOWER_COMPONENT(RecordingScreen, c) {
    c.Base<Ruvan::RUIBase>();
}

class TutorialTest : public ui_test::ScreenFixture {
  protected:
    TutorialTest() {
        RecordingScreen::shows.clear();
        for (const char* name : {"UIGuideJoystick", "UIGuideMeleeAttack", "UIGuideActiveItem",
                                 "UIGuideManaCrystal", "UIGuideChargedAttack", "UIGuideCoordMode"}) {
            Template(name, ui_test::Type::Pop);
        }
        Template("UIGuideTips", ui_test::Type::Tip);
        // The Chinese column is left empty. Only the two COUNTER_RANGED terms exist, so the other
        // tips exercise the missing-term paths.
        engine::Localization::LoadTerms(
            "Term,English,Chinese\n"
            "COUNTER_RANGED,Counter shots,\n"
            "COUNTER_RANGED_DESC,Swing at a bullet to send it back,\n",
            "test terms");
    }
    // Writes a minimal prefab whose Type field is the number of the given enum value, so pops and
    // tips differ in that field alone.
    void Template(const std::string& name, ui_test::Type type) {
        content_.Write("prefabs/" + name + ".prefab.json",
                       R"({"components": [{"component": "RectTransform"}, {"component": "CanvasGroup"},
                           {"component": "RecordingScreen", "AnimType": 0, "Type": )" +
                           std::to_string(static_cast<int>(type)) + "}]}");
    }
    // Fills the table with ids 10000 to 10013, none with a prerequisite, before Load. Each call
    // adds another manager, so call it once per test.
    GameEventManager& Events() {
        std::vector<Ruvan::RGameEventDataData> rows;
        for (int id = 10000; id <= 10013; ++id) {
            Ruvan::RGameEventDataData row;
            row.EventID = id;
            rows.push_back(row);
        }
        Ruvan::RDataSaver::RGameEventDataDic().Fill(rows);
        auto* events = World().CreateObject("GameEventManager")->AddComponent<GameEventManager>();
        events->Load();
        return *events;
    }
};

TEST_F(TutorialTest, EachTutorialShowsItsScreenThenIsDoneAndSaved) {
    GameEventManager& events = Events();
    struct Case {
        int id;
        Name screen;
        std::map<std::string, std::string> texts;
    };
    const Case cases[] = {
        {10000, Name::UIGuideJoystick, {}},
        {10001, Name::UIGuideMeleeAttack, {}},
        {10002, Name::UIGuideActiveItem, {}},
        {10003, Name::UIGuideManaCrystal, {}},
        {10004, Name::UIGuideChargedAttack, {}},
        {10009, Name::UIGuideCoordMode, {}},
        // The plain tip keeps its countdown (no "CD"); an untranslated term shows as itself.
        {10005, Name::UIGuideTips, {{"T", "TIPS_UNEQUIP_MELEE_WEAPON"}}},
        {10006, Name::UIGuideTips, {{"A", "Counter shots"}, {"T", "Swing at a bullet to send it back"}}},
        // A titled tip whose terms are missing shows empty texts.
        {10013, Name::UIGuideTips, {{"A", ""}, {"T", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        RecordingScreen::shows.clear();
        events.DoTutorial(c.id);
        // Must be an ASSERT, since the next lines index the first entry. A size of exactly one
        // also rules out a second screen.
        ASSERT_EQ(RecordingScreen::shows.size(), 1u);
        EXPECT_EQ(RecordingScreen::shows[0].name, c.screen);
        EXPECT_EQ(RecordingScreen::shows[0].data, c.texts);
        EXPECT_TRUE(events.IsDone(c.id));
        Frames(80);  // tips and guides have gone again
    }
    // 10009 was shown before 10005 but stands after 10006 here, because the ids are saved in table
    // order.
    EXPECT_EQ(engine::Files::Read(GameEventManager::GetEventStatusPath()).value(),
              "{\"Events\":[10000,10001,10002,10003,10004,10005,10006,10009,10013]}");
    // Shown again for a done event: the callers decide when it is due.
    RecordingScreen::shows.clear();
    events.DoTutorial(10000);
    EXPECT_EQ(RecordingScreen::shows.size(), 1u);
}

}  // namespace

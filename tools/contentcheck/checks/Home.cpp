// What the home screen, the menu scenes, the pause pop-up and the results ask for: the home
// scenery with its home screen, every control the screen binds and the two pages it opens; the
// two scene files; the sounds; the terms of the pause pop-up, the results and the user button; and
// a last-hit name for every monster row.

#include <cctype>
#include <filesystem>
#include <string>

#include "engine/content/AssetName.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "framework/data/RDataTables.h"
#include "screens/home/HomeScenery.h"
#include "screens/home/UIHome.h"
#include "tools/contentcheck/ContentCheck.h"

namespace {

// Rows from here up to the bosses' stronger forms are the monsters; the tower's guard and the
// shopkeeper are not.
constexpr int kFirstMonster = 100;
// The last row number that is still checked: 100 and 1999 are inside the range, 99 and 2000 are
// skipped.
constexpr int kLastMonster = 1999;
// Row numbers inside the range that need no last-hit name.
constexpr int kNoMonsters[] = {120, 940};

// Looks the path up from the scenery's root. A path that leads nowhere and an object without a
// Button give the same message, so check both when it appears.
void CheckButton(tools::CheckContext& context, const engine::SceneObject& root, const char* path) {
    const engine::Transform* found = root.GetTransform().Find(path);
    if (found == nullptr || found->GetObject().GetComponent<engine::Button>() == nullptr)
        context.Problem(std::string("home: the scenery has no button \"") + path + "\"");
}

// Each early return leaves only this function, so the checks that follow it in the main body still
// run.
void CheckScenery(tools::CheckContext& context) {
    const auto scenery = context.Find<engine::ObjectTemplate>(
        engine::AssetName::Lower(Ruvan::HomeScenery::kTemplate), engine::AssetType::Prefabs);
    if (scenery == nullptr) return context.Problem("home: no template \"HomeScenery\"");
    const auto* home = scenery->Root().GetComponent<Ruvan::UIHome>();
    if (home == nullptr) return context.Problem("home: the template \"HomeScenery\" has no UIHome");
    // The fields are joined into one result, so one or several empty ones give a single problem
    // that does not say which. The checks below go on regardless, since they use paths and page
    // names and none of these fields.
    const bool all = home->blackMask && home->buttonStartNew && home->buttonContinue && home->buttonCredits &&
                     home->buttonNewGameYes && home->buttonNewGameNo && home->newGamePop &&
                     home->creditsPop && home->privacyPop && home->versionText && home->userIdText &&
                     home->textPrivacyInfo;
    if (!all) context.Problem("home: a field of UIHome in \"HomeScenery\" names nothing");
    // These four buttons are found by their path and not through a field of UIHome, so renaming or
    // moving an object in the scenery breaks them.
    for (const char* path : {Ruvan::UIHome::kUserButton, Ruvan::UIHome::kCreditsCloseButton,
                             Ruvan::UIHome::kAgreeButton, Ruvan::UIHome::kRefuseButton})
        CheckButton(context, scenery->Root(), path);
    // The page names come from the template itself, and each must be a regular file under the
    // content folder; a folder of that name does not count.
    for (const std::string& page : {home->privacyPage, home->termsPage})
        if (page.empty() || !std::filesystem::is_regular_file(engine::ContentFolder::Path() / page))
            context.Problem("home: the page \"" + page + "\" is not in the content");
}

}  // namespace

// The unit table comes last because its absence ends the check; anything placed after it would
// then be skipped.
STONETOWER_CONTENT_CHECK(Home) {
    CheckScenery(context);
    for (const char* scene : {"Splash.scene.json", "MainMenu.scene.json"})
        if (!std::filesystem::is_regular_file(engine::ContentFolder::Path() / scene))
            context.Problem(std::string("home: no scene file ") + scene);
    for (const char* sound : {Ruvan::UIHome::kStartSound, "dialog_show"})
        if (!context.Exists(sound, engine::AssetType::Sounds))
            context.Problem(std::string("home: no sound \"") + sound + "\"");

    // One term stands for the whole set: if it is known, the content terms count as loaded. This
    // has to precede both the list below and the UNIT_NAME_ lookups.
    if (!engine::Localization::HasTerm("SIGN_IN")) engine::Localization::LoadContentTerms();
    for (const char* term :
         {"SIGN_IN", "SIGN_OUT", "SENSITIVITY", "COORD_FOLLOWING", "FLOATING_JOYSTICK", "FIXED_JOYSTICK",
          "PROMPT_DISTINCT_ID_COPIED", "LABEL_PROGRESS", "LABEL_TIME_USED", "LABEL_START_DIFFICULTY",
          "LABEL_DIFFICULTY", "LABEL_LOAD_RUN_COUNT", "LABEL_LAST_HIT", "LABEL_KILL_COUNT",
          "LABEL_DAMAGE_AMOUNT", "LABEL_GOLD_COUNT", "LABEL_PURCHASE_COUNT", "MESSAGE_NO_CONTENT_FOR_NEXT"})
        if (!engine::Localization::HasTerm(term)) context.Problem(std::string("home: no term ") + term);

    const auto units = context.Find<Ruvan::RUnitData>(engine::AssetName::Lower(Ruvan::RUnitData::kAssetName),
                                                      engine::AssetType::Configs);
    if (units == nullptr) return context.Problem("home: no unit table");
    for (const auto& row : units->dataArray) {
        if (row.RUnitType < kFirstMonster || row.RUnitType > kLastMonster) continue;
        bool excluded = false;
        // Row 120 or 940 sets the flag and the or keeps it set for the rest of the loop.
        for (const int type : kNoMonsters)
            excluded = excluded || row.RUnitType == type;
        // Works on a copy, so the table's row keeps its spelling. A row named "Burbird" asks for
        // the term UNIT_NAME_BURBIRD.
        std::string upper = row.Name;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (!excluded && !engine::Localization::HasTerm("UNIT_NAME_" + upper))
            context.Problem("home: no last-hit name UNIT_NAME_" + upper + " for unit " +
                            std::to_string(row.RUnitType));
    }
}

#include <algorithm>
#include <fstream>
#include <string>

#include "account/client/NetworkManager.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMesh.h"
#include "framework/status/RGameManager.h"
#include "screens/home/HomeScenery.h"
#include "screens/home/UIHome.h"
#include "tests/screens/flow/GameAtHomeFixture.h"
#include "units/manager/RUnitManager.h"

namespace {

class HomeTest : public screens_test::GameAtHomeFixture {
  protected:
    Ruvan::UIHome& Home() { return *Ruvan::UIHome::Instance(); }
    int Recorded(const std::string& name) const {
        return static_cast<int>(
            std::count_if(events_->events.begin(), events_->events.end(),
                          [&](const engine::AnalyticsEvent& e) { return e.name == name; }));
    }
    // A click on the consent text where its link of that id lies.
    bool ClickLink(const std::string& id) {
        engine::TextMesh& text = *Home().textPrivacyInfo;
        for (float y = 0.0f; y < 2000.0f; y += 4.0f) {
            for (float x = 0.0f; x < 1200.0f; x += 4.0f) {
                const int link = text.FindLinkAt({x, y});
                if (link >= 0 && text.GetLinkId(link) == id) {
                    engine::PointerEventData data;
                    data.position = {x, y};
                    Home().OnPointerClick(data);
                    return true;
                }
            }
        }
        return false;
    }
};

// The first start: the consent panel, no event recorded; its links open the shipped pages; a click
// beside them opens nothing.
TEST_F(HomeTest, FirstStartAsksForConsentAndRecordsNothing) {
    ASSERT_NE(Ruvan::UIHome::Instance(), nullptr);
    EXPECT_TRUE(Home().privacyPop->ActiveInHierarchy());
    EXPECT_TRUE(events_->events.empty());
    EXPECT_FALSE(Home().buttonContinue->GetObject().ActiveInHierarchy());  // no saved run

    engine::PointerEventData nowhere;
    nowhere.position = {2.0f, 2.0f};
    Home().OnPointerClick(nowhere);
    EXPECT_TRUE(backend_.OpenedUrls().empty());
    ASSERT_TRUE(ClickLink("PRIVACY"));
    ASSERT_TRUE(ClickLink("TOS"));
    ASSERT_EQ(backend_.OpenedUrls().size(), 2u);
    EXPECT_EQ(backend_.OpenedUrls()[0].rfind("file:///", 0), 0u);
    EXPECT_NE(backend_.OpenedUrls()[0].find("/content/pages/privacy.html"), std::string::npos);
    EXPECT_NE(backend_.OpenedUrls()[1].find("/content/pages/terms.html"), std::string::npos);

    Home().AgreePrivacyPolicy();
    ClickLink("PRIVACY");  // the links work only while the panel is up
    EXPECT_EQ(backend_.OpenedUrls().size(), 2u);
    Ruvan::HomeScenery::Show();  // as the next return home makes it
    Frames(4);
    EXPECT_EQ(Recorded("game_start"), 1);  // the new home screen's start, after consent
    EXPECT_FALSE(Home().privacyPop->ActiveInHierarchy());
}

// With a saved run: continue shows, new game asks first; no keeps the run, yes deletes it.
TEST_F(HomeTest, SavedRunAndTheConfirmation) {
    Home().AgreePrivacyPolicy();
    Home().privacyPop->SetActive(false);
    Ruvan::NetworkManager::Instance()->isNetworkEnabled = false;  // no account client in this build
    std::ofstream(Ruvan::RUnitManager::GetRunDataPath()) << "{}";
    ASSERT_TRUE(Ruvan::RUnitManager::HasRunData());
    Ruvan::HomeScenery::Show();
    Frames(4);
    Ruvan::NetworkManager::Instance()->isNetworkEnabled = false;
    EXPECT_TRUE(Home().buttonContinue->GetObject().ActiveInHierarchy());
    Home().StartNewGame();
    EXPECT_TRUE(Home().newGamePop->ActiveInHierarchy());
    Home().CancelStartNewGame();
    EXPECT_FALSE(Home().newGamePop->ActiveInHierarchy());
    EXPECT_TRUE(Ruvan::RUnitManager::HasRunData());
    Home().StartNewGame();
    Home().ConfirmStartNewGame();
    EXPECT_FALSE(Ruvan::RUnitManager::HasRunData());
    EXPECT_TRUE(Home().HasEntered());
    EXPECT_FALSE(Home().buttonStartNew->IsInteractable());
    Seconds(1.9);
    EXPECT_EQ(Ruvan::RGameManager::GetCurrStatus(), Ruvan::GameStatusEnum::MainUI);
    Seconds(0.5);
    // The run has loaded into its first store; the scenery went with the home status.
    EXPECT_EQ(Ruvan::RGameManager::GetCurrStatus(), Ruvan::GameStatusEnum::Store);
    EXPECT_EQ(Ruvan::UIHome::Instance(), nullptr);
}

}  // namespace

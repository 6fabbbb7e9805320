#include <fstream>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/services/Preferences.h"
#include "engine/text/Localization.h"
#include "engine/ui/TextMesh.h"
#include "framework/ui/RUIBase.h"
#include "framework/ui/RUIManager.h"
#include "screens/home/UIHome.h"
#include "tests/account/AccountFixture.h"

namespace {

using account_test::AccountFixture;
using Name = Ruvan::RUIManager::UINameEnum;

// The home screen's entry gate against the local account service.
class HomeGateTest : public AccountFixture {
  protected:
    void SetUp() override {
        AccountFixture::SetUp();
        Runtime().Step(kFrame);  // the home screen's start steps
        Runtime().Step(kFrame);
    }
    Ruvan::UIHome& Home() {
        Ruvan::UIHome* home = Ruvan::UIHome::Instance();
        EXPECT_NE(home, nullptr);
        return *home;
    }
    static bool IsShown(Name name) {
        const auto* screen = Ruvan::RUIManager::GetUI<Ruvan::RUIBase>(name);
        return screen != nullptr && screen->isOnScreen;
    }
    static int OnStack(Name name) {
        int count = 0;
        for (const auto& screen : Ruvan::RUIManager::GetPopStack())
            if (screen.Get() != nullptr && screen->Name == name) ++count;
        return count;
    }
    bool PrivacyShown() { return Home().privacyPop->ActiveInHierarchy(); }
    // The identity queries the service has answered.
    int Queries() const {
        std::ifstream log(server_->Folder() / "service.log");
        int count = 0;
        for (std::string line; std::getline(log, line);)
            if (line.find(Ruvan::NetworkManager::API_ID_QUERY) != std::string::npos) ++count;
        return count;
    }
    void Agree() {
        Home().AgreePrivacyPolicy();
        ASSERT_FALSE(PrivacyShown());
    }
    // Signed in, verified, allowed to play, with this much play time left.
    void Allowed(int playTime) {
        Client().identityStatus = 0;
        Client().refuseCode = 0;
        Client().remainPlayTime = playTime;
    }
};

// Without consent the panel comes back at every gated press; consent is kept as "privacy_state" 1.
TEST_F(HomeGateTest, ConsentFirst) {
    EXPECT_TRUE(PrivacyShown());
    Home().RefusePrivacyPolicy();
    EXPECT_FALSE(PrivacyShown());
    Home().StartNewGame();
    EXPECT_TRUE(PrivacyShown());
    EXPECT_FALSE(IsShown(Name::UILoginPop));
    Home().ShowUserPop();
    EXPECT_TRUE(PrivacyShown());
    Agree();
    EXPECT_EQ(engine::Preferences::GetInt("privacy_state"), 1);
    EXPECT_FALSE(Home().HasEntered());
}

// The gate's refusals in their order, each press ending at the first that applies.
TEST_F(HomeGateTest, GateInItsOrder) {
    Agree();
    ASSERT_TRUE(Client().isNetworkEnabled);
    // Signed out: the sign-in pop-up, once, however often new game is pressed.
    Home().StartNewGame();
    Runtime().RunFor(0.5, kFrame);
    Home().StartNewGame();
    Runtime().RunFor(0.5, kFrame);
    EXPECT_EQ(OnStack(Name::UILoginPop), 1);
    Ruvan::RUIManager::CloseUI(Name::UILoginPop);
    Runtime().RunFor(0.5, kFrame);

    SignIn("13800000001");
    // A new account is not verified: the identity pop-up.
    EXPECT_EQ(Client().identityStatus, 2);
    Home().ContinueGame();
    Runtime().RunFor(0.5, kFrame);
    EXPECT_TRUE(IsShown(Name::UIIdentityPop));
    Ruvan::RUIManager::CloseUI(Name::UIIdentityPop);
    Runtime().RunFor(0.5, kFrame);

    // Pending: every press asks the service.
    for (int press = 1; press <= 2; ++press) {
        Client().identityStatus = 1;
        Home().StartNewGame();
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Queries(), press);
    }

    // Refusal 2: the message, and the next press queries again.
    Client().identityStatus = 0;
    Client().refuseCode = 2;
    Client().refuseMsg = "未成年人非游戏时间";
    Home().StartNewGame();
    EXPECT_TRUE(MessageShown("未成年人非游戏时间"));
    EXPECT_EQ(Client().identityStatus, 1);
    Home().StartNewGame();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Queries(), 3);

    Allowed(0);
    Home().StartNewGame();
    EXPECT_TRUE(MessageShown("已达到游玩时间上限"));
    EXPECT_FALSE(Home().HasEntered());

    // No limit passes, and without a saved run new game enters at once.
    Allowed(-1);
    Home().StartNewGame();
    EXPECT_TRUE(Home().HasEntered());
    EXPECT_FALSE(Home().newGamePop->ActiveInHierarchy());
}

// Play time left passes; the user button signs a signed-in player out at once.
TEST_F(HomeGateTest, PlayTimeLeftAndSigningOut) {
    Agree();
    SignIn("13800000002");
    Runtime().Step(kFrame);
    EXPECT_NE(Home().userIdText->GetText().find(Client().uId), std::string::npos);
    Home().ShowUserPop();
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(Client().isLogin);
    EXPECT_FALSE(IsShown(Name::UILoginPop));
    Runtime().Step(kFrame);
    EXPECT_EQ(Home().userIdText->GetText(), engine::Localization::GetTranslation("SIGN_IN"));

    Client().isLogin = true;
    Allowed(30);
    Home().StartNewGame();
    EXPECT_TRUE(Home().HasEntered());
    Runtime().RunFor(2.1, kFrame);
    EXPECT_EQ(Ruvan::RGameManager::GetCurrStatus(), Ruvan::GameStatusEnum::Store);  // the run's first store
}

}  // namespace

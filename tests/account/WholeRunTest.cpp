/*
 * Plays one run from the home screen through consent, sign-in, identity check, first store, first
 * wave, pause, loss and restart. Each stage relies on the state the one before it left, so the
 * order of the steps is fixed. The helpers find widgets by name and invoke their click callbacks
 * directly, without pointer input. Game time moves only while the runtime is being run, so a check
 * placed right after a press sees what the click itself did, and one after a wait sees what later
 * frames made of it.
 */
#include <string>

#include "account/pops/UIIdentityPop.h"
#include "account/pops/UILoginPop.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "framework/ui/RUIBase.h"
#include "framework/ui/RUIManager.h"
#include "hero/player/RPlayer.h"
#include "screens/home/UIHome.h"
#include "screens/hud/UIGamingPage.h"
#include "screens/pause/UIPausePop.h"
#include "screens/results/UILosePop.h"
#include "tests/account/AccountFixture.h"
#include "units/manager/RUnitManager.h"

namespace {

using account_test::AccountFixture;
using Name = Ruvan::RUIManager::UINameEnum;
using Status = Ruvan::GameStatusEnum;

// A whole run from the home screen, the player acting through the screens' own buttons.
class WholeRunTest : public AccountFixture {
  protected:
    // Takes a path below a scene object and insists that the button is interactable, since
    // invoking the callback directly would not itself prove that a player could press it. A failed
    // ASSERT leaves only this helper; the test body continues with its next line.
    static void Press(engine::SceneObject& root, const std::string& path) {
        engine::Transform* found = root.GetTransform().Find(path);
        ASSERT_NE(found, nullptr) << path;
        auto* button = found->GetObject().GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(button->IsInteractable()) << path;
        button->OnClick().Invoke();
    }
    // For screens that resolve a child by name through GetObject. Interactability is not checked
    // here, and the named child must carry a Button.
    static void Press(Ruvan::RUIBase& screen, const std::string& child) {
        engine::SceneObject* object = screen.GetObject(child);
        ASSERT_NE(object, nullptr) << child;
        object->GetComponent<engine::Button>()->OnClick().Invoke();
    }
    static void Type(Ruvan::RUIBase& screen, const std::string& child, const std::string& text) {
        engine::SceneObject* object = screen.GetObject(child);
        ASSERT_NE(object, nullptr) << child;
        object->GetComponent<engine::InputField>()->SetText(text);
    }
    // A screen that was never created and one that exists but is off screen both count as not
    // shown.
    static bool IsShown(Name name) {
        const auto* screen = Ruvan::RUIManager::GetUI<Ruvan::RUIBase>(name);
        return screen != nullptr && screen->isOnScreen;
    }
    // Counts entries instead of looking for one, so a screen pushed twice gives 2 and fails a
    // check for exactly 1. Entries whose object is gone are skipped.
    static int OnStack(Name name) {
        int count = 0;
        for (const auto& screen : Ruvan::RUIManager::GetPopStack())
            if (screen.Get() != nullptr && screen->Name == name) ++count;
        return count;
    }
    // The null check is an EXPECT because ASSERT cannot be used in a function that returns a
    // value. The reference is taken either way, so call this only once the screen has been
    // created.
    template <typename T>
    static T& Screen(Name name) {
        T* screen = Ruvan::RUIManager::GetUI<T>(name);
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    void Wait(double seconds) { Runtime().RunFor(seconds, kFrame); }
    bool WaitFor(Status status) {
        return RunUntil([status] { return Ruvan::RGameManager::GetCurrStatus() == status; });
    }
};

TEST_F(WholeRunTest, HomeToALossAndARestart) {
    Wait(0.1);
    engine::SceneObject& home = Ruvan::UIHome::Instance()->GetObject();
    Press(home, "PrivacyPop/Dialog/ButtonAgree");
    Press(home, "ButtonStartNew");  // the gate: sign in first
    Wait(0.5);
    auto& login = Screen<Ruvan::UILoginPop>(Name::UILoginPop);
    ASSERT_TRUE(login.isOnScreen);
    Type(login, "InputPhoneNumber", "13900000009");
    Press(login, "ButtonSendCode");
    // The code request has to finish first, because LastCode() is read on the next line.
    ASSERT_TRUE(Settle());
    Type(login, "InputVerifyCode", LastCode());
    Press(login, "ButtonLogin");
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Client().isLogin);
    Wait(0.5);

    Press(home, "ButtonStartNew");  // then verify the identity
    Wait(0.5);
    auto& identity = Screen<Ruvan::UIIdentityPop>(Name::UIIdentityPop);
    ASSERT_TRUE(identity.isOnScreen);
    Type(identity, "InputName", "张三");
    Type(identity, "InputIdNumber", "110101199003070012");
    Press(identity, "ButtonIdentify");
    ASSERT_TRUE(Settle());
    // This field is 2 before any answer from the service, so reading 0 shows that the verification
    // reply has been taken in.
    ASSERT_EQ(Client().identityStatus, 0);
    Wait(0.5);

    Press(home, "ButtonStartNew");  // the gate passed: the first store 2 s later
    // No frame runs between the press and this check, so entering must be recorded by the click
    // itself; the store status follows later.
    ASSERT_TRUE(Ruvan::UIHome::Instance()->HasEntered());
    ASSERT_TRUE(WaitFor(Status::Store));
    Wait(1.0);

    // Out of the store into the first wave, as its exit portal takes the hero.
    Ruvan::RGameManager::ChangeStatus(Status::Gaming);
    Ruvan::RUnitManager::StartNextWave();
    Wait(1.0);
    ASSERT_EQ(Ruvan::RGameManager::GetCurrStatus(), Status::Gaming);

    // Pause and resume through the HUD and the pop-up.
    auto& page = Screen<Ruvan::UIGamingPage>(Name::UIGamingPage);
    Press(page, "bt_Pause");
    Wait(0.5);
    ASSERT_TRUE(IsShown(Name::UIPausePop));
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    Press(Screen<Ruvan::UIPausePop>(Name::UIPausePop), "BtnResume");
    Wait(0.5);
    EXPECT_FALSE(IsShown(Name::UIPausePop));
    // Resuming must restore the scale to exactly 1, or the wave would go on at the wrong speed or
    // stay frozen.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);

    // The hero falls: the lose screen once.
    Ruvan::RPlayer* hero = Ruvan::RPlayer::Instance();
    ASSERT_NE(hero, nullptr);
    hero->SetHP(0);
    ASSERT_TRUE(RunUntil([] { return IsShown(Name::UILosePop); }));
    // Another second of frames gives a repeated defeat the chance to push a second lose screen
    // before the entries are counted.
    Wait(1.0);
    EXPECT_EQ(OnStack(Name::UILosePop), 1);
    auto& lose = Screen<Ruvan::UILosePop>(Name::UILosePop);
    EXPECT_FALSE(lose.GetFailText().empty());

    Press(lose, "bt_Restart");
    // Checked before any further frame, so the restart click must itself leave time running at
    // normal speed.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    ASSERT_TRUE(WaitFor(Status::Store));  // a new run, in its first store
    Wait(0.5);
    EXPECT_FALSE(IsShown(Name::UILosePop));
    // Being off screen does not prove that the screen has left the stack, so both are checked.
    EXPECT_EQ(OnStack(Name::UILosePop), 0);
}

}  // namespace

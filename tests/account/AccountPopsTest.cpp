/*
 * Drives the account pop-ups against the fixture's local service, mostly by calling the methods
 * behind their buttons. Each pop-up test opens its screen through Open, acts on it, and lets
 * frames run until the request settles or the animation is through. Results are read from three
 * places: the pop-up's own widgets, the client's state, and the messages or tips shown. The
 * client's wait count tells whether a request went out at all.
 */
#include "account/pops/UIIdentityPop.h"
#include "account/pops/UILoginPop.h"
#include "account/pops/UIWaitingPop.h"
#include "engine/core/Clock.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextMesh.h"
#include "framework/ui/RUIManager.h"
#include "screens/tips/UIMessagePop.h"
#include "tests/account/AccountFixture.h"

namespace {

using account_test::AccountFixture;
using Name = Ruvan::RUIManager::UINameEnum;

class AccountPopsTest : public AccountFixture {
  protected:
    template <typename T>
    T& Open(Name name) {
        Ruvan::RUIManager::OpenUI(name);
        // Half a second of frames gives the screen time to open before the test touches it.
        Runtime().RunFor(0.5, kFrame);
        T* pop = Ruvan::RUIManager::GetUI<T>(name);
        EXPECT_NE(pop, nullptr);
        return *pop;
    }
};

// Calls the check directly, with no pop-up open; an empty problem means the inputs pass.
TEST_F(AccountPopsTest, IdentityChecks) {
    struct Case {
        const char* name;
        const char* number;
        const char* problem;
    };
    // The last place takes X in either case but not Y, and 17 or 19 characters are refused, as is
    // a full-width digit. Blanks around a name are ignored, so a name of spaces, a tab or the
    // ideographic space (the bytes E3 80 80) counts as missing. With both inputs empty the name's
    // prompt comes, so the name is checked first.
    const Case cases[] = {
        {"张三", "11010119900307001X", ""},
        {"张三", "11010119900307001x", ""},
        {"张三", "11010119900307001Y", "请输入正确的身份证号码。"},
        {"张三", "11010119900307001", "请输入正确的身份证号码。"},
        {"张三", "1101011990030700123", "请输入正确的身份证号码。"},
        {"张三", "1101X1199003070012", ""},
        {"张三", "１10101199003070012", "请输入正确的身份证号码。"},
        {" 张三 ", "110101199003070012", ""},
        {" \t", "110101199003070012", "请输入您的姓名。"},
        {"\xE3\x80\x80", "110101199003070012", "请输入您的姓名。"},
        {"张三", "   ", "请输入您的身份证号码。"},
        {"", "", "请输入您的姓名。"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ruvan::UIIdentityPop::CheckInputs(c.name, c.number), c.problem)
            << c.name << " / " << c.number;
}

// A failed check shows its text and sends nothing; a number that passes is sent as typed.
TEST_F(AccountPopsTest, IdentifyChecksThenSends) {
    auto& pop = Open<Ruvan::UIIdentityPop>(Name::UIIdentityPop);
    ASSERT_NE(pop._inputName.Get(), nullptr);
    ASSERT_NE(pop._inputIdNumber.Get(), nullptr);
    pop._inputName->SetText("张三");
    pop._inputIdNumber->SetText("11010119900307001Y");
    pop.Identify();
    EXPECT_TRUE(MessageShown("请输入正确的身份证号码。"));
    // The message box needs frames to come up before isOnScreen can hold.
    Runtime().RunFor(0.5, kFrame);
    const auto* box = Ruvan::RUIManager::GetUI<Ruvan::UIMessagePop>(Name::UIMessagePop);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isOnScreen);
    ASSERT_NE(box->_textMessage.Get(), nullptr);
    EXPECT_EQ(box->_textMessage->GetText(), "请输入正确的身份证号码。");
    // No request is waiting, so the failed check stopped before the client.
    EXPECT_EQ(Client()._waitCount, 0);

    SignIn("13700137000");
    // Only the number is replaced; the name from the first attempt is still in its field.
    pop._inputIdNumber->SetText("11010119900307001X");
    pop.Identify();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Client().identityStatus, 0);
    EXPECT_TRUE(TipShown("实名认证成功"));
}

// The sign-in pop-up: blank inputs give their prompts; a refused code locks the send-code button
// and its label counts 3, 2, 1 before the send term is back.
TEST_F(AccountPopsTest, LoginPopUp) {
    auto& pop = Open<Ruvan::UILoginPop>(Name::UILoginPop);
    ASSERT_NE(pop._inputPhoneNumber.Get(), nullptr);
    ASSERT_NE(pop._labelSendCode.Get(), nullptr);
    EXPECT_EQ(pop._labelSendCode->GetText(), "Send code");
    // Spaces alone count as no phone number.
    pop._inputPhoneNumber->SetText("  ");
    pop.SendCode();
    EXPECT_TRUE(MessageShown("Please enter your phone number."));
    pop._inputPhoneNumber->SetText("13700137001");
    // The phone number is now filled in, so the prompt moves on to the code.
    pop.Login();
    EXPECT_TRUE(MessageShown("Please enter the verification code."));
    EXPECT_EQ(Client()._waitCount, 0);

    // Typed through the platform's text input into the focused field.
    pop._inputVerifyCode->SetText("");
    pop._inputVerifyCode->ActivateInputField();
    engine::Input::Report(engine::InputFrame().Text("12"));
    Runtime().Step(kFrame);
    // Text and Backspace arrive in the same frame. The expected "13" shows that Backspace acts
    // first: "12" becomes "1", then "3" is added. The other order would give "12". The control
    // character \x01 is left out.
    engine::Input::Report(engine::InputFrame().Text("3\x01").KeyDown(engine::KeyCode::Backspace));
    Runtime().Step(kFrame);
    EXPECT_EQ(pop._inputVerifyCode->GetText(), "13");

    // The accepted request that makes the next one come too soon.
    pop.SendCode();
    ASSERT_TRUE(Settle());
    Client().GetVeryfyCode("13700137001");  // too soon: refused
    ASSERT_TRUE(Settle());
    std::vector<std::string> labels;
    // Four seconds at 64 frames each, enough to outlast the three-second lock.
    for (int i = 0; i < 4 * 64; ++i) {
        Runtime().Step(kFrame);
        const std::string label = pop._labelSendCode->GetText();
        // Only changes are kept, so 256 frames shrink to the few labels in their order.
        if (labels.empty() || labels.back() != label) labels.push_back(label);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"3", "2", "1", "Send code"}));
    EXPECT_TRUE(pop._buttonSendCode->GetInteractable());

    pop._inputVerifyCode->SetText(LastCode());
    pop.Login();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Client().isLogin);
    // Closing takes frames too, so the pop-up gets a second before it is checked.
    Runtime().RunFor(1.0, kFrame);
    EXPECT_FALSE(pop.isOnScreen) << "closed after the accepted login";
}

// The spinner turns clockwise once a second on the unscaled clock, also while the game is paused.
TEST_F(AccountPopsTest, WaitingSpinnerTurnsOnUnscaledTime) {
    auto& pop = Open<Ruvan::UIWaitingPop>(Name::UIWaitingPop);
    engine::Transform* icons = pop._icons.Get();
    ASSERT_NE(icons, nullptr);
    ASSERT_GE(icons->ChildCount(), 1);
    // With the scale at 0 scaled time stands still, so any turn must come from the unscaled clock.
    engine::Time::SetTimeScale(0.0f);
    const float before = icons->GetChild(0)->GetLocalEulerAngles().z;
    // 16 frames of 1/64 s are a quarter of a second, hence a quarter turn of 90 degrees.
    for (int i = 0; i < 16; ++i)
        Runtime().Step(kFrame);
    const float after = icons->GetChild(0)->GetLocalEulerAngles().z;
    // Clockwise lowers z, so the turn is before minus after. Adding 360 and taking the remainder
    // handles the wrap: from 0 to 270 gives 0 - 270 + 360 = 90, and from 180 to 90 gives 450,
    // which again leaves 90.
    EXPECT_NEAR(std::fmod(before - after + 360.0f, 360.0f), 90.0f, 0.01f);
    // The scale belongs to the engine's clock and not to this pop-up, so it is put back.
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace

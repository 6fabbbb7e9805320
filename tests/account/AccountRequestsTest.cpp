#include <sys/stat.h>

#include <fstream>

#include "engine/services/DataFolder.h"
#include "tests/account/AccountFixture.h"
#include "tools/account/AccountStore.h"

namespace {

using account_test::AccountFixture;

class AccountRequestsTest : public AccountFixture {
  protected:
    // Nothing listens there: every request fails in transport at once.
    void UseClosedPort() { UseService("https://127.0.0.1:1"); }

    bool NetworkFailureShown() const {
        for (const engine::LogEntry& entry : log_.Entries())
            if (entry.text.rfind("Message: Error: ", 0) == 0 &&
                entry.text.find("\r\n\r\nPlease check your network connection and try again.") !=
                    std::string::npos)
                return true;
        return false;
    }

    void SetAccount(const std::string& phone, const std::function<void(accountservice::Account&)>& change) {
        accountservice::AccountStore store;
        std::string problem;
        ASSERT_TRUE(store.Open(server_->Folder() / "accounts.sqlite", problem)) << problem;
        accountservice::Account account = store.FindOrCreateAccount(phone);
        change(account);
        store.SaveAccount(account);
    }
};

// Verify code: accepted with the service's 60 s; asked again at once, refused, and the send-code
// button is locked for 3 s whatever the answer said; the transport failure leaves it as it was.
TEST_F(AccountRequestsTest, VerifyCode) {
    Client().GetVeryfyCode("13800138000");
    EXPECT_EQ(Client()._waitCount, 1);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Client().GetVerifyCodeCountdown(), 60);
    EXPECT_EQ(LastCode().size(), 6u);

    Client().GetVeryfyCode("13800138000");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Client().GetVerifyCodeCountdown(), 3);
    EXPECT_TRUE(MessageShown("[1002] 请求过于频繁，请稍后再试"));
    Runtime().RunFor(3.0, kFrame);
    EXPECT_LE(Client().GetVerifyCodeCountdown(), 0);

    UseClosedPort();
    Client().GetVeryfyCode("13800138000");
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(NetworkFailureShown());
    EXPECT_LE(Client().GetVerifyCodeCountdown(), 0);
}

// Phone login: a wrong code is refused and signs out; the right one signs in with a new token,
// kept owner-only in protected storage; the fields come from "data".
TEST_F(AccountRequestsTest, PhoneLogin) {
    Client().GetVeryfyCode("13800138000");
    ASSERT_TRUE(Settle());
    const std::string code = LastCode();
    Client().token = "stale";
    Client().PhoneLogin("13800138000", code == "000000" ? "111111" : "000000");
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(Client().isLogin);
    EXPECT_EQ(Client().token, "");
    EXPECT_TRUE(MessageShown("[1003] 验证码错误或已过期"));

    Client().PhoneLogin("13800138000", code);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Client().isLogin);
    EXPECT_EQ(Client().token.size(), 64u);
    EXPECT_EQ(Client().openId.size(), 32u);
    EXPECT_FALSE(Client().uId.empty());
    EXPECT_EQ(Client().identityStatus, 2);
    EXPECT_EQ(Client().refuseCode, 0);
    EXPECT_EQ(Client().remainPlayTime, -1);
    EXPECT_TRUE(TipShown("Signed in"));
    engine::ProtectedStorage::Close();
    EXPECT_EQ(engine::ProtectedStorage::GetString("token"), Client().token);
    struct stat info {};
    ASSERT_EQ(::stat((engine::DataFolder::Path() / "protected.json").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    UseClosedPort();
    Client().PhoneLogin("13800138000", code);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(NetworkFailureShown());
    EXPECT_TRUE(Client().isLogin);
}

// Token login: the stored token signs in again; an unknown one is refused with a tip and empties
// the stored token; the transport failure changes nothing.
TEST_F(AccountRequestsTest, TokenLogin) {
    SignIn("13800138001");
    const std::string token = Client().token;
    const std::string openId = Client().openId;
    Client().isLogin = false;
    Client().openId.clear();
    Client().TokenLogin(token);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Client().isLogin);
    EXPECT_EQ(Client().openId, openId);

    UseClosedPort();
    Client().TokenLogin(token);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(NetworkFailureShown());
    EXPECT_TRUE(Client().isLogin);

    UseService(server_->BaseUrl());
    Client().TokenLogin("unknown");
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(Client().isLogin);
    EXPECT_TRUE(TipShown("[10] 登录已失效，请重新登录"));
    engine::ProtectedStorage::Close();
    EXPECT_EQ(engine::ProtectedStorage::GetString("token"), "");
}

// Sign-out: accepted, "[0] ok" as a tip and signed out; the signed-out token is then refused, by
// the heartbeat too, which marks the client offline.
TEST_F(AccountRequestsTest, SignOutAndHeartbeat) {
    SignIn("13800138002");
    const std::string token = Client().token;
    log_.Clear();
    Client().HeartBeat();
    ASSERT_TRUE(RunUntil([this] { return log_.Contains("Received: {\"code\":0"); }));
    EXPECT_FALSE(Client()._isOffline);

    Client().SignOut();
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(Client().isLogin);
    EXPECT_EQ(Client().token, "");
    EXPECT_TRUE(TipShown("[0] ok"));

    Client().token = token;
    Client().HeartBeat();
    ASSERT_TRUE(RunUntil([this] { return Client()._isOffline; }));
    EXPECT_TRUE(TipShown("[10] 登录已失效，请重新登录"));

    Client().SignOut();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(TipShown("[10] 登录已失效，请重新登录"));
    EXPECT_EQ(Client().token, token) << "a refused sign-out changes nothing";

    UseClosedPort();
    Client().SignOut();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(NetworkFailureShown());
}

// Identity: a valid number verifies; a number on the service's list stays pending, another fails;
// a malformed one is refused and resets the identity fields; the query reads the state back.
TEST_F(AccountRequestsTest, IdentityVerificationAndQuery) {
    // The clock stands still, so a second ticking over between two requests on a busy machine
    // takes nothing off the play time the query reads.
    const std::int64_t start = engine::UnixClock::Now();
    engine::UnixClock::SetSource([start] { return start; });
    SignIn("13800138003");
    std::ofstream(server_->Folder() / "identity-rules.txt")
        << "pending 11010119900307001X\nfailed 110101199003070029\n";

    Client().VerifyIdentity("张三", "11010119900307001x");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Client().identityStatus, 1);
    EXPECT_TRUE(MessageShown("实名认证中，请稍后查询。"));

    Client().VerifyIdentity("张三", "110101199003070029");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Client().identityStatus, 2);
    EXPECT_TRUE(MessageShown("实名认证失败"));

    Client().VerifyIdentity("张三", "110101199003070037");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Client().identityStatus, 0);
    EXPECT_EQ(Client().refuseCode, 0);
    EXPECT_TRUE(TipShown("实名认证成功"));

    SetAccount("13800138003", [](accountservice::Account& account) {
        account.refuseCode = 2;
        account.refuseMsg = "未成年人仅可在规定时间游戏";
        account.playTime = 120;
    });
    Client().QueryIdentity();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Client().refuseCode, 2);
    EXPECT_EQ(Client().refuseMsg, "未成年人仅可在规定时间游戏");
    EXPECT_EQ(Client().remainPlayTime, 120);

    Client().VerifyIdentity("张三", "12345");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Client().identityStatus, 2);
    EXPECT_EQ(Client().refuseCode, 1);
    EXPECT_EQ(Client().refuseMsg, "");
    EXPECT_EQ(Client().remainPlayTime, 0);
    EXPECT_TRUE(MessageShown("[2001] 姓名或身份证号码无效"));

    UseClosedPort();
    Client().QueryIdentity();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(NetworkFailureShown());
    EXPECT_EQ(Client().identityStatus, 2);
}

// A request more than 300 s old by the service's clock is refused; so is one with another secret.
TEST_F(AccountRequestsTest, TheServiceRefusesOldTimestampsAndWrongSignatures) {
    server_->Service().SetClockOffset(301);
    Client().GetVeryfyCode("13800138004");
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(MessageShown("[2] 请求已过期，请校准时间"));
    server_->Service().SetClockOffset(-299);
    Client().GetVeryfyCode("13800138004");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Client().GetVerifyCodeCountdown(), 60);
    server_->Service().SetClockOffset(0);

    Ruvan::AccountSettings wrong;
    wrong.baseUrl = server_->BaseUrl();
    wrong.appId = server_->Identity().appId;
    wrong.appSecret = std::string(32, 'e');
    wrong.trustedCertificate = server_->Identity().certificate;
    Ruvan::NetworkManager::SetSettings(wrong);
    Client().GetVeryfyCode("13800138005");
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(MessageShown("[1] 签名错误"));
}

}  // namespace

namespace {

// Through sign-in, identity and sign-out, neither the game's log nor the service's holds the
// token, the code, the phone number, the name, the identity number or the secret.
TEST_F(AccountRequestsTest, NoSecretInEitherLog) {
    const std::string phone = "13800138009";
    SignIn(phone);
    const std::string token = Client().token;
    const std::string code = LastCode();
    Client().VerifyIdentity("王五", "110101199003070053");
    ASSERT_TRUE(Settle());
    Client().QueryIdentity();
    ASSERT_TRUE(Settle());
    Client().HeartBeat();
    Client().SignOut();
    ASSERT_TRUE(Settle());

    std::ifstream file(server_->Folder() / "service.log");
    const std::string serviceLog((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string gameLog;
    for (const engine::LogEntry& entry : log_.Entries())
        gameLog += entry.text + "\n";
    ASSERT_NE(gameLog.find("Received: "), std::string::npos);
    for (const std::string& secret : {phone, code, token, std::string("王五"),
                                      std::string("110101199003070053"), server_->Identity().appSecret}) {
        EXPECT_EQ(gameLog.find(secret), std::string::npos) << secret;
        EXPECT_EQ(serviceLog.find(secret), std::string::npos) << secret;
    }
}

}  // namespace

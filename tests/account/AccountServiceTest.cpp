/*
 * Runs an account server inside the test process and hands signed requests straight to its
 * service, with no HTTP between them. Login chains the calls a sign-in needs: ask for a code, read
 * it back from the outbox file, then log in with it. The tests judge the JSON answers and the
 * files in the server's folder. Two clocks matter: the shift given to Ask moves the time a request
 * claims, while SetClockOffset moves the service's own. A jump past the accepted difference
 * therefore needs both moved by the same amount.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "account/client/AccountSignature.h"
#include "engine/services/JsonText.h"
#include "engine/services/UnixClock.h"
#include "tests/support/TempFolder.h"
#include "tools/account/AccountServer.h"
#include "tools/account/AdminCommand.h"

namespace {

using accountservice::AccountServer;

// The service's own rules, asked directly (signed as the client signs).
class AccountServiceTest : public ::testing::Test {
  protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so no test runs against a server
    // that did not start.
    void SetUp() override {
        server_ = std::make_unique<AccountServer>(folder_.Path() / "service");
        std::string problem;
        ASSERT_TRUE(server_->Start(0, problem)) << problem;
    }
    // The clock source is static and would outlive the test, so a clock stopped by one test must
    // be released before the next.
    void TearDown() override { engine::UnixClock::SetSource({}); }

    // Refusals also come as HTTP 200 with a non-zero "code", so this expects 200 for them too and
    // leaves "code" to the caller. A request meant to get another status has to call Handle
    // itself.
    nlohmann::json Ask(const std::string& path, const nlohmann::json& body, const std::string& token = "",
                       std::int64_t clockShift = 0) {
        // The same text goes into the header and the signature; with a shift of 301 at time 1000
        // both say "1301", so the signature stays valid and the time alone is off.
        const std::string timestamp = std::to_string(engine::UnixClock::Now() + clockShift);
        std::map<std::string, std::string> headers = {
            {"rv-appid", server_->Identity().appId},
            {"rv-timestamp", timestamp},
            {"rv-sign", Ruvan::AccountSignature::Sign(body, server_->Identity().appId,
                                                      server_->Identity().appSecret, timestamp)}};
        if (!token.empty()) headers["rv-token"] = token;
        const accountservice::ServiceAnswer answer = server_->Service().Handle(path, headers, body.dump());
        EXPECT_EQ(answer.status, 200) << answer.body;
        return engine::JsonText::Parse(answer.body);
    }

    // Takes the third word of the outbox's last line, whatever phone it belongs to: "T 13600136000
    // 123456" gives "123456". A file that cannot be opened or a shorter line gives an empty
    // string.
    std::string LastCode() const {
        std::ifstream outbox(server_->Folder() / "outbox.txt");
        std::string line;
        std::string last;
        while (std::getline(outbox, line))
            last = line;
        std::istringstream words(last);
        std::string when;
        std::string phone;
        std::string code;
        words >> when >> phone >> code;
        return code;
    }

    // The code request must come before LastCode, which reads what that request wrote. A second
    // call for the same number within 60 s would have its code request refused, so tests that log
    // in again spell out the steps.
    nlohmann::json Login(const std::string& phone) {
        EXPECT_EQ(Ask("/api/usersys/getVerifyCode", {{"phone_number", phone}, {"scene", 0}})["code"], 0);
        return Ask("/api/usersys/phoneLogin", {{"common_params", {{"device_id", nullptr}}},
                                               {"phone_number", phone},
                                               {"verify_code", LastCode()}});
    }

    testing_support::TempFolder folder_;
    // Declared after folder_ so that it is destroyed first, while the folder its files live in
    // still exists.
    std::unique_ptr<AccountServer> server_;
};

TEST_F(AccountServiceTest, FirstStartMakesOwnerOnlyIdentityAndCertificate) {
    EXPECT_EQ(server_->Identity().appId.size(), 8u);
    EXPECT_EQ(server_->Identity().appSecret.size(), 32u);
    // Sending a code puts a line in outbox.txt, so that file exists when the loop checks it.
    Login("13600136000");
    for (const char* name :
         {"service.json", "cert.pem", "key.pem", "accounts.sqlite", "outbox.txt", "service.log"}) {
        // The word "struct" is needed because stat is also the name of the function.
        struct stat info {};
        ASSERT_EQ(::stat((server_->Folder() / name).c_str(), &info), 0) << name;
        // The mask drops the file type bits: a regular file's 0100600 becomes 0600, read and write
        // for the owner alone.
        EXPECT_EQ(info.st_mode & 0777, 0600u) << name;
    }
    // A second start keeps the identity.
    const std::string appId = server_->Identity().appId;
    // Without this the second server would be built while the first still holds the same folder,
    // since assignment destroys the old one last.
    server_.reset();
    server_ = std::make_unique<AccountServer>(folder_.Path() / "service");
    std::string problem;
    ASSERT_TRUE(server_->Start(0, problem)) << problem;
    EXPECT_EQ(server_->Identity().appId, appId);
}

// Refusals: a wrong signature, a timestamp more than 300 s off, an unknown, signed-out or replaced
// token; a body that is not JSON gets HTTP 400.
TEST_F(AccountServiceTest, RefusesWhatItMust) {
    const nlohmann::json body = {{"phone_number", "13600136001"}, {"scene", 0}};
    EXPECT_EQ(Ask("/api/usersys/getVerifyCode", body, "", 301)["code"],
              accountservice::AccountService::kBadTimestamp);
    EXPECT_EQ(Ask("/api/usersys/getVerifyCode", body, "", -301)["code"],
              accountservice::AccountService::kBadTimestamp);
    // Built by hand because Ask would sign correctly; the app id and time are good, so the
    // signature is what gets refused.
    std::map<std::string, std::string> headers = {{"rv-appid", server_->Identity().appId},
                                                  {"rv-timestamp", std::to_string(engine::UnixClock::Now())},
                                                  {"rv-sign", std::string(32, '0')}};
    const auto badSign = server_->Service().Handle("/api/usersys/getVerifyCode", headers, body.dump());
    EXPECT_EQ(engine::JsonText::Parse(badSign.body)["code"], accountservice::AccountService::kBadSignature);
    // These carry the same bad signature yet get 400, so the body is read before the signature is
    // judged. "[1,2]" is valid JSON but not an object.
    for (const char* junk : {"", "not json", "[1,2]", "{\"a\":", "\xff\xfe"})
        EXPECT_EQ(server_->Service().Handle("/api/usersys/getVerifyCode", headers, junk).status, 400) << junk;

    EXPECT_EQ(Ask("/api/usersys/tokenLogin", {{"common_params", nlohmann::json::object()}}, "nope")["code"],
              accountservice::AccountService::kBadToken);
    // The refused requests above used this number too; they must not have started its 60 s wait,
    // or this login's code request would fail.
    const nlohmann::json first = Login("13600136001");
    ASSERT_EQ(first["code"], 0);
    const std::string firstToken = first["data"]["token"];
    const std::string openId = first["data"]["openid"];
    // Shows the token works before it is replaced, so the later refusal comes from the
    // replacement.
    EXPECT_EQ(Ask("/api/report/heartbeat", {{"openid", openId}, {"user_type", 0}}, firstToken)["code"], 0);
    // A new login replaces the token; the old one is refused from then on.
    EXPECT_EQ(Ask("/api/usersys/getVerifyCode", body, "", 61)["code"], 0);
    const nlohmann::json second = Ask("/api/usersys/phoneLogin", {{"common_params", {{"device_id", nullptr}}},
                                                                  {"phone_number", "13600136001"},
                                                                  {"verify_code", LastCode()}});
    ASSERT_EQ(second["code"], 0);
    // The openid belongs to the phone number's account and survives a new login; the token does
    // not.
    EXPECT_EQ(second["data"]["openid"], openId);
    EXPECT_EQ(Ask("/api/report/heartbeat", {{"openid", openId}, {"user_type", 0}}, firstToken)["code"],
              accountservice::AccountService::kBadToken);
    const std::string secondToken = second["data"]["token"];
    EXPECT_EQ(Ask("/api/usersys/signOut", {{"openid", openId}}, secondToken)["code"], 0);
    EXPECT_EQ(Ask("/api/report/heartbeat", {{"openid", openId}, {"user_type", 0}}, secondToken)["code"],
              accountservice::AccountService::kBadToken);
}

// Codes are 6 digits, valid for 5 minutes and used once; asking again within 60 s is refused.
TEST_F(AccountServiceTest, VerificationCodes) {
    // The spaces are deliberate: the login below sends the number without them and must still
    // match this code.
    const nlohmann::json ask = {{"phone_number", " 13600136002 "}, {"scene", 0}};
    const nlohmann::json sent = Ask("/api/usersys/getVerifyCode", ask);
    ASSERT_EQ(sent["code"], 0);
    EXPECT_EQ(sent["data"]["countdown"], 60);
    const std::string code = LastCode();
    ASSERT_EQ(code.size(), 6u);
    EXPECT_EQ(Ask("/api/usersys/getVerifyCode", ask)["code"], accountservice::AccountService::kTooSoon);
    EXPECT_EQ(Ask("/api/usersys/getVerifyCode", {{"phone_number", "12"}, {"scene", 0}})["code"],
              accountservice::AccountService::kBadPhone);
    const nlohmann::json login = {
        {"common_params", nlohmann::json::object()}, {"phone_number", "13600136002"}, {"verify_code", code}};
    // Both clocks move 301 s, so the timestamp is accepted and the refusal is about the code, one
    // second past its 300 s.
    server_->Service().SetClockOffset(301);
    EXPECT_EQ(Ask("/api/usersys/phoneLogin", login, "", 301)["code"],
              accountservice::AccountService::kBadCode);
    server_->Service().SetClockOffset(0);
    // The same code works once the clock is back, so the expired attempt did not use it up.
    EXPECT_EQ(Ask("/api/usersys/phoneLogin", login)["code"], 0);
    EXPECT_EQ(Ask("/api/usersys/phoneLogin", login)["code"], accountservice::AccountService::kBadCode)
        << "used once";
}

// The admin command sets any state of the gate; play time counts down between heartbeats.
TEST_F(AccountServiceTest, SetAccountAndPlayTime) {
    // The clock stands still but for the shifts, so a second ticking over a busy run changes no count.
    const std::int64_t start = engine::UnixClock::Now();
    engine::UnixClock::SetSource([start] { return start; });
    std::string problem;
    // Runs before the number's first login, on the folder of a running server; the login that
    // follows must report these values.
    ASSERT_EQ(
        accountservice::AdminCommand::SetAccount(server_->Folder(),
                                                 {"13600136003", "--identity-status", "1", "--refuse-code",
                                                  "2", "--refuse-msg", "休息一下", "--play-time", "120"},
                                                 problem),
        0)
        << problem;
    const nlohmann::json login = Login("13600136003");
    ASSERT_EQ(login["code"], 0);
    EXPECT_EQ(login["data"]["status"], 1);
    EXPECT_EQ(login["data"]["refuse_code"], 2);
    EXPECT_EQ(login["data"]["refuse_msg"], "休息一下");
    EXPECT_EQ(login["data"]["surplus_play_time"], 120);
    const std::string token = login["data"]["token"];
    const nlohmann::json beat = {{"openid", login["data"]["openid"]}, {"user_type", 0}};
    // 100 s after the login the heartbeat uses up 100 of the 120 s, which leaves 20.
    server_->Service().SetClockOffset(100);
    EXPECT_EQ(Ask("/api/report/heartbeat", beat, token, 100)["code"], 0);
    EXPECT_EQ(
        Ask("/api/antiAddiction/query", nlohmann::json::object(), token, 100)["data"]["surplus_play_time"],
        20);
    // Another 100 s against the 20 left stops at 0. It must not go below, because -1 stands for no
    // limit.
    server_->Service().SetClockOffset(200);
    EXPECT_EQ(
        Ask("/api/antiAddiction/query", nlohmann::json::object(), token, 200)["data"]["surplus_play_time"],
        0);

    // Changed while the player is signed in; the existing token sees the new value without another
    // login.
    ASSERT_EQ(accountservice::AdminCommand::SetAccount(server_->Folder(),
                                                       {"13600136003", "--play-time", "-1"}, problem),
              0);
    EXPECT_EQ(
        Ask("/api/antiAddiction/query", nlohmann::json::object(), token, 200)["data"]["surplus_play_time"],
        -1);
    EXPECT_EQ(accountservice::AdminCommand::SetAccount(server_->Folder(), {"13600136003", "--play-time", "x"},
                                                       problem),
              2);
}

// The log holds no code, token, phone number, name or identity number.
TEST_F(AccountServiceTest, LogHoldsNothingPersonal) {
    const nlohmann::json login = Login("13600136004");
    const std::string token = login["data"]["token"];
    // The answer is not checked here; the log line looked for below shows that the call was
    // accepted.
    Ask("/api/antiAddiction/verify",
        {{"name", "李四"}, {"id_num", "110101199003070037"}, {"device_id", nullptr}}, token);
    std::ifstream file(server_->Folder() / "service.log");
    const std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Proves that the log was written and read, since the searches below would also pass on an
    // empty text.
    EXPECT_NE(log.find("/api/antiAddiction/verify: code 0"), std::string::npos) << log;
    // An empty entry would be found at position 0 and fail, so a code or token that was not
    // obtained cannot slip through.
    for (const std::string& secret : {std::string("13600136004"), LastCode(), token, std::string("李四"),
                                      std::string("110101199003070037"), server_->Identity().appSecret})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

}  // namespace

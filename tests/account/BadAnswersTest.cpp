/*
 * Feeds the account client answers that are malformed, refused, late or undeliverable, and checks
 * what it keeps, shows and logs. A test typically sets the canned server's answers, points the
 * client at it with UseCanned, starts a request and runs frames until it has ended. Results are
 * read from the client's fields and from the log, where a shown message is an entry starting with
 * "Message: ". Fields and log carry over from one request to the next, so tests reset what they
 * compare. The fixture's real service stays up beside the canned one.
 */
#include <httplib.h>

#include <atomic>
#include <map>

#include "account/pops/UIWaitingPop.h"
#include "engine/net/HttpClient.h"
#include "engine/services/Files.h"
#include "framework/ui/RUIManager.h"
#include "tests/account/AccountFixture.h"
#include "tools/account/ServiceIdentity.h"

namespace {

using account_test::AccountFixture;

// A small HTTPS server of the tests that gives each path a fixed answer, made with the service's
// certificate machinery; the client trusts its certificate alone.
class CannedServer {
  public:
    // A default one, status 200 with no body, is also what a path without a set answer gets.
    struct Canned {
        int status = 200;
        std::string body;
        double delaySeconds = 0.0;
    };

    // Returns once the server is listening, so a request made right afterwards finds it. The
    // certificate and key must be on disk first, as the SSL server loads them from their paths.
    explicit CannedServer(const std::filesystem::path& folder) {
        std::string certificate;
        std::string key;
        std::string problem;
        EXPECT_TRUE(accountservice::ServiceIdentity::MakeCertificate(certificate, key, problem)) << problem;
        certificate_ = folder / "canned-cert.pem";
        const std::filesystem::path keyFile = folder / "canned-key.pem";
        EXPECT_TRUE(engine::Files::WritePrivate(certificate_, certificate));
        EXPECT_TRUE(engine::Files::WritePrivate(keyFile, key));
        server_ = std::make_unique<httplib::SSLServer>(certificate_.c_str(), keyFile.c_str());
        // Runs on the server's own threads and reads answers_ without a lock, which is why answers
        // are set while no request is open.
        server_->Post(R"(/api/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            const Canned canned = answers_.count(request.path) != 0 ? answers_.at(request.path) : Canned{};
            const auto until =
                std::chrono::steady_clock::now() + std::chrono::duration<double>(canned.delaySeconds);
            // Waits in 5 ms slices so that shutdown can cut a long delay short.
            while (!stopping_ && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            response.status = canned.status;
            // A body-less answer such as 204 gets no content type either.
            if (!canned.body.empty()) response.set_content(canned.body, "application/json");
        });
        // Binding before the thread starts makes the port known to BaseUrl as soon as the
        // constructor returns.
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The flag goes first to release handlers still in their delay, then stop ends the listening
    // loop so that join can return. Destroying the thread unjoined would end the process.
    ~CannedServer() {
        stopping_ = true;
        server_->stop();
        thread_.join();
    }

    // Set before the requests are made.
    void Answer(const std::string& path, Canned canned) { answers_[path] = std::move(canned); }
    std::string BaseUrl() const { return "https://127.0.0.1:" + std::to_string(port_); }
    const std::filesystem::path& Certificate() const { return certificate_; }

  private:
    std::filesystem::path certificate_;
    std::unique_ptr<httplib::SSLServer> server_;
    std::map<std::string, Canned> answers_;
    // Atomic because the test's thread sets it while handler threads poll it.
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    int port_ = 0;
};

class BadAnswersTest : public AccountFixture {
  protected:
    // The base goes first because Folder() comes from the fixture; TearDown undoes the two in
    // reverse.
    void SetUp() override {
        AccountFixture::SetUp();
        canned_ = std::make_unique<CannedServer>(Folder().Path());
    }
    void TearDown() override {
        canned_.reset();
        AccountFixture::TearDown();
    }
    // The id and secret can be arbitrary since the canned server checks no signature. The trusted
    // certificate has to be its own, or the connection fails before an answer is read.
    void UseCanned() {
        Ruvan::AccountSettings settings;
        settings.baseUrl = canned_->BaseUrl();
        settings.appId = "Ab3dE6g8";
        settings.appSecret = "0123456789abcdef0123456789abcdef";
        settings.trustedCertificate = canned_->Certificate();
        Ruvan::NetworkManager::SetSettings(settings);
    }
    // rfind with position 0 tests for a prefix; used where the rest of the message varies.
    bool MessageStartsWith(const std::string& start) const {
        for (const engine::LogEntry& entry : log_.Entries())
            if (entry.text.rfind("Message: " + start, 0) == 0) return true;
        return false;
    }
    int Messages() const {
        int count = 0;
        for (const engine::LogEntry& entry : log_.Entries())
            count += entry.text.rfind("Message: ", 0) == 0 ? 1 : 0;
        return count;
    }

    std::unique_ptr<CannedServer> canned_;
};

constexpr const char* kSignOut = "/api/usersys/signOut";
constexpr const char* kQuery = "/api/antiAddiction/query";
constexpr const char* kVerifyCode = "/api/usersys/getVerifyCode";

// "{}" with HTTP 200 is accepted with no data; 204 with nothing is logged and does nothing; a
// refusal reads "[5] abc".
TEST_F(BadAnswersTest, EmptyObjectNoContentAndRefusal) {
    canned_->Answer(kSignOut, {200, "{}", 0.0});
    canned_->Answer(kQuery, {204, "", 0.0});
    canned_->Answer(kVerifyCode, {200, R"({"code": 5, "msg": "abc"})", 0.0});
    UseCanned();
    Ruvan::NetworkManager& client = Client();
    // Signed in by hand: the canned server does not look at tokens, so no login is needed.
    client.isLogin = true;
    client.token = "kept";
    client.SignOut();
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(client.isLogin);
    // "{}" has neither code nor message, so the tip shows code 0 followed by an empty text.
    EXPECT_TRUE(TipShown("[0] "));

    client.identityStatus = 0;
    client.QueryIdentity();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(log_.Contains("Received: "));
    EXPECT_EQ(client.identityStatus, 0);
    // Counts from the start of the test, so it also shows that the sign-out's tip was not a
    // message.
    EXPECT_EQ(Messages(), 0);

    client.GetVeryfyCode("13800138000");
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(MessageShown("[5] abc"));
    EXPECT_EQ(client.GetVerifyCodeCountdown(), 3);
}

// Answers that cannot be read end the request with a logged error and no message; the fields
// applied before the fault stay.
TEST_F(BadAnswersTest, MalformedAnswers) {
    struct Case {
        const char* body;
        int identityStatus;
        int refuseCode;
    };
    // The last two columns are the fields expected afterwards. In the fourth and fifth rows
    // "status" is applied before "refuse_code" fails: 99999999999 exceeds a 32-bit int's
    // 2147483647, and null is no number. In the last row the text "0" as code fails before "data"
    // is reached, so the status stays 0.
    const Case cases[] = {
        {"not json", 0, 0},
        {"[1]", 0, 0},
        {R"({"code": 0, "data": "x"})", 0, 0},
        {R"({"code": 0, "data": {"status": 1, "refuse_code": 99999999999}})", 1, 0},
        {R"({"code": 0, "data": {"status": 1, "refuse_code": null}})", 1, 0},
        {R"({"code": "0", "data": {"status": 1}})", 0, 0},
    };
    Ruvan::NetworkManager& client = Client();
    for (const Case& c : cases) {
        canned_->Answer(kQuery, {200, c.body, 0.0});
        UseCanned();
        // Reset for each row, so that a 1 can come from this row's answer alone; clearing the log
        // does the same for the error and message counts.
        client.identityStatus = 0;
        client.refuseCode = 0;
        log_.Clear();
        client.QueryIdentity();
        ASSERT_TRUE(Settle()) << c.body;
        EXPECT_EQ(client.identityStatus, c.identityStatus) << c.body;
        EXPECT_EQ(client.refuseCode, c.refuseCode) << c.body;
        EXPECT_GE(log_.Count(engine::LogLevel::Error), 1) << c.body;
        EXPECT_EQ(Messages(), 0) << c.body;
        // A faulty answer must still give back its wait, or the waiting pop-up would stay open.
        EXPECT_EQ(client._waitCount, 0) << c.body;
    }
}

// A verify-code answer without "data" unlocks the button at once.
TEST_F(BadAnswersTest, AcceptedWithoutDataAppliesNothing) {
    canned_->Answer(kVerifyCode, {200, R"({"code": 0})", 0.0});
    UseCanned();
    Client().GetVeryfyCode("13800138000");
    ASSERT_TRUE(Settle());
    EXPECT_LE(Client().GetVerifyCodeCountdown(), 0);
}

// Transport failures: an HTTP error status (no network hint), a certificate that does not verify
// and an address that is not HTTPS (network errors, with the hint).
TEST_F(BadAnswersTest, TransportFailures) {
    // The body would pass as accepted, so the status alone makes this a failure.
    canned_->Answer(kQuery, {500, R"({"code": 0})", 0.0});
    UseCanned();
    Ruvan::NetworkManager& client = Client();
    client.QueryIdentity();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(MessageShown("Error: HTTP/1.1 500"));

    // The real service, whose certificate is not the one trusted.
    Ruvan::AccountSettings other;
    // Address, id and secret are the real service's own; the trusted certificate is the one
    // mismatch, so the failure comes from verification.
    other.baseUrl = server_->BaseUrl();
    other.appId = server_->Identity().appId;
    other.appSecret = server_->Identity().appSecret;
    other.trustedCertificate = canned_->Certificate();
    Ruvan::NetworkManager::SetSettings(other);
    // The message from the 500 also starts with "Error: " and would satisfy the check below.
    log_.Clear();
    client.QueryIdentity();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(MessageStartsWith("Error: "));
    EXPECT_TRUE(log_.Contains("Please check your network connection and try again."));
    EXPECT_FALSE(log_.Contains("Received:")) << "nothing was read from an unverified peer";

    other.baseUrl = "http://127.0.0.1:" + server_->BaseUrl().substr(server_->BaseUrl().rfind(':') + 1);
    Ruvan::NetworkManager::SetSettings(other);
    log_.Clear();
    client.QueryIdentity();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(MessageStartsWith(std::string("Error: ") + engine::HttpClient::kNotHttpsError + "\r\n\r\n"));
}

// A service that never answers: the request ends after its 10 s with the network hint.
TEST_F(BadAnswersTest, TimeOutAfterTenSeconds) {
    // 12 s is longer than the client's 10 s, so the answer cannot arrive before the client gives
    // up.
    canned_->Answer(kQuery, {200, "{}", 12.0});
    UseCanned();
    const auto started = std::chrono::steady_clock::now();
    Client().QueryIdentity();
    // The 20 s limit leaves room for the whole timeout.
    ASSERT_TRUE(RunUntil([this] { return Client()._waitCount <= 0; }, 20.0));
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Half a second of slack below 10 s; staying under 12 s shows that the client ended the wait,
    // not the late answer.
    EXPECT_GE(waited, 9.5);
    EXPECT_LT(waited, 12.0);
    EXPECT_TRUE(MessageStartsWith("Error: "));
    EXPECT_TRUE(log_.Contains("Please check your network connection and try again."));
}

// Two requests open at once: the waiting pop-up stays until the later answer.
TEST_F(BadAnswersTest, WaitingPopUpClosesAfterTheLastAnswer) {
    // The one second delay keeps this request open while the second one is answered.
    canned_->Answer(kQuery, {200, "{}", 1.0});
    UseCanned();
    Client().QueryIdentity();
    // Switches the settings with the first request still under way; that one goes on waiting for
    // the canned answer.
    UseService(server_->BaseUrl());
    Client().GetVeryfyCode("13800138000");
    // A count of 1 means that one of the two requests has ended.
    ASSERT_TRUE(RunUntil([this] { return Client()._waitCount == 1; }));
    const auto* pop =
        Ruvan::RUIManager::GetUI<Ruvan::UIWaitingPop>(Ruvan::RUIManager::UINameEnum::UIWaitingPop);
    ASSERT_NE(pop, nullptr);
    // Gives a close wrongly begun by the first answer time to show.
    Runtime().RunFor(0.25, kFrame);
    EXPECT_TRUE(pop->isOnScreen);
    ASSERT_TRUE(Settle());
    // Lets the pop-up finish closing after the last answer before it is checked.
    Runtime().RunFor(1.0, kFrame);
    EXPECT_FALSE(pop->isOnScreen);
}

}  // namespace

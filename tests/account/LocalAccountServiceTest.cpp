#include <gtest/gtest.h>
#include <signal.h>

#include "account/client/LocalAccountService.h"
#include "engine/services/Log.h"
#include "tests/support/TempFolder.h"

namespace {

using Ruvan::LocalAccountService;

// The game's own service: started on a free port, its identity and certificate read from its
// folder, stopped again; the same folder keeps its identity on the next start.
TEST(LocalAccountServiceTest, StartsReadsItsIdentityAndStops) {
    const testing_support::TempFolder folder;
    const engine::LogCapture log;
    LocalAccountService service;
    const auto settings = service.Start(STONETOWER_ACCOUNT_PROGRAM, folder.Path() / "account-service");
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(settings->baseUrl.rfind("https://127.0.0.1:", 0), 0u);
    EXPECT_EQ(settings->appId.size(), 8u);
    EXPECT_EQ(settings->trustedCertificate, folder.Path() / "account-service" / "cert.pem");
    EXPECT_TRUE(service.IsRunning());
    service.Stop();
    EXPECT_FALSE(service.IsRunning());
    const auto again = service.Start(STONETOWER_ACCOUNT_PROGRAM, folder.Path() / "account-service");
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->appId, settings->appId);
    EXPECT_FALSE(log.Contains(settings->appSecret));
}

// A program that is missing or a port that is taken: nothing, logged, and nothing left running.
TEST(LocalAccountServiceTest, AServiceThatCannotStartGivesNothing) {
    const testing_support::TempFolder folder;
    const engine::LogCapture log;
    LocalAccountService missing;
    EXPECT_FALSE(missing.Start(folder.Path() / "no-such-program", folder.Path() / "a").has_value());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is missing"));

    LocalAccountService first;
    const auto settings = first.Start(STONETOWER_ACCOUNT_PROGRAM, folder.Path() / "b");
    ASSERT_TRUE(settings.has_value());
    const int port = std::stoi(settings->baseUrl.substr(settings->baseUrl.rfind(':') + 1));
    LocalAccountService second;
    EXPECT_FALSE(second.Start(STONETOWER_ACCOUNT_PROGRAM, folder.Path() / "c", port).has_value());
    EXPECT_FALSE(second.IsRunning());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "did not start"));
}

TEST(LocalAccountServiceTest, ReadsOnlyItsListeningLine) {
    EXPECT_EQ(LocalAccountService::AddressOfLine("listening on https://127.0.0.1:4433"),
              "https://127.0.0.1:4433");
    EXPECT_EQ(LocalAccountService::AddressOfLine("listening on https://example.com:4433"), "");
    EXPECT_EQ(LocalAccountService::AddressOfLine("hello"), "");
}

}  // namespace

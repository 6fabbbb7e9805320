/*
 * Exercises the services around stored secrets and web requests: protected storage and private
 * files, the clock, random identifiers and the HTTPS-only client. The open storage and the clock
 * source are static state, so they are reset before the next test can see them. Nothing here needs
 * a network.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/net/HttpClient.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Files.h"
#include "engine/services/ProtectedStorage.h"
#include "engine/services/UniqueId.h"
#include "engine/services/UnixClock.h"
#include "tests/support/EngineFixture.h"

namespace {

class CredentialServicesTest : public testing_support::EngineFixture {
  protected:
    // Closing drops the values held in memory, so none reach the next test.
    ~CredentialServicesTest() override { engine::ProtectedStorage::Close(); }

    // Gives the permission bits alone, or 0 when stat fails, which no expected mode equals.
    static unsigned Mode(const std::filesystem::path& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? static_cast<unsigned>(info.st_mode & 0777) : 0u;
    }
};

// Values are kept only by Save, in an owner-only file, and read back by a new process.
TEST_F(CredentialServicesTest, ProtectedStorageIsOwnerOnlyAndExplicit) {
    engine::ProtectedStorage::Close();
    engine::ProtectedStorage::SetString("token", "t0k3n");
    EXPECT_FALSE(engine::Files::Exists(engine::DataFolder::Path() / "protected.json"));
    ASSERT_TRUE(engine::ProtectedStorage::Save());
    EXPECT_EQ(Mode(engine::DataFolder::Path() / "protected.json"), 0600u);
    // Plays the part of a restart: after Close the value can come only from the saved file.
    engine::ProtectedStorage::Close();
    EXPECT_EQ(engine::ProtectedStorage::GetString("token"), "t0k3n");
    EXPECT_EQ(engine::ProtectedStorage::GetString("other"), "");

    ASSERT_TRUE(engine::Files::WritePrivate(Folder().Path() / "key.pem", "k"));
    EXPECT_EQ(Mode(Folder().Path() / "key.pem"), 0600u);
}

TEST_F(CredentialServicesTest, ClockAndIds) {
    engine::UnixClock::SetSource([] { return std::int64_t{42}; });
    EXPECT_EQ(engine::UnixClock::Now(), 42);
    // A null source brings the system clock back, which the next check tells from the fixed 42.
    engine::UnixClock::SetSource(nullptr);
    EXPECT_GT(engine::UnixClock::Now(), 1700000000);
    const std::string id = engine::UniqueId::New();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(id, engine::UniqueId::New());
    EXPECT_EQ(engine::UniqueId::NewDigits(6).find_first_not_of("0123456789"), std::string::npos);
}

// Only HTTPS goes out: anything else ends at once as a network error, nothing sent.
TEST_F(CredentialServicesTest, HttpClientRefusesWhatIsNotHttps) {
    // Two wrong schemes, an https address without a host, and a host without a scheme.
    for (const char* url : {"http://127.0.0.1:1/api", "ftp://example/x", "https://", "127.0.0.1"}) {
        const auto exchange = engine::HttpClient::Post({url, "{}", {}, 10.0});
        ASSERT_TRUE(exchange->IsDone()) << url;
        EXPECT_TRUE(exchange->Response().networkError) << url;
        EXPECT_EQ(exchange->Response().error, engine::HttpClient::kNotHttpsError) << url;
    }
}

}  // namespace

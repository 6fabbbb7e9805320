#include <gtest/gtest.h>

#include "account/client/AccountSignature.h"

namespace {

using Ruvan::AccountSignature;

constexpr const char* kAppId = "Ab3dE6g8";
constexpr const char* kSecret = "0123456789abcdef0123456789abcdef";
constexpr const char* kTimestamp = "1767225600";

// The phone login's body: its 13 "common_params" stand at the top level, a device value the
// platform cannot give is signed as empty text, and the name "common_params" itself is not signed.
TEST(AccountSignatureTest, PhoneLoginSignsTheFlattenedMembersInOrdinalOrder) {
    const nlohmann::json body = {{"common_params",
                                  {{"app_account", ""},
                                   {"app_role_id", ""},
                                   {"app_version", "0.1.0"},
                                   {"carrier", nullptr},
                                   {"device_id", "d0d0"},
                                   {"device_model", nullptr},
                                   {"manufacturer", nullptr},
                                   {"network_type", nullptr},
                                   {"os", "Linux"},
                                   {"os_version", "6.1"},
                                   {"screen_height", 1920},
                                   {"screen_width", 1080},
                                   {"channel_id", "0"}}},
                                 {"phone_number", "13800138000"},
                                 {"verify_code", "123456"}};
    EXPECT_EQ(
        AccountSignature::PreImage(body, kAppId, kSecret, kTimestamp),
        "app_account=&app_role_id=&app_version=0.1.0&appid=Ab3dE6g8&"
        "appsecret=0123456789abcdef0123456789abcdef&carrier=&channel_id=0&device_id=d0d0&device_model=&"
        "manufacturer=&network_type=&os=Linux&os_version=6.1&phone_number=13800138000&screen_height=1920&"
        "screen_width=1080&timestamp=1767225600&verify_code=123456");
    // Computed apart from this code (Python's hashlib over the text above).
    EXPECT_EQ(AccountSignature::Sign(body, kAppId, kSecret, kTimestamp), "ab748c38cb73c33f010d8ac76a82f116");
}

TEST(AccountSignatureTest, VerifyCodeAndEmptyBodies) {
    const nlohmann::json body = {{"phone_number", "13800138000"}, {"scene", 0}};
    EXPECT_EQ(AccountSignature::PreImage(body, kAppId, kSecret, kTimestamp),
              "appid=Ab3dE6g8&appsecret=0123456789abcdef0123456789abcdef&phone_number=13800138000&scene=0&"
              "timestamp=1767225600");
    EXPECT_EQ(AccountSignature::Sign(body, kAppId, kSecret, kTimestamp), "e75de511b3c0b8af41aa277273b0d623");
    // The identity query sends an empty object: only the three added members are signed.
    EXPECT_EQ(AccountSignature::PreImage(nlohmann::json::object(), kAppId, kSecret, kTimestamp),
              "appid=Ab3dE6g8&appsecret=0123456789abcdef0123456789abcdef&timestamp=1767225600");
}

// A nested member of the same name as a top-level one replaces it; only one level is flattened.
TEST(AccountSignatureTest, NestedMembersReplaceTopLevelOnes) {
    const nlohmann::json body = {{"device_id", "outer"}, {"inner", {{"device_id", "inner"}}}};
    EXPECT_EQ(
        AccountSignature::PreImage(body, kAppId, kSecret, kTimestamp),
        "appid=Ab3dE6g8&appsecret=0123456789abcdef0123456789abcdef&device_id=inner&timestamp=1767225600");
}

TEST(AccountSignatureTest, Md5MatchesTheReferenceVectors) {
    EXPECT_EQ(AccountSignature::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(AccountSignature::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(AccountSignature::Md5Hex("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
}

}  // namespace

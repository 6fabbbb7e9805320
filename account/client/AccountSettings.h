#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Ruvan {

// Where the account service is and how the client identifies itself: never part of the repository.
// They come from the environment (STONETOWER_ACCOUNT_URL, STONETOWER_ACCOUNT_APPID,
// STONETOWER_ACCOUNT_SECRET and, optionally, STONETOWER_ACCOUNT_CA, a certificate to trust alone),
// else from "account.json" in the data folder ({"url", "appid", "secret", "ca"}); with neither the
// game starts its own local service.
struct AccountSettings {
    std::string baseUrl;
    std::string appId;
    std::string appSecret;  // used only inside the signature
    std::filesystem::path trustedCertificate;

    static constexpr const char* kFileName = "account.json";

    // Nothing when no setting is given at all; settings that are given but unusable are logged
    // (never with the secret) and give nothing too.
    static std::optional<AccountSettings> FromEnvironmentOrFile();
    // True when the environment or the data folder gives any account setting.
    static bool AnyGiven();
    // The service's answer of its own identity ("service.json" of its data folder) and its
    // certificate, for a service started by the game.
    static std::optional<AccountSettings> FromServiceFolder(const std::filesystem::path& folder,
                                                            const std::string& baseUrl);

    static bool IsAppId(const std::string& text);
    static bool IsAppSecret(const std::string& text);
};

}  // namespace Ruvan

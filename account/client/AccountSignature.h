#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace Ruvan {

// The signature of an account request: the body's members with "appid", "appsecret" and
// "timestamp" added, members that are objects replaced by their own members (one level), ordered
// by name, joined as "name=value&..." and digested with MD5. The service checks it the same way.
class AccountSignature {
  public:
    // The joined text that is digested. Texts stand as they are, whole numbers in decimal, null as
    // empty text.
    static std::string PreImage(const nlohmann::json& body, const std::string& appId,
                                const std::string& appSecret, const std::string& timestamp);
    // 32 lower-case hexadecimal digits.
    static std::string Sign(const nlohmann::json& body, const std::string& appId,
                            const std::string& appSecret, const std::string& timestamp);
    static std::string Md5Hex(const std::string& text);
};

}  // namespace Ruvan

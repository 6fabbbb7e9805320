/*
 * Computes the signature of an account request from its JSON body, the application's id and
 * secret, and a timestamp. PreImage flattens these into one sorted text, with ValueText writing
 * the single values, and Sign passes that text to Md5Hex. No state is kept, so equal inputs give
 * equal signatures.
 */
#include "account/client/AccountSignature.h"

#include <openssl/evp.h>

#include <cstdio>
#include <map>

namespace Ruvan {
namespace {

std::string ValueText(const nlohmann::json& value) {
    if (value.is_null()) return {};
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return value.dump();
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    // Fractions and lists are not part of any request; written as JSON they still sign the same
    // on both sides.
    return value.dump();
}

}  // namespace

// For the body {"openid":"u1","user_type":0}, id "A", secret "S" and timestamp "5" this gives
// "appid=A&appsecret=S&openid=u1&timestamp=5&user_type=0".
std::string AccountSignature::PreImage(const nlohmann::json& body, const std::string& appId,
                                       const std::string& appSecret, const std::string& timestamp) {
    // std::map orders the names by their bytes, which is the ordinal order.
    std::map<std::string, std::string> members;
    if (body.is_object()) {
        for (const auto& [name, value] : body.items())
            if (!value.is_object()) members[name] = ValueText(value);
    }
    // Later writes win on equal names: these three replace plain body members, and the inner
    // members added below come last.
    members["appid"] = appId;
    members["appsecret"] = appSecret;
    members["timestamp"] = timestamp;
    if (body.is_object()) {
        for (const auto& [name, value] : body.items()) {
            if (!value.is_object()) continue;
            for (const auto& [inner, innerValue] : value.items())
                members[inner] = ValueText(innerValue);
        }
    }
    std::string joined;
    for (const auto& [name, value] : members) {
        if (!joined.empty()) joined += '&';
        joined += name + "=" + value;
    }
    return joined;
}

std::string AccountSignature::Sign(const nlohmann::json& body, const std::string& appId,
                                   const std::string& appSecret, const std::string& timestamp) {
    return Md5Hex(PreImage(body, appId, appSecret, timestamp));
}

std::string AccountSignature::Md5Hex(const std::string& text) {
    // Sized for the largest digest of the library; MD5 fills 16 bytes, which the loop writes as 32
    // digits.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    std::string hex;
    // Two digits and the terminating zero. The padding in "%02x" matters: a byte of 10 must give
    // "0a", not "a".
    char pair[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

}  // namespace Ruvan

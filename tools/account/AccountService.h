#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/account/AccountStore.h"
#include "tools/account/ServiceIdentity.h"
#include "tools/account/ServiceLog.h"

namespace accountservice {

// The answer to one request: HTTP status and body.
struct ServiceAnswer {
    int status = 200;
    std::string body;
};

// The seven requests as the service answers them. Every request it can parse gets HTTP 200 and a
// JSON object; a wrong signature, a timestamp more than kTimestampWindow seconds off, an unknown
// application id and an unknown, signed-out or replaced token are refusals (a non-zero "code" and
// a "msg"); a body that is not a JSON object gets HTTP 400.
class AccountService {
  public:
    static constexpr std::int64_t kTimestampWindow = 300;
    static constexpr std::int64_t kCodeLifetime = 300;
    static constexpr std::int64_t kCodeCountdown = 60;
    static constexpr int kCodeDigits = 6;
    // The most play counted between two heartbeats (the client sends one every 300 to 360 s).
    static constexpr std::int64_t kLongestCountedGap = 720;

    // Refusal codes.
    static constexpr int kBadSignature = 1;
    static constexpr int kBadTimestamp = 2;
    static constexpr int kBadAppId = 3;
    static constexpr int kBadToken = 10;
    static constexpr int kBadPhone = 1001;
    static constexpr int kTooSoon = 1002;
    static constexpr int kBadCode = 1003;
    static constexpr int kBadIdentity = 2001;

    AccountService(ServiceIdentity identity, AccountStore& store, ServiceLog& log,
                   std::filesystem::path folder);

    // `headers` by lower-case name.
    ServiceAnswer Handle(const std::string& path, const std::map<std::string, std::string>& headers,
                         const std::string& body);

    // Seconds added to the service's clock (tests move it).
    void SetClockOffset(std::int64_t seconds) { clockOffset_ = seconds; }
    std::int64_t Now() const;

    // The identity rules file: lines "pending NUMBER" or "failed NUMBER".
    static constexpr const char* kIdentityRulesFile = "identity-rules.txt";
    static constexpr const char* kOutboxFile = "outbox.txt";
    // 17 digits and a last digit or X (either case).
    static bool IsIdNumberForm(const std::string& number);

  private:
    nlohmann::json Refusal(int code, const std::string& msg) const;
    nlohmann::json Accepted(nlohmann::json data = nullptr) const;
    nlohmann::json PlayerData(const Account& account) const;

    nlohmann::json GetVerifyCode(const nlohmann::json& body);
    nlohmann::json PhoneLogin(const nlohmann::json& body);
    nlohmann::json TokenLogin(const std::string& token);
    nlohmann::json HeartBeat(const std::string& token, const nlohmann::json& body);
    nlohmann::json SignOut(const std::string& token);
    nlohmann::json Verify(const std::string& token, const nlohmann::json& body);
    nlohmann::json Query(const std::string& token);

    // The active token's record and account; nothing when the token is unknown, signed out or
    // replaced.
    std::optional<std::pair<TokenRecord, Account>> ActiveToken(const std::string& token);
    // Play time counted down to now for that token (also stored).
    Account CountPlayTime(const std::string& token, const TokenRecord& record, Account account);
    std::optional<int> IdentityRuleFor(const std::string& number) const;
    void SendCode(const std::string& phone, const std::string& code) const;

    ServiceIdentity identity_;
    AccountStore& store_;
    ServiceLog& log_;
    std::filesystem::path folder_;
    std::atomic<std::int64_t> clockOffset_{0};
};

}  // namespace accountservice

#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

struct sqlite3;

namespace accountservice {

// One player's account as the service keeps it.
struct Account {
    std::string phone;
    std::string openId;
    std::string uId;
    int identityStatus = 2;  // 0 verified, 1 pending, 2 not verified or failed
    int refuseCode = 0;
    std::string refuseMsg;
    std::optional<std::int64_t> playTime;  // seconds left; none: unlimited
};

// A login token and whose it is.
struct TokenRecord {
    enum class State { Active = 0, SignedOut = 1, Replaced = 2 };
    std::string phone;
    State state = State::Active;
    std::int64_t lastBeat = 0;  // when play time was last counted
};

// Accounts, tokens, pending codes and identity states in SQLite ("accounts.sqlite" of the data
// folder). Every call holds one lock, so the server's threads may share it.
class AccountStore {
  public:
    AccountStore() = default;
    AccountStore(const AccountStore&) = delete;
    AccountStore& operator=(const AccountStore&) = delete;
    ~AccountStore();

    bool Open(const std::filesystem::path& file, std::string& problem);

    std::optional<Account> FindAccount(const std::string& phone);
    // The account of the phone, made (with a new openid and uid) when there is none.
    Account FindOrCreateAccount(const std::string& phone);
    void SaveAccount(const Account& account);

    // When the current code for the phone was issued; nothing when there is none.
    std::optional<std::int64_t> CodeIssuedAt(const std::string& phone);
    void PutCode(const std::string& phone, const std::string& code, std::int64_t issuedAt);
    // True, and the code used up, when it is the phone's code and was issued at or after `since`.
    bool TakeCode(const std::string& phone, const std::string& code, std::int64_t since);

    // A new active token for the phone; its earlier active tokens become replaced.
    std::string IssueToken(const std::string& phone, std::int64_t now);
    std::optional<TokenRecord> FindToken(const std::string& token);
    void SetTokenState(const std::string& token, TokenRecord::State state);
    void SetTokenBeat(const std::string& token, std::int64_t when);

  private:
    bool Exec(const char* sql);

    sqlite3* db_ = nullptr;
    std::recursive_mutex mutex_;
};

}  // namespace accountservice

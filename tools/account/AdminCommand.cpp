/*
 * Applies one set-account command to the account database in the data folder. The phone number
 * comes first, then option and value pairs that change an in-memory Account. The store is written
 * once, after the last pair, so an error in any pair returns before the changes of earlier ones
 * are saved.
 */
#include "tools/account/AdminCommand.h"

#include <charconv>
#include <optional>

#include "tools/account/AccountStore.h"

namespace accountservice {
namespace {

// The whole text has to be a number: "60" gives 60, while "60s", "+60", an empty text and a value
// beyond long long give nothing.
std::optional<long long> Number(const std::string& text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

int AdminCommand::SetAccount(const std::filesystem::path& folder, const std::vector<std::string>& arguments,
                             std::string& problem) {
    if (arguments.empty() || arguments[0].rfind("--", 0) == 0) {
        problem = "set-account needs a phone number";
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    AccountStore store;
    if (!store.Open(folder / "accounts.sqlite", problem)) return 2;
    Account account = store.FindOrCreateAccount(arguments[0]);
    for (std::size_t i = 1; i < arguments.size(); i += 2) {
        const std::string& option = arguments[i];
        if (i + 1 >= arguments.size()) {
            problem = option + " needs a value";
            return 2;
        }
        const std::string& value = arguments[i + 1];
        if (option == "--refuse-msg") {
            account.refuseMsg = value;
            continue;
        }
        // Options other than --refuse-msg have their value parsed before their name is looked at,
        // so "--foo bar" is reported as needing a whole number and "--foo 1" as unknown.
        const std::optional<long long> number = Number(value);
        if (!number || *number < -2147483648LL || *number > 2147483647LL) {
            problem = option + " needs a whole number";
            return 2;
        }
        if (option == "--identity-status") {
            account.identityStatus = static_cast<int>(*number);
        } else if (option == "--refuse-code") {
            account.refuseCode = static_cast<int>(*number);
        } else if (option == "--play-time") {
            // Any negative number, not just -1, removes the limit; 0 is kept as no seconds left.
            account.playTime = *number < 0 ? std::nullopt : std::optional<std::int64_t>(*number);
        } else {
            problem = "unknown option " + option;
            return 2;
        }
    }
    store.SaveAccount(account);
    return 0;
}

}  // namespace accountservice

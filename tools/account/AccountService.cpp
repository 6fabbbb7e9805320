/*
 * Answers the account requests: code by phone, login by code or token, heartbeat, sign-out and
 * identity check. Handle is the way in: it checks the application id, the timestamp and the
 * signature in that order, then passes the body or token to the method for the path. Methods that
 * need a login go through ActiveToken first, and most then through CountPlayTime, which uses up
 * the account's remaining time. Accounts, tokens and codes live in the AccountStore; the data
 * folder holds the outbox for codes and the identity rules.
 */
#include "tools/account/AccountService.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "account/client/AccountSignature.h"
#include "engine/services/JsonText.h"
#include "engine/services/UniqueId.h"
#include "engine/services/UnixClock.h"

namespace accountservice {
namespace {

// Looks for the exact key, so names must be in lower case as Handle's callers pass them. A missing
// header and an empty one look the same to the checks.
std::string Header(const std::map<std::string, std::string>& headers, const char* name) {
    const auto found = headers.find(name);
    return found == headers.end() ? std::string() : found->second;
}

std::string TextMember(const nlohmann::json& body, const char* name) {
    // The contains test must come first: indexing a const JSON object with an absent key is
    // undefined. A member of another type counts as absent, so a phone number sent as a JSON
    // number is refused.
    if (!body.contains(name) || !body[name].is_string()) return {};
    return body[name].get<std::string>();
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// 5 to 20 digits, optionally after one "+".
bool IsPhoneNumber(const std::string& phone) {
    // "+12345" has 5 digits after the sign and passes; "+1234" has 4 and fails.
    const std::size_t digitsFrom = !phone.empty() && phone.front() == '+' ? 1 : 0;
    const std::size_t digits = phone.size() - digitsFrom;
    if (digits < 5 || digits > 20) return false;
    return std::all_of(phone.begin() + static_cast<std::ptrdiff_t>(digitsFrom), phone.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<std::int64_t> Seconds(const std::string& text) {
    // Any 18-digit number fits in 64 bits, whose limit is about 9.2e18, so neither the parse nor
    // the later subtraction of the clock can overflow.
    if (text.empty() || text.size() > 18) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so "12a" ends early and is turned
    // down. It does accept a minus sign, hence the test for negative values.
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

bool IsBlank(const std::string& text) {
    return Trimmed(text).empty();
}

}  // namespace

AccountService::AccountService(ServiceIdentity identity, AccountStore& store, ServiceLog& log,
                               std::filesystem::path folder)
    : identity_(std::move(identity)), store_(store), log_(log), folder_(std::move(folder)) {}

std::int64_t AccountService::Now() const {
    // The offset shifts every time rule at once: request window, code lifetime, countdown and play
    // time.
    return engine::UnixClock::Now() + clockOffset_.load();
}

bool AccountService::IsIdNumberForm(const std::string& number) {
    // Checks the form only; neither the date within the number nor its check digit is worked out.
    if (number.size() != 18) return false;
    for (std::size_t i = 0; i < 17; ++i)
        if (number[i] < '0' || number[i] > '9') return false;
    const char last = number[17];
    return (last >= '0' && last <= '9') || last == 'X' || last == 'x';
}

nlohmann::json AccountService::Refusal(int code, const std::string& msg) const {
    return {{"code", code}, {"msg", msg}, {"data", nullptr}};
}

nlohmann::json AccountService::Accepted(nlohmann::json data) const {
    return {{"code", 0}, {"msg", "ok"}, {"data", std::move(data)}};
}

nlohmann::json AccountService::PlayerData(const Account& account) const {
    // An account without a play time limit is reported as -1, which keeps it apart from 0, where
    // the time is used up.
    return {{"status", account.identityStatus},
            {"refuse_code", account.refuseCode},
            {"refuse_msg", account.refuseMsg},
            {"surplus_play_time", account.playTime ? *account.playTime : -1}};
}

ServiceAnswer AccountService::Handle(const std::string& path,
                                     const std::map<std::string, std::string>& headers,
                                     const std::string& bodyText) {
    // The body is parsed before anything else because the signature is computed over its JSON
    // content.
    const nlohmann::json body = engine::JsonText::Parse(bodyText);
    if (!body.is_object()) {
        log_.Write(path + ": HTTP 400, the body is not a JSON object");
        return {400, R"({"code":400,"msg":"bad request"})"};
    }
    nlohmann::json answer;
    const std::string appId = Header(headers, "rv-appid");
    const std::string timestampText = Header(headers, "rv-timestamp");
    const std::optional<std::int64_t> timestamp = Seconds(timestampText);
    // From here on a refusal is an ordinary answer: HTTP 200 with a non-zero code in the body.
    if (appId != identity_.appId) {
        answer = Refusal(kBadAppId, "应用无效");
    } else if (!timestamp || std::llabs(*timestamp - Now()) > kTimestampWindow) {
        answer = Refusal(kBadTimestamp, "请求已过期，请校准时间");
    } else if (Ruvan::AccountSignature::Sign(body, identity_.appId, identity_.appSecret, timestampText) !=
               Header(headers, "rv-sign")) {
        answer = Refusal(kBadSignature, "签名错误");
    } else {
        // May be empty, as the code request and the phone login need no token; the other methods
        // refuse an empty one through ActiveToken.
        const std::string token = Header(headers, "rv-token");
        if (path == "/api/usersys/getVerifyCode") {
            answer = GetVerifyCode(body);
        } else if (path == "/api/usersys/phoneLogin") {
            answer = PhoneLogin(body);
        } else if (path == "/api/usersys/tokenLogin") {
            answer = TokenLogin(token);
        } else if (path == "/api/report/heartbeat") {
            answer = HeartBeat(token, body);
        } else if (path == "/api/usersys/signOut") {
            answer = SignOut(token);
        } else if (path == "/api/antiAddiction/verify") {
            answer = Verify(token, body);
        } else if (path == "/api/antiAddiction/query") {
            answer = Query(token);
        } else {
            return {404, R"({"code":404,"msg":"not found"})"};
        }
    }
    // The log gets the path and the result code only, so tokens, phone numbers and codes stay out
    // of it.
    log_.Write(path + ": code " + std::to_string(answer["code"].get<int>()));
    // Compact and with non-ASCII text left as it is. With the replace handler, invalid UTF-8
    // becomes a replacement character; the default would throw.
    return {200, answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)};
}

std::optional<std::pair<TokenRecord, Account>> AccountService::ActiveToken(const std::string& token) {
    // A token counts only if it is known, in the Active state and its phone still has an account;
    // callers turn any other case into kBadToken.
    if (token.empty()) return std::nullopt;
    const std::optional<TokenRecord> record = store_.FindToken(token);
    if (!record || record->state != TokenRecord::State::Active) return std::nullopt;
    std::optional<Account> account = store_.FindAccount(record->phone);
    if (!account) return std::nullopt;
    return std::make_pair(*record, *account);
}

Account AccountService::CountPlayTime(const std::string& token, const TokenRecord& record, Account account) {
    const std::int64_t now = Now();
    // Without a limit there is nothing to count down, but the beat below is still moved on.
    if (account.playTime) {
        // A longer gap than two heartbeats is time the game was not running.
        const std::int64_t played = std::clamp<std::int64_t>(now - record.lastBeat, 0, kLongestCountedGap);
        account.playTime = std::max<std::int64_t>(0, *account.playTime - played);
        store_.SaveAccount(account);
    }
    // Moving the beat to now keeps the next call from counting the same seconds again.
    store_.SetTokenBeat(token, now);
    return account;
}

void AccountService::SendCode(const std::string& phone, const std::string& code) const {
    // The stand-in for the text message: the player reads the code from this owner-only file.
    const std::filesystem::path outbox = folder_ / kOutboxFile;
    const std::string line = std::to_string(Now()) + " " + phone + " " + code + "\n";
    // The mode 0600 applies only when the file is created. O_APPEND puts each write at the end, so
    // codes from several requests follow one another, and O_NOFOLLOW refuses a symbolic link in
    // the file's place.
    const int fd = ::open(outbox.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return;
    [[maybe_unused]] const ssize_t written = ::write(fd, line.data(), line.size());
    ::close(fd);
}

nlohmann::json AccountService::GetVerifyCode(const nlohmann::json& body) {
    const std::string phone = Trimmed(TextMember(body, "phone_number"));
    if (!IsPhoneNumber(phone)) return Refusal(kBadPhone, "手机号码无效");
    const std::int64_t now = Now();
    // With a code issued at 1000, a request at 1059 is refused and one at 1060 gets a new code. A
    // login deletes the stored code and so ends the wait as well.
    if (const auto issued = store_.CodeIssuedAt(phone); issued && now - *issued < kCodeCountdown)
        return Refusal(kTooSoon, "请求过于频繁，请稍后再试");
    const std::string code = engine::UniqueId::NewDigits(kCodeDigits);
    // Stored before it is sent, so the code already works when the player reads it.
    store_.PutCode(phone, code, now);
    SendCode(phone, code);
    return Accepted({{"countdown", kCodeCountdown}});
}

nlohmann::json AccountService::PhoneLogin(const nlohmann::json& body) {
    const std::string phone = Trimmed(TextMember(body, "phone_number"));
    const std::string code = Trimmed(TextMember(body, "verify_code"));
    if (!IsPhoneNumber(phone)) return Refusal(kBadPhone, "手机号码无效");
    // TakeCode gets the oldest issue time still accepted: at 1300 a code from 1000 is just valid,
    // at 1301 it is not. Success uses the code up, so this stays the last check before the login.
    if (code.empty() || !store_.TakeCode(phone, code, Now() - kCodeLifetime))
        return Refusal(kBadCode, "验证码错误或已过期");
    const Account account = store_.FindOrCreateAccount(phone);
    // Also marks the phone's earlier active tokens as replaced, so a login here ends the session
    // elsewhere.
    const std::string token = store_.IssueToken(phone, Now());
    nlohmann::json data = {{"openid", account.openId}, {"uid", account.uId}, {"token", token}};
    // Merged into the same object, so the player fields sit beside the token rather than in a
    // nested one.
    data.update(PlayerData(account));
    return Accepted(std::move(data));
}

nlohmann::json AccountService::TokenLogin(const std::string& token) {
    const auto active = ActiveToken(token);
    if (!active) return Refusal(kBadToken, "登录已失效，请重新登录");
    // A new session: the time since the last one is not play.
    store_.SetTokenBeat(token, Now());
    const Account& account = active->second;
    nlohmann::json data = {{"openid", account.openId}, {"uid", account.uId}, {"token", token}};
    data.update(PlayerData(account));
    return Accepted(std::move(data));
}

nlohmann::json AccountService::HeartBeat(const std::string& token, const nlohmann::json& body) {
    const auto active = ActiveToken(token);
    // The token alone is not enough: the openid in the body must belong to the same account.
    if (!active || TextMember(body, "openid") != active->second.openId)
        return Refusal(kBadToken, "登录已失效，请重新登录");
    CountPlayTime(token, active->first, active->second);
    return Accepted();
}

nlohmann::json AccountService::SignOut(const std::string& token) {
    const auto active = ActiveToken(token);
    if (!active) return Refusal(kBadToken, "登录已失效，请重新登录");
    // Counts the time since the last beat before the state changes; afterwards the token is no
    // longer active and nothing would count it.
    CountPlayTime(token, active->first, active->second);
    store_.SetTokenState(token, TokenRecord::State::SignedOut);
    return Accepted();
}

std::optional<int> AccountService::IdentityRuleFor(const std::string& number) const {
    // Read anew for each check, so edits apply without a restart. If the file cannot be opened,
    // the loop ends at once and no rule applies.
    std::ifstream rules(folder_ / kIdentityRulesFile);
    std::string line;
    while (std::getline(rules, line)) {
        std::istringstream words(line);
        std::string kind;
        std::string listed;
        if (!(words >> kind >> listed)) continue;
        // Both sides get a capital X, so a listed number ending in x matches a request ending in
        // X.
        std::string upper = listed;
        for (char& c : upper)
            c = c == 'x' ? 'X' : c;
        std::string asked = number;
        for (char& c : asked)
            c = c == 'x' ? 'X' : c;
        if (upper != asked) continue;
        // The first matching line with a known kind decides; a matching line with another kind is
        // passed over.
        if (kind == "pending") return 1;
        if (kind == "failed") return 2;
    }
    return std::nullopt;
}

nlohmann::json AccountService::Verify(const std::string& token, const nlohmann::json& body) {
    const auto active = ActiveToken(token);
    if (!active) return Refusal(kBadToken, "登录已失效，请重新登录");
    const std::string name = TextMember(body, "name");
    const std::string number = TextMember(body, "id_num");
    if (IsBlank(name) || !IsIdNumberForm(number)) return Refusal(kBadIdentity, "姓名或身份证号码无效");
    // Work on with the returned account: SaveAccount below writes the play time too, and the copy
    // in active still holds the value from before the count.
    Account account = CountPlayTime(token, active->first, active->second);
    // No rule means 0; a pending rule gives 1 and a failed one 2, which is also the status the
    // database gives a new account.
    account.identityStatus = IdentityRuleFor(number).value_or(0);
    store_.SaveAccount(account);
    return Accepted(PlayerData(account));
}

nlohmann::json AccountService::Query(const std::string& token) {
    const auto active = ActiveToken(token);
    if (!active) return Refusal(kBadToken, "登录已失效，请重新登录");
    // Counts first, so the reported time is correct up to this moment and not just to the last
    // heartbeat.
    const Account account = CountPlayTime(token, active->first, active->second);
    return Accepted(PlayerData(account));
}

}  // namespace accountservice

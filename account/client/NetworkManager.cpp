/*
 * Keeps the player's account session: it sends signed requests to the account service, applies the
 * answers to the login and identity fields, and shows the outcome. Each request runs as a
 * coroutine that calls Send, waits for the exchange, passes it to Receive and then changes the
 * fields. Update does the timed work once StartNetwork has enabled it: going back to the main
 * screen, renewing a login and sending heart beats. SetSettings must come before any request,
 * because address, id and secret are empty texts until then.
 */
#include "account/client/NetworkManager.h"

#include <cmath>
#include <ctime>

#include "account/client/AccountAnswer.h"
#include "account/client/AccountSignature.h"
#include "account/pops/AccountPopText.h"
#include "account/pops/UIWaitingPop.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/net/HttpClient.h"
#include "engine/services/DevicePresets.h"
#include "engine/services/Log.h"
#include "engine/services/ProtectedStorage.h"
#include "engine/services/UnixClock.h"
#include "engine/text/Localization.h"
#include "framework/singletons/RManagerState.h"
#include "framework/status/RGameManager.h"
#include "framework/ui/RUIManager.h"

namespace Ruvan {
namespace {

struct State {
    // process-long: the build's settings, set once at start-up
    std::optional<AccountSettings> settings;
    // Gives URL_SERVER and APPID something to refer to when there are no settings, as they return
    // references.
    std::string noText;
};
RManagerState<State> state("NetworkManager");

using UI = RUIManager::UINameEnum;

constexpr float kTipY = 480.0f;

// The timers of this class are set and compared with this clock; they must not be mixed with the
// Unix time that GetTimeStamp sends.
float Now() {
    return engine::Time::UnscaledTime();
}

void ShowMessage(const std::string& text) {
    AccountPopText::ShowMessage(text);
}

void ShowTip(const std::string& text) {
    RUIManager::OpenATips(UI::UIWarningTip, text, engine::Vector2(0.0f, kTipY));
}

// A pop-up's name closes the top of the pop-up stack, whatever it is: close only one that is up.
void CloseIfShown(UI name) {
    const RUIBase* pop = RUIManager::GetUI<RUIBase>(name);
    if (pop != nullptr && pop->isOnScreen) RUIManager::CloseUI(name);
}

// A missing value stays in the body as null instead of being left out, and the signature then
// counts it as empty text, such as "carrier=".
nlohmann::json OrNull(const std::optional<std::string>& value) {
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

nlohmann::json OrNull(const std::optional<int>& value) {
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

}  // namespace

void NetworkManager::SetSettings(std::optional<AccountSettings> settings) {
    state->settings = std::move(settings);
    // Reads the stored settings, since the parameter has been moved from. Clearing the settings
    // passes an empty path, so the certificate of earlier ones is not kept.
    engine::HttpClient::SetTrustedCertificate(state->settings ? state->settings->trustedCertificate
                                                              : std::filesystem::path());
}

const std::string& NetworkManager::URL_SERVER() {
    return state->settings ? state->settings->baseUrl : state->noText;
}

const std::string& NetworkManager::APPID() {
    return state->settings ? state->settings->appId : state->noText;
}

// The once-a-minute check: at most one of its steps acts in one run.
void NetworkManager::Update() {
    if (!isNetworkEnabled) return;
    const float now = Now();
    if (now - _timerRoutine < kRoutineInterval) return;
    _timerRoutine = now;
    const bool atHome = RGameManager::GetCurrStatus() == GameStatusEnum::MainUI;
    // Comes first: a player who is not logged in is sent to the main screen before a login renewal
    // or a heart beat is considered.
    if (!isLogin && !atHome) {
        RGameManager::ChangeStatus(GameStatusEnum::MainUI);
        return;
    }
    // A negative remainPlayTime skips this step. The time counts from the moment it was received:
    // 600 seconds received at 100 are over after 700, and the first check after that acts on it.
    if (remainPlayTime >= 0 && now - _timerAntiAddictionCheckTime > static_cast<float>(remainPlayTime) &&
        !atHome) {
        remainPlayTime = 0;
        RGameManager::ChangeStatus(GameStatusEnum::MainUI);
        return;
    }
    // Set by a refused heart beat. The login is tried once per refusal; isLogin is left as it was,
    // so heart beats go on if this login gets no answer.
    if (_isOffline) {
        _isOffline = false;
        TokenLogin(token);
        return;
    }
    if (!isLogin) return;
    if (now - _timerLastHeartBeat > HEARTBEAT_INTERVAL) {
        // Restarted on sending, not on the answer; HeartBeatRequest moves it back when the
        // transport fails.
        _timerLastHeartBeat = now;
        HeartBeat();
    }
}

void NetworkManager::StartNetwork() {
    // A repeated call must not restart the timers of a running session.
    if (isNetworkEnabled) return;
    isNetworkEnabled = true;
    // The first check and the first heart beat are measured from here, so neither happens at once.
    const float now = Now();
    _timerLastHeartBeat = now;
    _timerAntiAddictionCheckTime = now;
    _timerRoutine = now;
    _isOffline = false;
}

// Update stops acting, but requests already sent still run to their end and apply their answers.
void NetworkManager::StopNetwork() {
    isNetworkEnabled = false;
}

int NetworkManager::GetVerifyCodeCountdown() const {
    // With a lock of 60 seconds set 12.5 seconds ago this gives 48. It is not floored: after 70
    // seconds it gives -10, so callers must take zero or less as over.
    return static_cast<int>(std::ceil(_verifyCodeCountdown - (Now() - _timerLastVerifyCode)));
}

// The public request methods return at once; the outcome shows later in the fields and pop-ups.
void NetworkManager::GetVeryfyCode(const std::string& phoneNumber) {
    StartCoroutine(GetVeryfyCodeRequest(phoneNumber));
}

void NetworkManager::PhoneLogin(const std::string& phoneNumber, const std::string& verifyCode) {
    // Cleared so that Update does not start a token login beside this one.
    _isOffline = false;
    StartCoroutine(PhoneLoginRequest(phoneNumber, verifyCode));
}

void NetworkManager::TokenLogin(const std::string& tokenString) {
    _isOffline = false;
    StartCoroutine(TokenLoginRequest(tokenString));
}

void NetworkManager::HeartBeat() {
    StartCoroutine(HeartBeatRequest());
}

void NetworkManager::SignOut() {
    _isOffline = false;
    StartCoroutine(SignOutRequest());
}

void NetworkManager::VerifyIdentity(const std::string& name, const std::string& idNumber) {
    StartCoroutine(VerifyIdentityRequest(name, idNumber));
}

void NetworkManager::QueryIdentity() {
    StartCoroutine(QueryIdentityRequest());
}

void NetworkManager::ShowWaitingPop() {
    // Counts overlapping requests: with two under way, the first answer lowers the count to 1 and
    // the pop-up stays until the second.
    ++_waitCount;
    const auto* pop = RUIManager::GetUI<UIWaitingPop>(UI::UIWaitingPop);
    if (pop == nullptr || !pop->isOnScreen) RUIManager::OpenUI(UI::UIWaitingPop);
}

// Not floored at 0: the pop-up closes whenever the count is not positive.
void NetworkManager::HideWaitingPop() {
    --_waitCount;
    if (_waitCount <= 0) RUIManager::CloseUI(UI::UIWaitingPop);
}

std::string NetworkManager::GetTimeStamp() {
    return std::to_string(engine::UnixClock::Now());
}

// Takes the calendar fields of `time` as local time: gmtime_r splits them unchanged and mktime
// reads them as local. In a zone 8 hours ahead of UTC, 08:00 becomes the timestamp of 00:00 UTC. A
// tm_isdst of -1 lets mktime find out about summer time itself.
std::int64_t NetworkManager::TimeToTimeStamp(RDateTime time) {
    // floor rather than a plain cast, so times before 1970 round down too: half a second before
    // the epoch becomes -1, not 0.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(time).time_since_epoch().count();
    const std::time_t asUtc = static_cast<std::time_t>(seconds);
    std::tm fields{};
    gmtime_r(&asUtc, &fields);
    fields.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&fields));
}

// The way back from TimeToTimeStamp: localtime_r gives the local fields and timegm packs them as
// if they were UTC. Timestamp 0 in a zone 8 hours ahead becomes 08:00 on 1 January 1970.
RDateTime NetworkManager::TimeStampToTime(std::int64_t tick) {
    const std::time_t seconds = static_cast<std::time_t>(tick);
    std::tm local{};
    localtime_r(&seconds, &local);
    const std::time_t asUtc = timegm(&local);
    return RDateTime(std::chrono::seconds(asUtc));
}

std::string NetworkManager::GetMD5Sign(const nlohmann::json& data, const std::string& timestamp) {
    const std::string& secret = state->settings ? state->settings->appSecret : state->noText;
    return AccountSignature::Sign(data, APPID(), secret, timestamp);
}

// The logins send these nested under "common_params"; the signature lifts them to the same level
// as the other members.
nlohmann::json NetworkManager::CommonParams() {
    const engine::DevicePresets device = engine::DevicePresets::Current();
    nlohmann::json params = nlohmann::json::object();
    params["app_account"] = "";
    params["app_role_id"] = "";
    params["app_version"] = engine::Application::Version();
    params["carrier"] = OrNull(device.carrier);
    params["device_id"] = OrNull(device.deviceId);
    params["device_model"] = OrNull(device.deviceModel);
    params["manufacturer"] = OrNull(device.manufacturer);
    params["network_type"] = OrNull(device.networkType);
    params["os"] = OrNull(device.os);
    params["os_version"] = OrNull(device.osVersion);
    params["screen_height"] = OrNull(device.screenHeight);
    params["screen_width"] = OrNull(device.screenWidth);
    params["channel_id"] = "0";
    return params;
}

// `tokenHeader` may be null, which leaves the header out. It is read before Send returns, so a
// pointer to the caller's local is enough.
std::shared_ptr<engine::HttpExchange> NetworkManager::Send(const char* path, const nlohmann::json& body,
                                                           const std::string* tokenHeader,
                                                           bool showsWaiting) {
    engine::HttpRequest request;
    request.url = URL_SERVER() + path;
    request.body = body.dump();
    // Taken once and used for both the signature and the header; two readings could fall into
    // different seconds, and the signature would no longer match.
    const std::string timestamp = GetTimeStamp();
    request.headers.emplace_back("Content-Type", "application/json");
    request.headers.emplace_back("RV-Sign", GetMD5Sign(body, timestamp));
    request.headers.emplace_back("RV-Appid", APPID());
    if (tokenHeader != nullptr) request.headers.emplace_back("RV-Token", *tokenHeader);
    request.headers.emplace_back("RV-Timestamp", timestamp);
    // The caller must pass the same `showsWaiting` to Receive, or the count of open waits goes
    // wrong.
    if (showsWaiting) ShowWaitingPop();
    request.timeoutSeconds = kTimeoutSeconds;
    return engine::HttpClient::Post(std::move(request));
}

// Must run once per exchange, after it is done. It shows and logs transport failures itself, so a
// caller just has to stop on that kind; empty and malformed answers come back without any message
// to the player.
AccountAnswer NetworkManager::Receive(engine::HttpExchange& exchange, bool showsWaiting, bool logsAnswer,
                                      bool tipFailure) {
    // Done before the failure test, so the waiting count also goes down when the request failed.
    if (showsWaiting) HideWaitingPop();
    const engine::HttpResponse& response = exchange.Response();
    const long code = response.code;
    // A code of 0 without an error flag goes on to be read as an answer, while a 404 or 503 counts
    // as a transport failure.
    if (response.networkError || response.httpError || (code != 200 && code != 204 && code != 0)) {
        AccountAnswer failed;
        failed.kind = AccountAnswer::Kind::Transport;
        failed.networkError = response.networkError;
        // A 503 without an error text is shown as "Error: HTTP/1.1 503".
        const std::string description =
            response.error.empty() ? "HTTP/1.1 " + std::to_string(code) : response.error;
        failed.failureText = "Error: " + description;
        // The hint to check the network goes into the message form, not into the tip that heart
        // beats use.
        if (response.networkError && !tipFailure)
            failed.failureText +=
                "\r\n\r\n" + engine::Localization::GetTranslation("PROMPT_NETWORK_CHECKING");
        engine::Log::Warning(failed.failureText);
        if (tipFailure) {
            ShowTip(failed.failureText);
        } else {
            ShowMessage(failed.failureText);
        }
        return failed;
    }
    // The logins' answers carry the token.
    if (logsAnswer) engine::Log::Info("Received: " + response.text);
    return AccountAnswer::FromText(response.text);
}

// Members that are absent keep their old values. Reading stops at the first one of a wrong type,
// and those before it stay applied. The answer's code is not looked at, which leaves the caller to
// undo a refused login through SignedOut.
bool NetworkManager::ApplyLoginData(const AccountAnswer& answer) {
    bool present = false;
    std::string text;
    if (!answer.ReadText("openid", text, present)) return false;
    if (present) openId = text;
    if (!answer.ReadText("uid", text, present)) return false;
    if (present) uId = text;
    if (!answer.ReadText("token", text, present)) return false;
    if (present) token = text;
    return ApplyIdentityData(answer);
}

bool NetworkManager::ApplyIdentityData(const AccountAnswer& answer) {
    bool present = false;
    int number = 0;
    std::string text;
    if (!answer.ReadInt("status", number, present)) return false;
    if (present) identityStatus = number;
    if (!answer.ReadInt("refuse_code", number, present)) return false;
    if (present) refuseCode = number;
    if (!answer.ReadText("refuse_msg", text, present)) return false;
    if (present) refuseMsg = text;
    if (!answer.ReadInt("surplus_play_time", number, present)) return false;
    // The value and its timer change together, because Update measures the remaining time from
    // this moment. An answer without the member leaves both running on.
    if (present) {
        remainPlayTime = number;
        _timerAntiAddictionCheckTime = Now();
    }
    return true;
}

void NetworkManager::StoreToken() {
    engine::ProtectedStorage::SetString(kTokenKey, token);
    engine::ProtectedStorage::Save();
}

// Storing the emptied token also replaces the saved one. The identity fields and the remaining
// play time are not touched.
void NetworkManager::SignedOut() {
    isLogin = false;
    token.clear();
    openId.clear();
    uId.clear();
    StoreToken();
}

// Follows the status just applied, so ApplyIdentityData has to run first. The failed status leaves
// the identity pop-up open, while the others close it; an unlisted status closes it without a
// message.
void NetworkManager::IdentityOutcome() {
    switch (identityStatus) {
        case 0:
            ShowTip("实名认证成功");
            CloseIfShown(UI::UIIdentityPop);
            break;
        case 1:
            ShowMessage("实名认证中，请稍后查询。");
            CloseIfShown(UI::UIIdentityPop);
            break;
        case 2:
            ShowMessage("实名认证失败");
            break;
        default:
            CloseIfShown(UI::UIIdentityPop);
            break;
    }
}

// The request coroutines take their texts by value: they go on after the caller has returned, when
// a reference could point at a text that is gone.
engine::Routine NetworkManager::GetVeryfyCodeRequest(std::string phoneNumber) {
    const nlohmann::json body = {{"phone_number", phoneNumber}, {"scene", 0}};
    const auto exchange = Send(API_GET_VERIFY_CODE, body, nullptr, true);
    // The condition holds a plain pointer: the routine's own handle keeps the exchange alive.
    co_await engine::WaitUntil{[raw = exchange.get()] { return raw->IsDone(); }};
    const AccountAnswer answer = Receive(*exchange, true, true, false);
    if (answer.kind != AccountAnswer::Kind::Answered) co_return;
    int countdown = 0;
    bool present = false;
    if (!answer.ReadInt("countdown", countdown, present)) co_return;
    // The lock starts for accepted and refused requests alike. An accepted answer without
    // "countdown" gives a lock of 0; a refused one uses kRefusedCodeLock whatever countdown it
    // carries.
    _timerLastVerifyCode = Now();
    if (answer.code == 0) {
        _verifyCodeCountdown = static_cast<float>(countdown);
    } else {
        _verifyCodeCountdown = kRefusedCodeLock;
        ShowMessage(answer.RefusalText());
    }
}

engine::Routine NetworkManager::PhoneLoginRequest(std::string phoneNumber, std::string verifyCode) {
    const nlohmann::json body = {
        {"common_params", CommonParams()}, {"phone_number", phoneNumber}, {"verify_code", verifyCode}};
    const auto exchange = Send(API_PHONE_LOGIN, body, nullptr, true);
    // The condition holds a plain pointer: the routine's own handle keeps the exchange alive.
    co_await engine::WaitUntil{[raw = exchange.get()] { return raw->IsDone(); }};
    const AccountAnswer answer = Receive(*exchange, true, false, false);
    if (answer.kind != AccountAnswer::Kind::Answered) co_return;
    // Has to come before StoreToken, which saves the token that this call takes from the answer.
    if (!ApplyLoginData(answer)) co_return;
    if (answer.code == 0) {
        isLogin = true;
        StoreToken();
        ShowTip(engine::Localization::GetTranslation("PROMPT_LOGIN_SUCCEED"));
        CloseIfShown(UI::UILoginPop);
    } else {
        // Wipes what ApplyLoginData may just have written, and the saved token with it.
        SignedOut();
        ShowMessage(answer.RefusalText());
    }
}

// Runs the same course as the phone login, with the token in the header instead of number and
// code. Update passes the member `token`, so the copy in the parameter also keeps the sent text
// apart from later changes to that member.
engine::Routine NetworkManager::TokenLoginRequest(std::string tokenString) {
    const nlohmann::json body = {{"common_params", CommonParams()}};
    const auto exchange = Send(API_TOKEN_LOGIN, body, &tokenString, true);
    // The condition holds a plain pointer: the routine's own handle keeps the exchange alive.
    co_await engine::WaitUntil{[raw = exchange.get()] { return raw->IsDone(); }};
    const AccountAnswer answer = Receive(*exchange, true, false, false);
    if (answer.kind != AccountAnswer::Kind::Answered) co_return;
    if (!ApplyLoginData(answer)) co_return;
    if (answer.code == 0) {
        isLogin = true;
        StoreToken();
        ShowTip(engine::Localization::GetTranslation("PROMPT_LOGIN_SUCCEED"));
    } else {
        SignedOut();
        ShowTip(answer.RefusalText());
    }
}

engine::Routine NetworkManager::HeartBeatRequest() {
    const nlohmann::json body = {{"openid", openId}, {"user_type", 0}};
    // A copy of the token as it stands when the request starts; the member may change while the
    // answer is awaited.
    const std::string tokenHeader = token;
    const auto exchange = Send(API_HEART_BEAT, body, &tokenHeader, false);
    // The condition holds a plain pointer: the routine's own handle keeps the exchange alive.
    co_await engine::WaitUntil{[raw = exchange.get()] { return raw->IsDone(); }};
    const AccountAnswer answer = Receive(*exchange, false, true, true);
    if (answer.kind == AccountAnswer::Kind::Transport) {
        // Sets the timer back so that the next beat falls due after kHeartBeatRetry instead of the
        // full interval. With an interval of 300 and a retry of 60, a failure at 1000 sets it to
        // 760, and 300 seconds are exceeded just after 1060. Update sends it at its first check
        // from then on.
        _timerLastHeartBeat = Now() - HEARTBEAT_INTERVAL + kHeartBeatRetry;
        co_return;
    }
    if (answer.kind != AccountAnswer::Kind::Answered) co_return;
    if (answer.code != 0) {
        // Leaves isLogin and the token alone; the next check in Update uses that token to log in
        // again.
        _isOffline = true;
        ShowTip(answer.RefusalText());
    }
}

engine::Routine NetworkManager::SignOutRequest() {
    const nlohmann::json body = {{"openid", openId}};
    const std::string tokenHeader = token;
    const auto exchange = Send(API_SIGN_OUT, body, &tokenHeader, true);
    // The condition holds a plain pointer: the routine's own handle keeps the exchange alive.
    co_await engine::WaitUntil{[raw = exchange.get()] { return raw->IsDone(); }};
    const AccountAnswer answer = Receive(*exchange, true, true, false);
    if (answer.kind != AccountAnswer::Kind::Answered) co_return;
    // A refused sign-out keeps the session and the saved token. The tip below appears in both
    // cases, so a success shows "[0]" and the message.
    if (answer.code == 0) SignedOut();
    ShowTip(answer.RefusalText());
}

engine::Routine NetworkManager::VerifyIdentityRequest(std::string name, std::string idNumber) {
    // The list of name and value pairs becomes a JSON object. A device id that is not known stays
    // null.
    const nlohmann::json body = {
        {"name", name}, {"id_num", idNumber}, {"device_id", CommonParams()["device_id"]}};
    const std::string tokenHeader = token;
    const auto exchange = Send(API_ID_VERIFY, body, &tokenHeader, true);
    // The condition holds a plain pointer: the routine's own handle keeps the exchange alive.
    co_await engine::WaitUntil{[raw = exchange.get()] { return raw->IsDone(); }};
    const AccountAnswer answer = Receive(*exchange, true, true, false);
    if (answer.kind != AccountAnswer::Kind::Answered) co_return;
    IdentityAnswered(answer);
}

engine::Routine NetworkManager::QueryIdentityRequest() {
    // An explicit object, since a default json value would be sent as "null". The signature then
    // covers the id, secret and timestamp alone, and the token header says whose identity is asked
    // for.
    const nlohmann::json body = nlohmann::json::object();
    const std::string tokenHeader = token;
    const auto exchange = Send(API_ID_QUERY, body, &tokenHeader, true);
    // The condition holds a plain pointer: the routine's own handle keeps the exchange alive.
    co_await engine::WaitUntil{[raw = exchange.get()] { return raw->IsDone(); }};
    const AccountAnswer answer = Receive(*exchange, true, true, false);
    if (answer.kind != AccountAnswer::Kind::Answered) co_return;
    IdentityAnswered(answer);
}

// Shared by the identity check and its query. The fields are applied before the code is looked at,
// because IdentityOutcome reads identityStatus.
void NetworkManager::IdentityAnswered(const AccountAnswer& answer) {
    if (!ApplyIdentityData(answer)) return;
    if (answer.code == 0) {
        IdentityOutcome();
        return;
    }
    // A refusal overrides whatever status the answer carried and counts as failed. With no play
    // time left, the next check in Update sends a player who is elsewhere to the main screen.
    identityStatus = 2;
    refuseCode = 1;
    refuseMsg.clear();
    remainPlayTime = 0;
    ShowMessage(answer.RefusalText());
}

STONETOWER_COMPONENT(NetworkManager, c) {
    (void)c;
}

}  // namespace Ruvan

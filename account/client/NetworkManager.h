#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "account/client/AccountSettings.h"
#include "engine/core/Routine.h"
#include "framework/save/RDateTime.h"
#include "framework/singletons/RInstanceMono.h"

namespace engine {
class HttpExchange;
}

namespace Ruvan {

struct AccountAnswer;

// The game's client of the account service: sign-in by phone and code or by the stored token,
// identity verification and query, the heartbeat, sign-out and the play-time limit. Every request
// is a routine on this component, sent and answered on the main thread without blocking a frame.
// Once enabled it runs a check once a minute that sends play home when signed out or out of time,
// signs in again after a refused heartbeat and sends the heartbeat every 300 to 360 s.
class NetworkManager : public RInstanceMono<NetworkManager> {
  public:
    static constexpr float HEARTBEAT_INTERVAL = 300.0f;
    static constexpr float kRoutineInterval = 60.0f;
    static constexpr float kHeartBeatRetry = 30.0f;
    static constexpr float kRefusedCodeLock = 3.0f;
    static constexpr double kTimeoutSeconds = 10.0;
    static constexpr const char* API_GET_VERIFY_CODE = "/api/usersys/getVerifyCode";
    static constexpr const char* API_PHONE_LOGIN = "/api/usersys/phoneLogin";
    static constexpr const char* API_TOKEN_LOGIN = "/api/usersys/tokenLogin";
    static constexpr const char* API_HEART_BEAT = "/api/report/heartbeat";
    static constexpr const char* API_SIGN_OUT = "/api/usersys/signOut";
    static constexpr const char* API_ID_VERIFY = "/api/antiAddiction/verify";
    static constexpr const char* API_ID_QUERY = "/api/antiAddiction/query";
    // The protected-storage key of the login token.
    static constexpr const char* kTokenKey = "token";

    // The build's settings (process-long); without them every request fails in transport.
    static void SetSettings(std::optional<AccountSettings> settings);
    static const std::string& URL_SERVER();
    static const std::string& APPID();

    bool isLogin = false;
    std::string token;
    std::string openId;
    std::string uId;
    int identityStatus = 2;  // 0 verified, 1 pending, 2 not verified or failed
    int refuseCode = 1;      // 0 play allowed
    std::string refuseMsg;
    int remainPlayTime = 0;  // seconds; negative: no limit
    bool isNetworkEnabled = false;
    float _timerRoutine = 0.0f;
    float _timerLastHeartBeat = 0.0f;
    float _timerAntiAddictionCheckTime = 0.0f;
    float _timerLastVerifyCode = 0.0f;
    float _verifyCodeCountdown = 0.0f;
    int _waitCount = 0;
    bool _isOffline = false;

    void Update() override;

    void StartNetwork();
    void StopNetwork();
    int GetVerifyCodeCountdown() const;
    void GetVeryfyCode(const std::string& phoneNumber);
    void PhoneLogin(const std::string& phoneNumber, const std::string& verifyCode);
    void TokenLogin(const std::string& tokenString);
    void HeartBeat();
    void SignOut();
    void VerifyIdentity(const std::string& name, const std::string& idNumber);
    void QueryIdentity();
    void ShowWaitingPop();
    void HideWaitingPop();

    static std::string GetTimeStamp();
    static std::int64_t TimeToTimeStamp(RDateTime time);
    static RDateTime TimeStampToTime(std::int64_t tick);
    static std::string GetMD5Sign(const nlohmann::json& data, const std::string& timestamp);

    // The 13 members of "common_params" sent by both logins.
    static nlohmann::json CommonParams();

  private:
    // The routine's first step: body written, signed, posted; the waiting pop-up shown unless this
    // is the heartbeat.
    std::shared_ptr<engine::HttpExchange> Send(const char* path, const nlohmann::json& body,
                                               const std::string* tokenHeader, bool showsWaiting);
    // The second: the waiting pop-up hidden unless this is the heartbeat, then the answer classified;
    // a transport failure is logged and, unless `tipFailure`, shown in the message box.
    AccountAnswer Receive(engine::HttpExchange& exchange, bool showsWaiting, bool logsAnswer,
                          bool tipFailure);
    // "data" of a login or an identity request; false when a member is malformed.
    bool ApplyLoginData(const AccountAnswer& answer);
    bool ApplyIdentityData(const AccountAnswer& answer);
    void SignedOut();
    void StoreToken();
    void IdentityOutcome();
    // The answer to an identity verification or query: its data applied, then the outcome, or a
    // refusal that blocks play.
    void IdentityAnswered(const AccountAnswer& answer);

    engine::Routine GetVeryfyCodeRequest(std::string phoneNumber);
    engine::Routine PhoneLoginRequest(std::string phoneNumber, std::string verifyCode);
    engine::Routine TokenLoginRequest(std::string tokenString);
    engine::Routine HeartBeatRequest();
    engine::Routine SignOutRequest();
    engine::Routine VerifyIdentityRequest(std::string name, std::string idNumber);
    engine::Routine QueryIdentityRequest();
};

}  // namespace Ruvan

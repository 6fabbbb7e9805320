#include "account/pops/UIWaitingPop.h"
#include "engine/core/Clock.h"
#include "framework/ui/RUIManager.h"
#include "tests/account/AccountFixture.h"

namespace {

using account_test::AccountFixture;
using Ruvan::GameStatusEnum;
using Ruvan::RGameManager;

class NetworkManagerTest : public AccountFixture {
  protected:
    static float Now() { return engine::Time::UnscaledTime(); }
    // Whole seconds of frames; the check runs in the first frame a minute has passed.
    void Seconds(int seconds) {
        for (int i = 0; i < seconds; ++i)
            Runtime().Step(1.0f);
    }
    // As if a run were under way, so that the check may send play home.
    static void Playing() { RGameManager::SetCurrStatus(GameStatusEnum::Gaming); }
    static bool AtHome() { return RGameManager::GetCurrStatus() == GameStatusEnum::MainUI; }
};

// Before any answer the gate's fields refuse play; the first check comes 60 s after the start, and
// sends a signed-out player home.
TEST_F(NetworkManagerTest, FirstCheckSixtySecondsAfterTheStart) {
    Ruvan::NetworkManager& client = Client();
    EXPECT_FALSE(client.isLogin);
    EXPECT_EQ(client.identityStatus, 2);
    EXPECT_EQ(client.refuseCode, 1);
    EXPECT_EQ(client.remainPlayTime, 0);
    Playing();
    Runtime().Step(1.0f);
    client.StartNetwork();
    const float started = Now();
    Seconds(59);
    EXPECT_FALSE(AtHome());
    Seconds(1);
    EXPECT_TRUE(AtHome());
    EXPECT_EQ(client._timerRoutine, started + 60.0f);
    // A second start changes no clock.
    client.StartNetwork();
    EXPECT_EQ(client._timerRoutine, started + 60.0f);
}

// No limit (-1) never ends play; 120 s received at t ends it only at a check strictly after t + 120.
TEST_F(NetworkManagerTest, PlayTimeEndsStrictlyAfterItsSeconds) {
    Ruvan::NetworkManager& client = Client();
    client.StartNetwork();
    client.isLogin = true;
    Playing();
    client.remainPlayTime = -1;
    Seconds(299);
    EXPECT_FALSE(AtHome());
    EXPECT_EQ(client.remainPlayTime, -1);

    const float t = Now();
    client.remainPlayTime = 120;
    client._timerAntiAddictionCheckTime = t;
    client._timerLastHeartBeat = t;
    client._timerRoutine = t + 60.0f;  // the next check at exactly t + 120
    Seconds(120);
    EXPECT_EQ(client._timerRoutine, t + 120.0f);
    EXPECT_FALSE(AtHome());
    EXPECT_EQ(client.remainPlayTime, 120);
    Seconds(60);
    EXPECT_TRUE(AtHome());
    EXPECT_EQ(client.remainPlayTime, 0);
}

// Heartbeats go out 300 to 360 s apart: due after 300 s, sent by the next check.
TEST_F(NetworkManagerTest, HeartbeatAtTheFirstCheckAfterFiveMinutes) {
    SignIn("13900139000");
    Ruvan::NetworkManager& client = Client();
    client.StartNetwork();
    const float t = Now();
    client._timerRoutine = t;
    client._timerLastHeartBeat = t;
    Seconds(300);
    EXPECT_EQ(client._timerLastHeartBeat, t);
    Seconds(60);
    EXPECT_EQ(client._timerLastHeartBeat, t + 360.0f);
    log_.Clear();
    ASSERT_TRUE(RunUntil([this] { return log_.Contains("Received: {\"code\":0"); }));
    EXPECT_FALSE(client._isOffline);
}

// A heartbeat that fails in transport shows a tip without the network hint, and the next one goes
// out at the next check.
TEST_F(NetworkManagerTest, FailedHeartbeatIsRetriedAtTheNextCheck) {
    SignIn("13900139001");
    Ruvan::NetworkManager& client = Client();
    client.StartNetwork();
    UseService("https://127.0.0.1:1");
    client.HeartBeat();
    ASSERT_TRUE(RunUntil([this] { return log_.Contains("Error: "); }));
    EXPECT_EQ(client._timerLastHeartBeat, Now() - 270.0f);
    std::string failure;
    for (const engine::LogEntry& entry : log_.Entries())
        if (entry.text.rfind("Error: ", 0) == 0) failure = entry.text;
    EXPECT_TRUE(TipShown(failure)) << failure;
    EXPECT_EQ(failure.find("\r\n"), std::string::npos);
    EXPECT_EQ(client._waitCount, 0) << "the heartbeat shows no waiting pop-up";

    // The next check, a minute on, sends it again (and it fails again).
    client._timerRoutine = Now();
    log_.Clear();
    Seconds(59);
    EXPECT_FALSE(log_.Contains("Error: "));
    Seconds(1);
    ASSERT_TRUE(RunUntil([this] { return log_.Contains("Error: "); }));
}

// A refused heartbeat: the next check signs in with the token instead; when that is refused too,
// the check after it sends the player home.
TEST_F(NetworkManagerTest, RefusedHeartbeatLeadsToATokenLoginThenHome) {
    Ruvan::NetworkManager& client = Client();
    client.StartNetwork();
    client.isLogin = true;
    client.token = "not-a-token";
    client.remainPlayTime = -1;
    Playing();
    client._timerLastHeartBeat = Now() - 301.0f;
    client._timerRoutine = Now() - 60.0f;
    Runtime().Step(kFrame);
    ASSERT_TRUE(RunUntil([&client] { return client._isOffline; }));
    EXPECT_TRUE(client.isLogin);

    client._timerRoutine = Now() - 60.0f;
    log_.Clear();
    Runtime().Step(kFrame);
    EXPECT_FALSE(client._isOffline);
    EXPECT_EQ(client._waitCount, 1) << "a token login, not a heartbeat";
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(client.isLogin);
    EXPECT_FALSE(AtHome());

    client._timerRoutine = Now() - 60.0f;
    Runtime().Step(kFrame);
    EXPECT_TRUE(AtHome());
}

// The waiting counter is not floored; the pop-up is opened once and closed when it reaches 0.
TEST_F(NetworkManagerTest, WaitingCounter) {
    Ruvan::NetworkManager& client = Client();
    client.ShowWaitingPop();
    client.ShowWaitingPop();
    Runtime().Step(kFrame);
    const auto* pop =
        Ruvan::RUIManager::GetUI<Ruvan::UIWaitingPop>(Ruvan::RUIManager::UINameEnum::UIWaitingPop);
    ASSERT_NE(pop, nullptr);
    EXPECT_TRUE(pop->isOnScreen);
    client.HideWaitingPop();
    Runtime().RunFor(1.0, kFrame);
    EXPECT_TRUE(pop->isOnScreen);
    client.HideWaitingPop();
    Runtime().RunFor(1.0, kFrame);
    EXPECT_FALSE(pop->isOnScreen);
    client.HideWaitingPop();
    EXPECT_EQ(client._waitCount, -1);
}

TEST_F(NetworkManagerTest, TimeStamps) {
    engine::UnixClock::SetSource([] { return std::int64_t{1767225600}; });
    EXPECT_EQ(Ruvan::NetworkManager::GetTimeStamp(), "1767225600");
    const Ruvan::RDateTime local = Ruvan::NetworkManager::TimeStampToTime(1767225600);
    EXPECT_EQ(Ruvan::NetworkManager::TimeToTimeStamp(local), 1767225600);
}

}  // namespace

#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "account/client/AccountSettings.h"
#include "account/client/NetworkManager.h"
#include "app/GameScene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/services/ProtectedStorage.h"
#include "engine/services/UnixClock.h"
#include "engine/ui/TextMesh.h"
#include "framework/status/RGameManager.h"
#include "screens/tips/UIWarningTip.h"
#include "tests/framework/support/FrameworkFixture.h"
#include "tools/account/AccountServer.h"

namespace account_test {

// The shipped game at home, and the real local account service on a free loopback port of a
// fresh data folder, which the client trusts alone.
class AccountFixture : public testing_support::FrameworkFixture {
  protected:
    // A power of two, so that every time the clocks reach is exact.
    static constexpr float kFrame = 1.0f / 64.0f;

    void SetUp() override {
        engine::ProtectedStorage::Close();
        app::RegisterGameScene(Runtime());
        for (int frame = 0;
             frame < 3 * 64 && Ruvan::RGameManager::GetCurrStatus() != Ruvan::GameStatusEnum::MainUI; ++frame)
            Runtime().Step(kFrame);
        ASSERT_EQ(Ruvan::RGameManager::GetCurrStatus(), Ruvan::GameStatusEnum::MainUI);
        server_ = std::make_unique<accountservice::AccountServer>(Folder().Path() / "service");
        std::string problem;
        ASSERT_TRUE(server_->Start(0, problem)) << problem;
        UseService(server_->BaseUrl());
        log_.Clear();
    }

    void TearDown() override {
        server_.reset();
        Ruvan::NetworkManager::SetSettings(std::nullopt);
        engine::UnixClock::SetSource(nullptr);
        FrameworkFixture::TearDown();
        engine::ProtectedStorage::Close();
    }

    void UseService(const std::string& baseUrl) {
        Ruvan::AccountSettings settings;
        settings.baseUrl = baseUrl;
        settings.appId = server_->Identity().appId;
        settings.appSecret = server_->Identity().appSecret;
        settings.trustedCertificate = server_->Identity().certificate;
        Ruvan::NetworkManager::SetSettings(settings);
    }

    Ruvan::NetworkManager& Client() { return *Ruvan::NetworkManager::Instance(); }

    // Frames until `done` holds; false after some real seconds (the service answers on its threads).
    bool RunUntil(const std::function<bool()>& done, double realSeconds = 15.0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Runtime().Step(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Until no request shows the waiting pop-up any more (every request but the heartbeat).
    bool Settle() {
        return RunUntil([this] { return Client()._waitCount <= 0; });
    }

    // The code the service "sent" last.
    std::string LastCode() const {
        std::ifstream outbox(server_->Folder() / "outbox.txt");
        std::string line;
        std::string last;
        while (std::getline(outbox, line))
            last = line;
        std::istringstream words(last);
        std::string when;
        std::string phone;
        std::string code;
        words >> when >> phone >> code;
        return code;
    }

    // Signed in by phone and code through the client.
    void SignIn(const std::string& phone) {
        Client().GetVeryfyCode(phone);
        ASSERT_TRUE(Settle());
        Client().PhoneLogin(phone, LastCode());
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(Client().isLogin);
    }

    bool MessageShown(const std::string& text) const { return log_.Contains("Message: " + text); }

    // Whether a warning tip on screen shows this text (tips have several instances).
    bool TipShown(const std::string& text) {
        std::vector<engine::Transform*> open;
        for (engine::SceneObject* root : World().Roots())
            open.push_back(&root->GetTransform());
        while (!open.empty()) {
            engine::Transform* transform = open.back();
            open.pop_back();
            for (int i = 0; i < transform->ChildCount(); ++i)
                open.push_back(transform->GetChild(i));
            const auto* tip = transform->GetObject().GetComponent<Ruvan::UIWarningTip>();
            if (tip != nullptr && tip->isOnScreen && tip->Warning.Get() != nullptr &&
                tip->Warning->GetText() == text)
                return true;
        }
        return false;
    }

    std::unique_ptr<accountservice::AccountServer> server_;
};

}  // namespace account_test

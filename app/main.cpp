/*
 * Takes the program from its command line to an exit code: options, data folder, preferences,
 * content and account settings come first, then a back-end is chosen, the scenes are registered
 * and the frame loop takes over. Objects in main() are declared so that those used by others are
 * destroyed after them. The code is 2 for a bad command line, 1 when a requested screenshot could
 * not be made, and otherwise what the loop returned.
 */
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "account/client/AccountSettings.h"
#include "account/client/LocalAccountService.h"
#include "account/client/NetworkManager.h"
#include "app/CommandLine.h"
#include "app/GameScene.h"
#include "backends/headless/HeadlessBackend.h"
#include "backends/sdl/SdlAudioBackend.h"
#include "backends/sdl/SdlBackend.h"
#include "engine/audio/AudioManager.h"
#include "engine/content/ContentFolder.h"
#include "engine/core/Application.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Runtime.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Format.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "engine/services/Random.h"

namespace {

// Shared between the signal handler, which sets it, and the frame loop, which gets its address in
// the options.
std::atomic<bool> g_stop{false};

// Does no more than store the flag, because logging, allocating or freeing memory is not allowed
// inside a signal handler.
void OnSignal(int) {
    g_stop.store(true);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto line = app::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!line) {
        std::fprintf(stderr, "stonetower: %s\n%s", error.c_str(), app::CommandLine::Usage().c_str());
        return 2;
    }
    if (line->help) {
        std::fputs(app::CommandLine::Usage().c_str(), stdout);
        return 0;
    }

    // Chosen before the account service starts, since that service is given a folder below
    // DataFolder::Path().
    engine::DataFolder::Set(line->dataDir.empty()
                                ? engine::DataFolder::Default(engine::Application::Identifier())
                                : std::filesystem::path(line->dataDir));
    engine::Preferences::Open();
    if (!line->contentDir.empty()) engine::ContentFolder::Set(line->contentDir);
    engine::ContentFolder::LoadLayerNames();
    if (line->seed) engine::Random::Seed(*line->seed);

    // The account service of the settings, else the game's own, stopped when the game ends.
    Ruvan::LocalAccountService localAccounts;
    // localAccounts is declared ahead of the back-end and the runtime, so it is destroyed after
    // both and outlasts the whole run.
    if (Ruvan::AccountSettings::AnyGiven()) {
        Ruvan::NetworkManager::SetSettings(Ruvan::AccountSettings::FromEnvironmentOrFile());
    } else {
        Ruvan::NetworkManager::SetSettings(
            localAccounts.Start(Ruvan::LocalAccountService::ProgramBesideExecutable(),
                                engine::DataFolder::Path() / Ruvan::LocalAccountService::kFolderName));
    }

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    std::unique_ptr<engine::Backend> backend;  // outlives the runtime that calls it
    engine::Runtime runtime;
    // A window when there is a display (and it opens), headless otherwise.
    auto hasEnv = [](const char* name) {
        // A variable that is set but empty counts as absent.
        const char* v = std::getenv(name);
        return v != nullptr && *v != '\0';
    };
    const bool display = hasEnv("DISPLAY") || hasEnv("WAYLAND_DISPLAY");
    // A screenshot request tries to open a window even when neither display variable is set; the
    // headless option rules out both cases.
    if (!line->headless && (display || !line->screenshot.empty())) {
        backends::SdlOptions sdl;
        sdl.screenshot = line->screenshot;
        sdl.screenshotFrame = line->frames;
        auto window = std::make_unique<backends::SdlBackend>(sdl);
        if (window->Open()) {
            backend = std::move(window);
            // Sound only with a window; no sound device is not an error.
            auto sound = std::make_unique<backends::SdlAudioBackend>();
            if (sound->Open()) engine::AudioManager::SetBackend(std::move(sound));
        }
    }
    // Reached by request, without a display, or after Open() failed, in which case the window
    // object is already gone.
    if (!backend) {
        if (!line->screenshot.empty()) {
            engine::Log::Error("stonetower: --screenshot needs a display");
            return 1;
        }
        backend = std::make_unique<backends::HeadlessBackend>();
    }
    runtime.SetBackend(backend.get());
    runtime.GetClock().targetFrameRate = 60;
    app::RegisterGameScene(runtime, false, line->firstScene);

    engine::FrameLoopOptions options;
    options.maxFrames = line->frames;
    options.maxSeconds = line->seconds;
    // A limit on frames or on seconds makes the run simulated, so the Ctrl-C hint below appears
    // only for a headless run without limits.
    options.simulated = line->frames > 0 || line->seconds > 0.0;
    options.stop = &g_stop;
    if (!options.simulated && backend->Name() == "headless")
        engine::Log::Info("stonetower: running headless; Ctrl-C stops");
    const int code = engine::FrameLoop::Run(runtime, options);
    engine::Log::Info(engine::Format("stonetower: ran {0} frames, {1} s of game time",
                                     runtime.GetClock().frameCount, runtime.GetClock().time));
    // The sound device closes before the window's SDL does.
    engine::AudioManager::SetBackend(nullptr);
    // The cast gives null for the headless back-end. With a window, a screenshot that was asked
    // for but not written turns the result into 1, whatever the loop returned.
    if (auto* window = dynamic_cast<backends::SdlBackend*>(backend.get());
        window != nullptr && !line->screenshot.empty() && !window->ScreenshotWritten())
        return 1;
    return code;
}

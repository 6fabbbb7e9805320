#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/StartScene.h"
#include "backends/headless/HeadlessBackend.h"
#include "engine/content/ContentFolder.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Runtime.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "engine/services/Random.h"

namespace {

std::atomic<bool> g_stop{false};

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

    engine::DataFolder::Set(line->dataDir.empty() ? engine::DataFolder::Default("stonetower")
                                                  : std::filesystem::path(line->dataDir));
    engine::Preferences::Open();
    if (!line->contentDir.empty()) engine::ContentFolder::Set(line->contentDir);
    engine::ContentFolder::LoadLayerNames();
    if (line->seed) engine::Random::Seed(*line->seed);

    const bool display = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    if (!line->headless && display)
        engine::Log::Info("stonetower: this build has no desktop back-end yet; running headless");

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    backends::HeadlessBackend backend;
    engine::Runtime runtime(&backend);
    runtime.GetClock().targetFrameRate = 60;
    app::RegisterStartScene(runtime);

    engine::FrameLoopOptions options;
    options.maxFrames = line->frames;
    options.maxSeconds = line->seconds;
    options.simulated = line->frames > 0 || line->seconds > 0.0;
    options.stop = &g_stop;
    if (!options.simulated) engine::Log::Info("stonetower: running headless; Ctrl-C stops");
    return engine::FrameLoop::Run(runtime, options);
}

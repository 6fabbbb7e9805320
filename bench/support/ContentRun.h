#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/content/ContentFolder.h"
#include "engine/core/Runtime.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Log.h"
#include "framework/data/RDataSaver.h"
#include "framework/singletons/RManagerRegistry.h"
#include "tools/manifest/ManifestBuilder.h"

namespace bench_support {

// The game's content built into a data folder of its own, with a runtime and every manager as a
// new process has them and the tables filled: what a benchmark of the game's classes stands on.
class ContentRun {
  public:
    explicit ContentRun(const std::string& folderName) {
        engine::Log::SetConsole(false);
        folder_ = std::filesystem::temp_directory_path() / folderName;
        std::filesystem::create_directories(folder_);
        engine::DataFolder::Set(folder_);
        runtime_ = std::make_unique<engine::Runtime>();
        Ruvan::RManagerRegistry::ResetAll();
        std::vector<std::string> errors;
        if (!tools::ManifestBuilder::Build(errors) || !engine::ContentFolder::LoadLayerNames()) return;
        Ruvan::RDataSaver::FillTables();
        ready_ = true;
    }
    ~ContentRun() {
        runtime_.reset();
        Ruvan::RManagerRegistry::ResetAll();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    ContentRun(const ContentRun&) = delete;
    ContentRun& operator=(const ContentRun&) = delete;

    // False when the content could not be built or read.
    bool Ready() const { return ready_; }
    engine::Runtime& Runtime() { return *runtime_; }

  private:
    std::filesystem::path folder_;
    std::unique_ptr<engine::Runtime> runtime_;
    bool ready_ = false;
};

}  // namespace bench_support
